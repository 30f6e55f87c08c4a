#include "game/data/IExpressionElement.h"

namespace Numora::Data {

IExpressionElement::~IExpressionElement() = default;

} // namespace Numora::Data
