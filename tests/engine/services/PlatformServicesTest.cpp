// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/services/PlatformServices.h"

#include <gtest/gtest.h>

using Engine::PlatformRequest;
using Engine::PlatformServices;
using Kind = Engine::PlatformRequest::Kind;

TEST(PlatformServicesTest, PercentEncodingKeepsOnlyUnreservedCharacters)
{
    struct Case {
        const char* text;
        const char* keep;
        const char* encoded;
    };
    const Case cases[] = {
        {"Numora Feedback", "", "Numora%20Feedback"},
        {"a-b.c_d~e", "", "a-b.c_d~e"},
        {"x?y&z=1%", "", "x%3Fy%26z%3D1%25"},
        {"dev+game@example.org", "@", "dev%2Bgame@example.org"},
        {"dev@example.org", "", "dev%40example.org"},
        {"Отзыв ×", "", "%D0%9E%D1%82%D0%B7%D1%8B%D0%B2%20%C3%97"},
        {"line\nbreak", "", "line%0Abreak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlatformServices::PercentEncode(c.text, c.keep), c.encoded);
    }
}

TEST(PlatformServicesTest, MailtoCarriesRecipientSubjectAndBodyOnlyWhenGiven)
{
    EXPECT_EQ(PlatformServices::MailtoAddress("dev@example.org", "Numora Feedback", ""),
              "mailto:dev@example.org?subject=Numora%20Feedback");
    EXPECT_EQ(PlatformServices::MailtoAddress("dev@example.org", "", ""), "mailto:dev@example.org");
    EXPECT_EQ(PlatformServices::MailtoAddress("", "Hi & bye", "Try it: https://x.org/a?b=1"),
              "mailto:?subject=Hi%20%26%20bye&body=Try%20it%3A%20https%3A%2F%2Fx.org%2Fa%3Fb%3D1");
}

class PlatformServicesRuntimeTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    PlatformServices& platform = PlatformServices::Attach(runtime);
    std::vector<std::string> handedToDesktop;

    void SetUp() override
    {
        runtime.GetApplication().SetUrlOpener([this](const std::string& _url) { handedToDesktop.push_back(_url); });
    }
    void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i) {
            runtime.RunFrame(Engine::ManualClock::FRAME);
        }
    }
};

TEST_F(PlatformServicesRuntimeTest, EveryRequestIsRecordedInTheOrderMadeHoweverItCame)
{
    EXPECT_EQ(&PlatformServices::Current(), &platform);
    // No chooser is set in the engine alone: e-mail and share requests are only recorded.
    platform.OpenUrl("https://example.org/privacy");
    runtime.GetApplication().OpenURL("https://example.org/terms"); // straight to the application
    platform.ComposeEmail("dev@example.org", "Numora Feedback", "", "Send mail...");
    platform.ShareText("Numora", "Train your head! https://store/numora", "Share via...");

    const std::vector<PlatformRequest> expected{
        {Kind::WebAddress, "https://example.org/privacy", "", "", ""},
        {Kind::WebAddress, "https://example.org/terms", "", "", ""},
        {Kind::Email, "dev@example.org", "Numora Feedback", "", "Send mail..."},
        {Kind::Share, "", "Numora", "Train your head! https://store/numora", "Share via..."},
    };
    EXPECT_EQ(platform.Requests(), expected);
    EXPECT_EQ(handedToDesktop, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
    EXPECT_THROW(platform.OpenUrl(""), std::invalid_argument);
    EXPECT_THROW(platform.ComposeEmail("", "s", "", "t"), std::invalid_argument);
}

TEST_F(PlatformServicesRuntimeTest, DeviceFactsComeFromTheApplication)
{
    EXPECT_EQ(platform.SafeArea(), (Engine::Rect{0, 0, 1080, 1920})) << "the whole screen unless a cut-out is simulated";
    runtime.GetApplication().SetSafeArea({0, 60, 1080, 1800});
    EXPECT_EQ(platform.SafeArea(), (Engine::Rect{0, 60, 1080, 1800}));
    EXPECT_EQ(platform.ScreenSize(), (Engine::Vector2{1080, 1920}));
    EXPECT_EQ(platform.Language(), Engine::SystemLanguage::English);
}
