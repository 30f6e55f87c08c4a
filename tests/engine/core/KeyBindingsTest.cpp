// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/KeyBindings.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Input;
using Engine::Key;
using Engine::KeyBindings;

// What one press of _chord gives the game.
struct Pressed {
    std::vector<Key> keys;
    std::string text;
};

Pressed Press(const KeyBindings& _bindings, const std::string& _chord)
{
    Input input;
    _bindings.Press(_chord, input);
    Pressed pressed;
    for (Key key : {Key::Escape, Key::Return, Key::Space, Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Backspace,
                    Key::Left, Key::Right, Key::Up, Key::Down, Key::Tab, Key::ShiftTab, Key::F11, Key::P, Key::M}) {
        if (input.GetKeyDown(key)) {
            pressed.keys.push_back(key);
        }
    }
    pressed.text = input.TypedText();
    return pressed;
}

TEST(KeyBindingsTest, TheDefaultsAreTheKeysTheGameAlwaysHad)
{
    struct Case {
        const char* chord;
        std::vector<Key> keys;
    };
    // The window's fixed table before bindings, modifiers included: Shift+Tab and
    // Alt+Enter were the only keys a modifier changed.
    const Case cases[] = {
        {"escape", {Key::Escape}},
        {"ac back", {Key::Escape}},
        {"return", {Key::Return}},
        {"keypad enter", {Key::Return}},
        {"space", {Key::Space}},
        {"1", {Key::Num1}},
        {"keypad 1", {Key::Num1}},
        {"2", {Key::Num2}},
        {"keypad 2", {Key::Num2}},
        {"3", {Key::Num3}},
        {"keypad 3", {Key::Num3}},
        {"4", {Key::Num4}},
        {"keypad 4", {Key::Num4}},
        {"backspace", {Key::Backspace}},
        {"left", {Key::Left}},
        {"right", {Key::Right}},
        {"up", {Key::Up}},
        {"down", {Key::Down}},
        {"tab", {Key::Tab}},
        {"shift+tab", {Key::ShiftTab}},
        {"ctrl+shift+tab", {Key::ShiftTab}},
        {"f11", {Key::F11}},
        {"alt+return", {Key::F11}},
        {"alt+keypad enter", {Key::F11}},
        {"alt+shift+return", {Key::F11}},
        {"shift+return", {Key::Return}},
        {"ctrl+return", {Key::Return}},
        {"p", {Key::P}},
        {"ctrl+p", {Key::P}},
        {"m", {Key::M}},
        {"shift+1", {Key::Num1}},
        {"5", {}},
        {"k", {}},
        {"-", {}},
        {"f12", {}},
    };
    const KeyBindings bindings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chord);
        const Pressed pressed = Press(bindings, c.chord);
        EXPECT_EQ(pressed.keys, c.keys);
        // Digits and the minus are the layout's text until a typing key is rebound.
        EXPECT_EQ(pressed.text, "");
    }
    EXPECT_TRUE(bindings.IsDefault());
    EXPECT_FALSE(bindings.IsTypingRebound());
}

TEST(KeyBindingsTest, ARebindingTakesOverTheKeyOrNamesTheActionThatHasIt)
{
    struct Case {
        const char* action;
        const char* chord;
        std::optional<std::string> refusedFor;
    };
    const Case cases[] = {
        {"pause", "k", std::nullopt},
        {"pause", "m", "mute"},
        {"mute", "p", "pause"},
        {"focus_next", "shift+tab", "focus_previous"},
        // An answer and a typing key may share one: the answers and the field never
        // show at once.
        {"answer_1", "5", std::nullopt},
        {"digit_5", "6", "digit_6"},
        // But a typing key must not also press the focused button or move the focus.
        {"digit_5", "space", "next"},
        {"minus", "tab", "focus_next"},
        {"erase", "1", "answer_1"},
        // Its own key again is no clash.
        {"full_screen", "f11", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " to " + c.chord);
        KeyBindings bindings;
        const std::vector<std::string> before = bindings.ChordsOf(c.action);
        EXPECT_EQ(bindings.Rebind(c.action, c.chord), c.refusedFor);
        EXPECT_EQ(bindings.ChordsOf(c.action), c.refusedFor ? before : std::vector<std::string>{c.chord});
    }
    KeyBindings bindings;
    EXPECT_THROW(bindings.Rebind("jump", "j"), std::invalid_argument);
    EXPECT_THROW(bindings.Rebind("pause", "P"), std::invalid_argument);
    EXPECT_THROW(bindings.Rebind("pause", "shift+"), std::invalid_argument);
    EXPECT_TRUE(bindings.IsDefault());
}

