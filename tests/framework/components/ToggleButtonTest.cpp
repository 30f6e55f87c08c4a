// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/components/ToggleButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Runtime;
using Engine::Vector2;
using Groundwork::Components::ToggleButton;

namespace {

// Taps a ToggleButton through the runtime's mouse input and also sets it from code, then checks
// the picture shown and the events sent. The fixture builds a canvas with one object that carries
// the image, the toggle widget and the button under test. A tap travels from the input through the
// event system to the toggle, whose change notice makes the button swap its picture and raise its
// own event. A value set from code takes the same widget but must raise no button event.
constexpr double FRAME = 1.0 / 60.0;

class ToggleButtonTest : public ::testing::Test {
protected:
    ToggleButtonTest()
    {
        Engine::EventSystem::EnsureFor(runtime);
        auto& canvas = runtime.Scenes().ActiveScene().CreateRoot("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::RectTransform>();
        buttonObject = &canvas.CreateChild("SoundBtn");
        buttonObject->AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
        image = &buttonObject->AddComponent<Engine::Image>();
        toggle = &buttonObject->AddComponent<Engine::Toggle>();
        button = &buttonObject->AddComponent<ToggleButton>();
        button->SetToggle(toggle);
        button->SetButtonImage(image);
        // The first picture stands for on, the second for off.
        button->SetSprites("ui/on.png", "ui/off.png");
        button->ToggleEvent().Bind("Settings.OnSoundToggled",
                                   [this](bool _isOn) { events.push_back(_isOn ? "on" : "off"); });
        // The button was enabled before its references were set, as a scene builder does
        // not: start over the way a loaded scene would.
        buttonObject->SetActive(false);
        buttonObject->SetActive(true);
    }

    // Presses and releases at the screen's centre, where the 200 x 200 button lies. Each half gets
    // its own frame, so the event system sees the press before the release.
    void Tap()
    {
        auto& input = runtime.GetInput();
        input.SetMousePosition({540.0f, 960.0f});
        input.SetMouseButton(true);
        runtime.RunFrame(FRAME);
        input.SetMouseButton(false);
        runtime.RunFrame(FRAME);
    }

    Runtime runtime{Runtime::Options{}};
    Engine::SceneObject* buttonObject = nullptr;
    Engine::Image* image = nullptr;
    Engine::Toggle* toggle = nullptr;
    ToggleButton* button = nullptr;
    std::vector<std::string> events;
};

TEST_F(ToggleButtonTest, ATapIsReportedOnceWithTheNewStateAndSwapsThePicture)
{
    // The toggle starts off, and enabling the button in the fixture has already put up the
    // matching picture.
    EXPECT_EQ(image->Picture(), "ui/off.png");
    Tap();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(image->Picture(), "ui/on.png");
    Tap();
    EXPECT_EQ(image->Picture(), "ui/off.png");
    EXPECT_EQ(events, (std::vector<std::string>{"on", "off"}));
}

TEST_F(ToggleButtonTest, SetValueSwapsThePictureSilently)
{
    std::vector<bool> widgetChanges;
    auto listening = toggle->OnValueChanged().AddListener([&](bool _isOn) { widgetChanges.push_back(_isOn); });
    button->SetValue(true);
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(image->Picture(), "ui/on.png");
    button->SetValue(false);
    EXPECT_EQ(image->Picture(), "ui/off.png");
    EXPECT_TRUE(events.empty());
    // The widget did notify; only the button kept quiet.
    EXPECT_EQ(widgetChanges, (std::vector<bool>{true, false}));
    // And it still hears the player afterwards.
    Tap();
    // The last SetValue left the toggle off, so this tap turns it on.
    EXPECT_EQ(events, (std::vector<std::string>{"on"}));
}

TEST_F(ToggleButtonTest, SetValueWhileInactiveIsShownAndTheButtonHearsTapsAgainWhenBack)
{
    buttonObject->SetActive(false);
    // The button does not listen to the widget while inactive, so SetValue has to change the
    // picture without relying on the change notice.
    button->SetValue(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(image->Picture(), "ui/on.png");
    // A change made behind the inactive button's back is picked up when it returns.
    toggle->SetIsOnWithoutNotify(false);
    buttonObject->SetActive(true);
    // Enabling reads the toggle's present state. The silent change left it off, so the picture
    // goes back from on to off, and no event is raised for it.
    EXPECT_EQ(image->Picture(), "ui/off.png");
    EXPECT_TRUE(events.empty());
    Tap();
    EXPECT_EQ(events, (std::vector<std::string>{"on"}));
}

TEST_F(ToggleButtonTest, TheListenerIsNamedForAutomationOnlyWhileEnabled)
{
    // The fixture has enabled the button twice by now. A listener left over from the first time
    // would appear as a second entry.
    EXPECT_EQ(toggle->OnValueChanged().HandlerNames(), (std::vector<std::string>{"ToggleButton.OnToggleChanged"}));
    buttonObject->SetActive(false);
    EXPECT_TRUE(toggle->OnValueChanged().HandlerNames().empty());
}

} // namespace
