// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/KeyBindings.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Engine {

namespace {

using Group = KeyBindings::Group;

KeyBindings::Action Playing(const char* _id, Key _key, std::vector<std::string> _defaults)
{
    return {_id, Group::PLAYING, _key, "", std::move(_defaults)};
}

// The empty key is what makes Press treat the action as text rather than as a key press.
KeyBindings::Action Typing(const char* _id, const char* _text, std::vector<std::string> _defaults)
{
    return {_id, Group::TYPING, std::nullopt, _text, std::move(_defaults)};
}

// SplitChord tests these once each from first to last, so their order here fixes the order in
// which a chord must name its modifiers.
constexpr std::array<std::string_view, 3> MODIFIERS{"ctrl+", "alt+", "shift+"};

// The chord without its modifiers, and each modifier it has.
struct Split {
    std::string_view base;
    std::array<bool, MODIFIERS.size()> has{};
};

// Peels modifiers off the front: "ctrl+shift+tab" gives base "tab" with has = {true, false, true}.
// The size test keeps the base from becoming empty, so "shift+" alone stays whole. The base is a
// view into _chord and must not outlive it.
Split SplitChord(std::string_view _chord)
{
    Split split;
    split.base = _chord;
    for (std::size_t i = 0; i < MODIFIERS.size(); ++i) {
        if (split.base.starts_with(MODIFIERS[i]) && split.base.size() > MODIFIERS[i].size()) {
            split.has[i] = true;
            split.base.remove_prefix(MODIFIERS[i].size());
        }
    }
    return split;
}

// A typing action has no key, and an empty optional equals none of these, so it yields false.
bool IsAnswer(const KeyBindings::Action& _action)
{
    return _action.key == Key::Num1 || _action.key == Key::Num2 || _action.key == Key::Num3 || _action.key == Key::Num4;
}

} // namespace

// The table is built once and never changes, so pointers into it stay valid and HolderOf can tell
// actions apart by address. Its order also decides which action Load resets first when two stored
// ones clash.
const std::vector<KeyBindings::Action>& KeyBindings::Actions()
{
    // The keys the game has always had; the window reports Alt+Enter as full screen too.
    static const std::vector<Action> actions{
        Playing("answer_1", Key::Num1, {"1", "keypad 1"}),
        Playing("answer_2", Key::Num2, {"2", "keypad 2"}),
        Playing("answer_3", Key::Num3, {"3", "keypad 3"}),
        Playing("answer_4", Key::Num4, {"4", "keypad 4"}),
        Playing("next", Key::Space, {"space"}),
        Playing("enter", Key::Return, {"return", "keypad enter"}),
        Playing("back", Key::Escape, {"escape", "ac back"}),
        Playing("pause", Key::P, {"p"}),
        Playing("mute", Key::M, {"m"}),
        Playing("full_screen", Key::F11, {"f11", "alt+return", "alt+keypad enter"}),
        Playing("focus_next", Key::Tab, {"tab"}),
        Playing("focus_previous", Key::ShiftTab, {"shift+tab"}),
        Playing("focus_left", Key::Left, {"left"}),
        Playing("focus_right", Key::Right, {"right"}),
        Playing("focus_up", Key::Up, {"up"}),
        Playing("focus_down", Key::Down, {"down"}),
        Playing("erase", Key::Backspace, {"backspace"}),
        Typing("digit_0", "0", {"0", "keypad 0"}),
        Typing("digit_1", "1", {"1", "keypad 1"}),
        Typing("digit_2", "2", {"2", "keypad 2"}),
        Typing("digit_3", "3", {"3", "keypad 3"}),
        Typing("digit_4", "4", {"4", "keypad 4"}),
        Typing("digit_5", "5", {"5", "keypad 5"}),
        Typing("digit_6", "6", {"6", "keypad 6"}),
        Typing("digit_7", "7", {"7", "keypad 7"}),
        Typing("digit_8", "8", {"8", "keypad 8"}),
        Typing("digit_9", "9", {"9", "keypad 9"}),
        Typing("minus", "-", {"-", "keypad -"}),
    };
    return actions;
}

const KeyBindings::Action* KeyBindings::FindAction(std::string_view _id)
{
    for (const Action& action : Actions()) {
        if (action.id == _id) {
            return &action;
        }
    }
    return nullptr;
}

