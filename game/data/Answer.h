// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace Numora::Data {

// One of the four answer options of a task.
class Answer {
public:
    explicit Answer(std::int32_t _value) : value(_value) {}

    std::int32_t Value() const { return value; }

    friend bool operator==(const Answer&, const Answer&) = default;

private:
    std::int32_t value;
};

} // namespace Numora::Data
