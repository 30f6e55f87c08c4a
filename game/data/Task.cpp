// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Task.h"

#include <stdexcept>

namespace Numora::Data {

Task::Task(std::shared_ptr<const Data::Expression> _expression, const std::array<Answer, ANSWERS_COUNT>& _answers,
           float _time)
    : expression(std::move(_expression)), answers(_answers), time(_time)
{
    if (!expression) {
        throw std::invalid_argument("A task needs an expression, got none");
    }
}

} // namespace Numora::Data