bool KeyBindings::IsChord(std::string_view _chord)
{
    const Split split = SplitChord(_chord);
    // The length limit applies to the bare key name, in bytes. A lone "shift+" is refused here,
    // because SplitChord leaves it whole and it ends in '+'.
    if (split.base.empty() || split.base.size() > 40 || split.base.front() == '+' || split.base.back() == '+') {
        return false;
    }
    // The comma, semicolon and equals sign are refused because Save and Load use them as
    // separators. The cast matters where char is signed: UTF-8 bytes above 127 would be negative
    // and fail the comparison with a space.
    return std::all_of(_chord.begin(), _chord.end(), [](char _c) {
        const auto byte = static_cast<unsigned char>(_c);
        // Lower case, as the bindings name every key; UTF-8 bytes of a layout's own keys pass.
        return byte > ' ' ? !(byte >= 'A' && byte <= 'Z') && _c != ',' && _c != ';' && _c != '=' : _c == ' ';
    });
}

// A choice replaces the defaults entirely rather than adding to them. The reference may point into
// chosen, so it must not be used after that entry is erased or changed.
const std::vector<std::string>& KeyBindings::ChordsOf(std::string_view _actionId) const
{
    if (const auto it = chosen.find(_actionId); it != chosen.end()) {
        return it->second;
    }
    static const std::vector<std::string> none;
    const Action* action = FindAction(_actionId);
    return action != nullptr ? action->defaults : none;
}

// "answer_1" and "digit_1" may both hold "1", but "pause" and "digit_1" may not, nor may two
// answers, since they are in the same group.
bool KeyBindings::MayShare(const Action& _a, const Action& _b)
{
    return _a.group != _b.group && (IsAnswer(_a) || IsAnswer(_b));
}

const KeyBindings::Action* KeyBindings::HolderOf(const std::string& _chord, const Action& _for) const
{
    for (const Action& action : Actions()) {
        // Skipping _for works by address, so the caller must pass an element of Actions() and not
        // a copy.
        if (&action == &_for || MayShare(action, _for)) {
            continue;
        }
        const auto& chords = ChordsOf(action.id);
        if (std::find(chords.begin(), chords.end(), _chord) != chords.end()) {
            return &action;
        }
    }
    return nullptr;
}

// The group is needed because one chord can belong to an action in each: by default "1" finds
// "answer_1" when playing and "digit_1" when typing.
const KeyBindings::Action* KeyBindings::ActionOf(const std::string& _chord, Group _group) const
{
    for (const Action& action : Actions()) {
        if (action.group != _group) {
            continue;
        }
        const auto& chords = ChordsOf(action.id);
        if (std::find(chords.begin(), chords.end(), _chord) != chords.end()) {
            return &action;
        }
    }
    return nullptr;
}

// Every check comes before the first change to chosen, so a throw or a returned holder leaves the
// bindings as they were.
std::optional<std::string> KeyBindings::Rebind(std::string_view _actionId, const std::string& _chord)
{
    const Action* action = FindAction(_actionId);
    if (action == nullptr) {
        throw std::invalid_argument("there is no key action '" + std::string(_actionId) + "'");
    }
    if (!IsChord(_chord)) {
        throw std::invalid_argument("'" + _chord + "' is not a key name like \"p\" or \"shift+tab\"");
    }
    if (const Action* holder = HolderOf(_chord, *action)) {
        return std::string(holder->id);
    }
    // Choosing the default again drops the entry, so Save omits it: "p" for "pause" does this. "1"
    // for "answer_1" is still stored, because its defaults also include "keypad 1" and the lists
    // differ.
    if (std::vector<std::string>{_chord} == action->defaults) {
        chosen.erase(std::string(action->id));
    } else {
        chosen[action->id] = {_chord};
    }
    return std::nullopt;
}

bool KeyBindings::IsTypingRebound() const
{
    // FindAction cannot return null here, since Rebind and Load put only ids found in the table
    // into chosen.
    return std::any_of(chosen.begin(), chosen.end(),
                       [](const auto& _entry) { return FindAction(_entry.first)->group == Group::TYPING; });
}

std::string KeyBindings::Save() const
{
    std::string stored;
    // In the table's order, so one choice always reads the same.
    for (const Action& action : Actions()) {
        const auto it = chosen.find(action.id);
        if (it == chosen.end()) {
            continue;
        }
        stored += stored.empty() ? "" : ";";
        stored += std::string(action.id) + "=";
        for (std::size_t i = 0; i < it->second.size(); ++i) {
            stored += (i == 0 ? "" : ",") + it->second[i];
        }
    }
    return stored;
}

