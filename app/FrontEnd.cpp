// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrontEnd.h"

#include "app/KitOverlay.h"
#include "app/PauseOverlay.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "game/sound/SoundCues.h"
#include "game/ui/settings/PlayerSettings.h"
#include "game/ui/taskpanel/AnswerBtn.h"

namespace Numora::App {

namespace {

// Over the game and its chooser and records panels; the focus frame over everything.
constexpr int FRONT_SORT_ORDER = 1100;
constexpr int FOCUS_SORT_ORDER = 1200;
// Screen pixels: thick enough to see on a phone-sized window.
constexpr float RING_OUTER = 7.0f;
constexpr float RING_INNER = 3.0f;
const Engine::Color RING_LIGHT = Engine::Color::FromHex("#FFD23F");
const Engine::Color RING_DARK = Engine::Color::FromHex("#111319");
const Engine::Color DIM = Engine::Color::FromHex("#0B0D12D9");
const Engine::Color INK = Engine::Color::FromHex("#F4F6FB");
const Engine::Color TOAST_BACK = Engine::Color::FromHex("#22262FEE");

Engine::SceneObject& Child(Engine::SceneObject& _parent, const std::string& _name)
{
    Engine::SceneObject& object = _parent.CreateChild(_name);
    object.AddComponent<Engine::RectTransform>().Stretch();
    return object;
}

Engine::Text& Label(Engine::SceneObject& _object, float _size, bool _isBold)
{
    auto& text = _object.AddComponent<Engine::Text>();
    text.SetFontSize(_size);
    text.SetBold(_isBold);
    text.SetColor(INK);
    text.SetWrapping(true);
    return text;
}

// Four bars along the inside of the ring's rectangle, _width pixels wide, _inset in.
void Bars(Engine::SceneObject& _ring, const std::string& _name, float _inset, float _width, const Engine::Color& _color)
{
    struct Side {
        const char* name;
        Engine::Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    const float a = _inset;
    const float b = _inset + _width;
    const Side sides[4] = {
        {"Top", {0, 1}, {1, 1}, {a, -b}, {-a, -a}},
        {"Bottom", {0, 0}, {1, 0}, {a, a}, {-a, b}},
        {"Left", {0, 0}, {0, 1}, {a, b}, {b, -b}},
        {"Right", {1, 0}, {1, 1}, {-b, b}, {-a, -b}},
    };
    for (const Side& side : sides) {
        Engine::SceneObject& bar = _ring.CreateChild(_name + side.name);
        bar.AddComponent<Engine::RectTransform>().SetAnchors(side.anchorMin, side.anchorMax, side.offsetMin,
                                                             side.offsetMax);
        auto& image = bar.AddComponent<Engine::Image>();
        image.SetColor(_color);
        image.SetRaycastTarget(false);
    }
}

void BuildFocusFrame(Engine::Runtime& _runtime)
{
    Engine::SceneObject& root = _runtime.Scenes().ActiveScene().CreateRoot("FocusLayer");
    root.KeepAcrossLoads();
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(FOCUS_SORT_ORDER);
    // One canvas unit per screen pixel, so the ring sits exactly on the button.
    root.AddComponent<ScreenOverlay>().SetParts(canvas, {}, {});

    Engine::SceneObject& frame = Child(root, "focusFrame");
    auto& navigator = frame.AddComponent<Engine::FocusNavigator>();
    Engine::SceneObject& ring = frame.CreateChild("Ring");
    auto& ringRect = ring.AddComponent<Engine::RectTransform>();
    // A light band edged in dark reads on both themes and on any button colour.
    Bars(ring, "Edge", 0.0f, RING_OUTER + 2.0f * RING_INNER, RING_DARK);
    Bars(ring, "Band", RING_INNER, RING_OUTER, RING_LIGHT);
    navigator.SetRing(ring, ringRect);
}

void BuildPauseOverlay(Engine::SceneObject& _root)
{
    Engine::SceneObject& object = Child(_root, "pauseOverlay");
    auto& overlay = object.AddComponent<PauseOverlay>();
    Engine::SceneObject& panel = Child(object, "Panel");
    panel.AddComponent<Engine::Image>().SetColor(DIM); // takes every tap: a click goes on
    Engine::SceneObject& title = panel.CreateChild("Title");
    title.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 90.0f}, {900.0f, 160.0f});
    Engine::SceneObject& hint = panel.CreateChild("Hint");
    hint.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 140.0f});
    overlay.SetParts(panel, Label(title, 110.0f, true), Label(hint, 50.0f, false));
}

void BuildToast(Engine::SceneObject& _root)
{
    Engine::SceneObject& object = Child(_root, "toast");
    auto& toast = object.AddComponent<Engine::Toast>();
    Engine::SceneObject& badge = object.CreateChild("toastBadge");
    // High on the screen, where no screen has a control: under the menu's title, over a
    // popup's heading, between a mode's top row and its task.
    badge.AddComponent<Engine::RectTransform>().Place({0.5f, 1.0f}, {0.0f, -200.0f}, {920.0f, 104.0f});
    auto& group = badge.AddComponent<Engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    auto& back = badge.AddComponent<Engine::Image>();
    back.SetRounded(52.0f);
    back.SetColor(TOAST_BACK);
    Engine::SceneObject& text = Child(badge, "toastText");
    toast.SetParts(badge, group, Label(text, 44.0f, true)); // 12 px in a 303-pixel-wide window
}

} // namespace

void FrontEndKeys::OnFrame()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (runtime.GetInput().GetKeyDown(Engine::Key::M)) {
        runtime.GetSounds().ToggleMuted(Engine::PreferenceStore::Instance());
    }
}

void InstallFrontEnd(Engine::Runtime& _runtime, const AppOptions& _options)
{
    Settings::PlayerSettings::Install(_runtime);
    _runtime.GetSounds().LoadMuted(Engine::PreferenceStore::Instance());
    if (_options.mute) {
        _runtime.GetSounds().SetMuted(true);
    }
    // Lasts as long as the event system: the front end is made once per runtime.
    Engine::EventSystem::EnsureFor(_runtime).Clicked().Bind("FrontEnd.OnClickedPlayPress", [](Engine::SceneObject& _object) {
        if (_object.GetComponent<UIElements::TaskPanel::AnswerBtn>() == nullptr) {
            Engine::Sounds::PlayCue(Sound::SoundCues::PRESS);
        }
    });

    Engine::SceneObject& root = _runtime.Scenes().ActiveScene().CreateRoot("FrontEnd");
    root.KeepAcrossLoads();
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>().SetSortOrder(FRONT_SORT_ORDER);
    root.AddComponent<FrontEndKeys>();
    BuildToast(root);
    BuildPauseOverlay(root);
    BuildFocusFrame(_runtime);
}

} // namespace Numora::App
