// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/IExpressionElement.h"

namespace Numora::Data {

IExpressionElement::~IExpressionElement() = default;

} // namespace Numora::Data
