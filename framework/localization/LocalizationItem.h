// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Groundwork {

// Binds the text on its object to a key of the string table. The screen that shows it
// looks the key up and hands the text to SetValue each time it is shown; the item
// itself never reads the table.
class LocalizationItem final : public Engine::Component {
public:
    LocalizationItem() = default;
    explicit LocalizationItem(std::string _textKey, bool _isCaps = false)
        : textKey(std::move(_textKey)), isCaps(_isCaps)
    {
    }

    // Scene configuration.
    const std::string& TextKey() const { return textKey; }
    void SetTextKey(std::string _textKey) { textKey = std::move(_textKey); }
    bool IsCaps() const { return isCaps; }
    void SetCaps(bool _isCaps) { isCaps = _isCaps; }

    // Shows _value on the text of its object, in capitals by the rules of the device's
    // culture when isCaps is set (Cyrillic included). An object without a text is left
    // alone.
    void SetValue(const std::string& _value);

private:
    std::string textKey;
    bool isCaps = false;
};

} // namespace Groundwork
