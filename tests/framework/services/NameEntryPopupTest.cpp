// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "framework/services/NameEntryPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Engine::Key;
using Groundwork::Services::NameEntryPopup;

namespace {

class NameEntryPopupTest : public ::testing::Test {
protected:
    NameEntryPopupTest() : runtime(Engine::Runtime::Options{})
    {
        runtime.Scenes().Register("Empty", [](Engine::Scene&) {});
        runtime.Scenes().Load("Empty");
        runtime.RunFrame(0.0);
    }

    NameEntryPopup& Show()
    {
        return NameEntryPopup::Show(runtime, {}, [this](std::optional<std::string> _name) {
            answers.push_back(_name ? "name " + *_name : "cancelled");
        });
    }
    void Frame() { runtime.RunFrame(1.0 / 60.0); }

    Engine::Runtime runtime;
    std::vector<std::string> answers;
};

} // namespace

TEST_F(NameEntryPopupTest, TypingKeepsPrintableTextUpToTheLimitAndErasesWholeCharacters)
{
    const struct Case {
        const char* what;
        std::vector<std::string> typed;
        int erase;
        std::string expected;
    } cases[] = {
        {"plain", {"An", "n"}, 0, "Ann"},
        {"controls dropped", {"A\tn\x01n\x7F"}, 0, "Ann"},
        {"24 characters at most", {std::string(30, 'x')}, 0, std::string(24, 'x')},
        {"Cyrillic counts per letter", {"Жё"}, 1, "Ж"},
        {"erasing past the start", {"ab"}, 5, ""},
        {"ill-formed bytes dropped", {"A\xC3n\xFF\xE2\x88n\xC0\x80"}, 0, "Ann"},
        {"a four-byte letter erased whole", {"a\xF0\x9F\x98\x80"}, 1, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NameEntryPopup& popup = Show();
        for (const std::string& text : c.typed) {
            popup.Type(text);
        }
        for (int i = 0; i < c.erase; ++i) {
            popup.EraseLast();
        }
        EXPECT_EQ(popup.Typed(), c.expected);
    }
}

TEST_F(NameEntryPopupTest, EnterSendsTheTrimmedNameEscapeCancelsAndKeysStayInThePopup)
{
    Show();
    Frame();
    // Blank: Enter does nothing.
    runtime.GetInput().AddTypedText("   ");
    runtime.GetInput().PressKey(Key::Return);
    Frame();
    EXPECT_TRUE(answers.empty());
    EXPECT_NE(NameEntryPopup::Find(runtime), nullptr);

    runtime.GetInput().AddTypedText("Ann 2 ");
    runtime.GetInput().PressKey(Key::Num2);
    runtime.GetInput().PressKey(Key::Return);
    bool gameSawAKey = false;
    auto hook = runtime.AddPreFrameHook([&] { gameSawAKey = runtime.GetInput().GetKeyDown(Key::Num2); });
    Frame();
    hook.Reset();
    EXPECT_EQ(answers, (std::vector<std::string>{"name Ann 2"}));
    EXPECT_FALSE(gameSawAKey) << "a digit typed into the name must not pick an answer";
    Frame();
    EXPECT_EQ(NameEntryPopup::Find(runtime), nullptr);

    Show();
    Frame();
    runtime.GetInput().AddTypedText("Bob");
    runtime.GetInput().PressKey(Key::Escape);
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"name Ann 2", "cancelled"}));
}
