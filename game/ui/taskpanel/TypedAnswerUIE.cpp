// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/TypedAnswerUIE.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AccessibleView.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/KeyShortcut.h"

#include <charconv>
#include <cstdlib>

namespace Numora::UIElements::TaskPanel {

namespace {

// The entry as drawn: a real minus, and a caret-like bar while it is empty.
std::string Shown(const std::string& _entry)
{
    if (_entry.empty()) {
        return "_";
    }
    if (_entry.front() == '-') {
        // The entry itself keeps an ASCII '-', one byte that Erase can pop; only the drawn text
        // gets MINUS.
        return TypedAnswerUIE::MINUS + _entry.substr(1);
    }
    return _entry;
}

std::string Written(std::int32_t _value)
{
    // Widened first because the absolute value of -2147483648 does not fit in 32 bits.
    const std::string digits = std::to_string(std::abs(static_cast<std::int64_t>(_value)));
    return _value < 0 ? TypedAnswerUIE::MINUS + digits : digits;
}

} // namespace

int TypedAnswerUIE::DigitsOf(std::int32_t _value)
{
    return static_cast<int>(std::to_string(std::abs(static_cast<std::int64_t>(_value))).size());
}

// Reopens a resolved field for the next task; a limit below 1 becomes 1, so one digit can still be
// typed.
void TypedAnswerUIE::Clear(int _maxDigits)
{
    entry.clear();
    maxDigits = _maxDigits < 1 ? 1 : _maxDigits;
    resolved = false;
    Refresh();
}

// Filters the text byte by byte and drops what is neither digit nor minus. With a limit of 2,
// "1a-23" typed into an empty field leaves 12: the minus comes too late and the 3 is over the
// limit.
void TypedAnswerUIE::Type(const std::string& _text)
{
    if (resolved) {
        return;
    }
    const std::string minus = MINUS;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        const char c = _text[i];
        if (c >= '0' && c <= '9') {
            if (DigitCount() < maxDigits) {
                entry.push_back(c);
            }
        } else if (c == '-' || _text.compare(i, minus.size(), minus) == 0) {
            if (entry.empty()) {
                entry.push_back('-');
            }
            if (c != '-') {
                // Skips the rest of MINUS, one byte short because the loop adds the last step.
                i += minus.size() - 1;
            }
        }
    }
    Refresh();
}

void TypedAnswerUIE::Erase()
{
    if (!resolved && !entry.empty()) {
        entry.pop_back();
        Refresh();
    }
}

void TypedAnswerUIE::Submit()
{
    if (resolved || DigitCount() == 0) {
        return;
    }
    std::int32_t value = 0;
    // The sign is left out of the parse and put back at the end. Digits too large for 32 bits,
    // such as 9999999999, fail the check below and leave the field open.
    const char* first = entry.data() + (IsNegative() ? 1 : 0);
    const auto [end, error] = std::from_chars(first, entry.data() + entry.size(), value);
    if (error != std::errc() || end != entry.data() + entry.size()) {
        return;
    }
    // Set before the event, whose handler may call Clear for the next task; set afterwards, it
    // would lock the new entry.
    resolved = true;
    submitEvent.Invoke(IsNegative() ? -value : value);
}

void TypedAnswerUIE::ShowMiss(std::int32_t _right)
{
    resolved = true;
    if (fieldText.IsSet()) {
        fieldText->SetContent(Shown(entry) + " " + AnswerBtn::MARK_WRONG);
    }
    if (rightText.IsSet()) {
        rightText->SetContent(Written(_right) + " " + AnswerBtn::MARK_RIGHT);
        rightText->Object().SetActive(true);
    }
}

void TypedAnswerUIE::ShowTimeOut(std::int32_t _right)
{
    // No Submit came before a time-out, so this is what closes the field; the unfinished entry
    // stays as drawn.
    resolved = true;
    if (rightText.IsSet()) {
        rightText->SetContent(Written(_right) + " " + AnswerBtn::MARK_RIGHT);
        rightText->Object().SetActive(true);
    }
}

void TypedAnswerUIE::Refresh()
{
    if (fieldText.IsSet()) {
        fieldText->SetContent(Shown(entry));
    }
    if (rightText.IsSet()) {
        rightText->Object().SetActive(false);
    }
}

void TypedAnswerUIE::OnEnable()
{
    UIElement::OnEnable();
    // A name already given is kept; without a Localization the name stays empty until a later
    // enable.
    if (fieldAccess.IsSet() && fieldAccess->Name().empty() && Groundwork::Managers::Localization::Find() != nullptr) {
        fieldAccess->SetName(Groundwork::Managers::Localization::String(ResLocaleKeys::Say_AnswerField));
    }
}

void TypedAnswerUIE::OnFrame()
{
    const KeyShortcut* ok = placedOk != nullptr ? placedOk : okShortcut.Find();
    if (resolved || ok == nullptr || !ok->IsReachable()) {
        return;
    }
    Engine::Input& input = Engine::Runtime::Current().GetInput();
    // Text goes in before the keys are read, so a digit and Enter from one frame are submitted
    // together.
    if (!input.TypedText().empty()) {
        Type(input.TypedText());
    }
    if (Engine::Input::KeyDown(Engine::Key::Backspace)) {
        input.ConsumeKey(Engine::Key::Backspace);
        Erase();
    }
    if (Engine::Input::KeyDown(Engine::Key::Return)) {
        // Enter is the field's, also on an empty field: focus navigation must not press
        // the focused key with it.
        input.ConsumeKey(Engine::Key::Return);
        Submit();
    }
}

} // namespace Numora::UIElements::TaskPanel