TEST(KeyBindingsTest, AReboundKeyAndAReboundTypingKeyActAsChosen)
{
    KeyBindings bindings;
    ASSERT_EQ(bindings.Rebind("pause", "k"), std::nullopt);
    EXPECT_EQ(Press(bindings, "k").keys, std::vector<Key>{Key::P});
    EXPECT_TRUE(Press(bindings, "p").keys.empty());

    ASSERT_EQ(bindings.Rebind("digit_7", "j"), std::nullopt);
    EXPECT_TRUE(bindings.IsTypingRebound());
    // Now every typing key types by its press, and the old 7 types nothing.
    EXPECT_EQ(Press(bindings, "j").text, "7");
    EXPECT_EQ(Press(bindings, "7").text, "");
    EXPECT_EQ(Press(bindings, "keypad -").text, "-");
    const Pressed one = Press(bindings, "1");
    EXPECT_EQ(one.keys, std::vector<Key>{Key::Num1});
    EXPECT_EQ(one.text, "1");

    // Asking for a new key: the press is only recorded.
    bindings.SetCapturing(true);
    Input input;
    EXPECT_FALSE(bindings.Press("k", input));
    EXPECT_FALSE(input.GetKeyDown(Key::P));
    EXPECT_EQ(input.PressedChords(), std::vector<std::string>{"k"});

    bindings.SetCapturing(false);
    bindings.ResetToDefaults();
    EXPECT_TRUE(bindings.IsDefault());
    EXPECT_EQ(Press(bindings, "p").keys, std::vector<Key>{Key::P});
}

TEST(KeyBindingsTest, TheStoredFormComesBackAndWhatCannotBeUsedIsMended)
{
    KeyBindings chosen;
    ASSERT_EQ(chosen.Rebind("mute", "n"), std::nullopt);
    ASSERT_EQ(chosen.Rebind("pause", "m"), std::nullopt);
    ASSERT_EQ(chosen.Rebind("minus", "keypad -"), std::nullopt);
    KeyBindings restored;
    EXPECT_TRUE(restored.Load(chosen.Save()).empty()) << chosen.Save();
    for (const auto& action : KeyBindings::Actions()) {
        EXPECT_EQ(restored.ChordsOf(action.id), chosen.ChordsOf(action.id)) << action.id;
    }

    struct Case {
        const char* stored;
        const char* pauseAfter;
        const char* muteAfter;
        std::size_t mended;
    };
    const Case cases[] = {
        {"", "p", "m", 0},
        {"pause=k", "k", "m", 0},
        {"pause=m;mute=p", "m", "p", 0}, // a swap is no clash
        {"pause=m", "p", "m", 1},        // clashes with the default mute
        {"pause=m;mute=m", "p", "m", 1}, // the first clashing side is mended, then none is left
        {"pause=K", "p", "m", 1},        // not a key's name
        {"pause=", "p", "m", 1},
        {"jump=j;pause=k", "k", "m", 1}, // an action this game does not have
        {"garbage", "p", "m", 1},
        {"pause=k,ctrl+k;;", "k", "m", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        KeyBindings bindings;
        EXPECT_EQ(bindings.Load(c.stored).size(), c.mended);
        EXPECT_EQ(bindings.ChordsOf("pause").front(), c.pauseAfter);
        EXPECT_EQ(bindings.ChordsOf("mute").front(), c.muteAfter);
    }
}

} // namespace
