// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/ReducedMotion.h"

#include "engine/core/Runtime.h"

namespace Engine {

std::optional<ReducedMotion> ParseReducedMotion(std::string_view _text)
{
    if (_text == "auto") {
        return ReducedMotion::AUTO;
    }
    if (_text == "on") {
        return ReducedMotion::ON;
    }
    if (_text == "off") {
        return ReducedMotion::OFF;
    }
    return std::nullopt;
}

std::string ToString(ReducedMotion _choice)
{
    switch (_choice) {
    case ReducedMotion::ON: return "on";
    case ReducedMotion::OFF: return "off";
    case ReducedMotion::AUTO: break;
    }
    return "auto";
}

bool MotionSettings::IsReducedNow()
{
    if (!Runtime::HasCurrent()) {
        return false;
    }
    const auto* settings = Runtime::Current().Services().Find<MotionSettings>();
    return settings != nullptr && settings->IsReduced();
}

} // namespace Engine
