// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/localization/LocalizationItem.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"

namespace Groundwork {

void LocalizationItem::SetValue(const std::string& _value)
{
    auto* text = Object().GetComponent<Engine::Text>();
    if (text == nullptr) {
        return;
    }
    text->SetContent(isCaps ? Engine::Culture::Current().ToUpper(_value) : _value);
}

} // namespace Groundwork