// Works in two passes: entries are parsed one by one, then clashes between the resulting bindings
// are resolved. Earlier choices are dropped first, and a later entry for the same action replaces
// an earlier one.
std::vector<std::string> KeyBindings::Load(const std::string& _stored)
{
    chosen.clear();
    std::vector<std::string> mended;
    std::string_view rest = _stored;
    while (!rest.empty()) {
        // With no semicolon left, find gives npos and the clamp takes the whole remainder. For
        // "pause=k;mute=n", end is 7 and rest becomes "mute=n"; the second clamp lets the last
        // entry empty rest and end the loop.
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view entry = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (entry.empty()) {
            continue;
        }
        const std::size_t equals = entry.find('=');
        // Without an equals sign, substr gets npos and id is the whole entry; the test below then
        // rejects it even if it names a real action.
        const std::string id(entry.substr(0, equals));
        const Action* action = FindAction(id);
        if (equals == std::string_view::npos || action == nullptr) {
            mended.push_back("an unknown key setting '" + std::string(entry.substr(0, 40)) + "' was left out");
            continue;
        }
        std::vector<std::string> chords;
        std::string_view list = entry.substr(equals + 1);
        // An entry such as "pause=" is unusable, so an action cannot be stored without any chord.
        // One bad chord rejects the whole list, not just itself.
        bool usable = !list.empty();
        while (usable && !list.empty()) {
            const std::size_t comma = std::min(list.find(','), list.size());
            const std::string chord(list.substr(0, comma));
            list.remove_prefix(std::min(comma + 1, list.size()));
            usable = IsChord(chord);
            chords.push_back(chord);
        }
        if (!usable) {
            mended.push_back("the keys of '" + id + "' could not be read and are back to the default");
            continue;
        }
        chosen[id] = std::move(chords);
    }
    // A chord held by two actions that may not share it: the stored side of the clash
    // goes back to its defaults, until none is left (the defaults never clash).
    for (bool clashed = true; clashed;) {
        clashed = false;
        for (const Action& action : Actions()) {
            for (const std::string& chord : ChordsOf(action.id)) {
                const Action* other = HolderOf(chord, action);
                if (other == nullptr) {
                    continue;
                }
                // If only one side was chosen, that side gives way: "mute=p" resets "mute", not
                // "pause". If both were chosen, the one met first in the table is reset.
                const Action& stored = chosen.contains(action.id) ? action : *other;
                mended.push_back("the keys of '" + std::string(stored.id) +
                                 "' clashed with another action and are back to the default");
                chosen.erase(std::string(stored.id));
                clashed = true;
                // The erase may have destroyed the list being walked, chord included, so both
                // inner loops must be left before anything else is read.
                break;
            }
            if (clashed) {
                break;
            }
        }
    }
    return mended;
}

bool KeyBindings::Press(const std::string& _chord, Input& _input) const
{
    _input.AddChord(_chord);
    if (capturing) {
        return false;
    }
    // The forms run from most to least specific. "ctrl+shift+tab" gives itself, "ctrl+tab",
    // "shift+tab" and "tab", so "focus_previous" is found before "focus_next". An unmodified chord
    // is merely listed twice.
    const Split split = SplitChord(_chord);
    std::vector<std::string> forms{_chord};
    for (std::size_t i = 0; i < MODIFIERS.size(); ++i) {
        if (split.has[i]) {
            forms.push_back(std::string(MODIFIERS[i]) + std::string(split.base));
        }
    }
    forms.emplace_back(split.base);
    bool taken = false;
    // Both groups are tried, so one press can act in each: "1" presses Num1 and also reaches
    // "digit_1". The break below ends only the search through forms, which limits each group to
    // one action.
    for (const Group group : {Group::PLAYING, Group::TYPING}) {
        for (const std::string& form : forms) {
            const Action* action = ActionOf(form, group);
            if (action == nullptr) {
                continue;
            }
            if (action->key) {
                _input.PressKey(*action->key);
            } else if (IsTypingRebound()) {
                // Otherwise the layout's own text types it, as it always has.
                _input.AddTypedText(action->text);
            }
            taken = true;
            break;
        }
    }
    return taken;
}

} // namespace Engine
