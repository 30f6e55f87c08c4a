// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Event.h"
#include "engine/core/SceneRef.h"
#include "game/screens/UIElement.h"

#include <cstdint>
#include <string>

namespace Engine {
class AccessibleInfo;
class Text;
} // namespace Engine

namespace Numora::UIElements::TaskPanel {

class KeyShortcut;

// The answer field and its keypad, shown instead of the four answer buttons when the
// player answers by typing. The keypad's keys and the keyboard (digits and minus as typed
// text, Backspace, Enter) edit the field while the task runs; OK or Enter hands the
// number to the panel through GetSubmitEvent(), an empty field hands nothing. The field
// holds at most the digits the task's largest answer needs, and a minus only in front.
// After a miss it shows what was typed with ✗ beside the right answer with ✓.
class TypedAnswerUIE : public UIElement {
public:
    class SubmitEvent : public Engine::Event<std::int32_t> {};

    static constexpr const char* MINUS = "−";
    static constexpr const char* ERASE = "⌫";

    // Scene configuration.
    void SetFieldText(Engine::Text* _fieldText) { fieldText.Set(_fieldText); }
    void SetRightText(Engine::Text* _rightText) { rightText.Set(_rightText); }
    // Optional: the field as a screen reader sees it (a text entry), named when shown.
    void SetFieldAccess(Engine::AccessibleInfo* _fieldAccess) { fieldAccess.Set(_fieldAccess); }
    // The OK key's shortcut: the keyboard edits the field only while a tap on OK would
    // reach it (the task runs, no popup lies over it).
    void SetOkShortcut(KeyShortcut* _okShortcut) { okShortcut.Set(_okShortcut); }
    // While the keys stand beside the column of a wide window, that OK decides instead;
    // null gives it back to the panel's own.
    void SetPlacedOkShortcut(const KeyShortcut* _placedOk) { placedOk = _placedOk; }
    SubmitEvent& GetSubmitEvent() { return submitEvent; }

    // An empty field for a task whose answers need up to _maxDigits digits.
    void Clear(int _maxDigits);
    // Adds what of _text fits: digits, and a minus (ASCII or U+2212) as the first sign.
    void Type(const std::string& _text);
    void Erase();
    void Submit();
    // The outcome: a miss shows the typed answer ✗ and the right one ✓, a time-out only
    // the right one ✓.
    void ShowMiss(std::int32_t _right);
    void ShowTimeOut(std::int32_t _right);
    const std::string& Entry() const { return entry; }

    // Digits needed to write _value, without its sign.
    static int DigitsOf(std::int32_t _value);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Refresh();
    bool IsNegative() const { return !entry.empty() && entry.front() == '-'; }
    int DigitCount() const { return static_cast<int>(entry.size()) - (IsNegative() ? 1 : 0); }

    Engine::SceneRef<Engine::Text> fieldText{*this, "its field text"};
    Engine::SceneRef<Engine::Text> rightText{*this, "its right-answer text"};
    Engine::SceneRef<KeyShortcut> okShortcut{*this, "its OK key shortcut"};
    const KeyShortcut* placedOk = nullptr;
    Engine::SceneRef<Engine::AccessibleInfo> fieldAccess{*this, "its field's accessible name"};
    SubmitEvent submitEvent;
    std::string entry;
    int maxDigits = 1;
    bool resolved = false;
};

} // namespace Numora::UIElements::TaskPanel
