// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/mainmenu/MainMenuBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationItem.h"
#include "game/ResLocaleKeys.h"
#include "game/data/Constants.h"
#include "game/screens/PopupAnimator.h"
#include "game/ui/mainmenu/InfoPopup.h"
#include "game/ui/mainmenu/MainMenuUIC.h"
#include "game/ui/mainmenu/SoundToggleUIE.h"
#include "game/ui/mainmenu/ScoresAnimEvRouter.h"
#include "game/ui/mainmenu/ScoresInfoUIC.h"
#include "game/ui/progress/ProgressBuilder.h"
#include "game/ui/progress/ProgressUIC.h"
#include "game/ui/records/RecordsBuilder.h"
#include "game/ui/records/RecordsUIC.h"
#include "game/ui/Widgets.h"
#include "game/ui/classroom/ClassroomBuilder.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace Numora::UIControllers::MainMenu {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::TextAnchor;
using UIElements::Widgets;

namespace {

// How long each best score stays before the carousel fades to the next one.
constexpr float CAROUSEL_HOLD = 2.8f;
constexpr float CAROUSEL_FADE = 0.3f;
// The fade's pace in the window: text fading and sliding by 18 px over 0.3 s needs no
// more than film's 24 pictures a second, and the idle menu wakes less than half as often.
constexpr float CAROUSEL_FRAME_INTERVAL = 1.0f / 24.0f;

Engine::AnimatorController CarouselController()
{
    using Engine::AnimatedProperty;
    Engine::AnimationClip show("Show");
    show.Tween("Content", AnimatedProperty::Alpha, 0.0f, 1.0f, CAROUSEL_FADE);
    show.Tween("Content", AnimatedProperty::Offset, Engine::Vector2{0.0f, -18.0f}, Engine::Vector2{0.0f, 0.0f},
               CAROUSEL_FADE);
    show.SetLength(CAROUSEL_FADE + CAROUSEL_HOLD);
    Engine::AnimationClip hide("Hide");
    hide.Tween("Content", AnimatedProperty::Alpha, 1.0f, 0.0f, CAROUSEL_FADE, Engine::Ease::EaseIn);
    Engine::AnimationClip hidden("Hidden");
    hidden.Set("Content", AnimatedProperty::Alpha, Engine::AnimationValue{});
    hidden.SetLength(0.05f);

    Engine::AnimatorController controller;
    controller.AddState("Show", std::move(show));
    controller.AddState("Hide", std::move(hide));
    controller.AddState("Hidden", std::move(hidden)).AddBehaviour<ScoresAnimEvRouter>();
    controller.SetDefaultState("Show");
    controller.AddTransition("Show", "Hide").ExitTime(1.0f);
    controller.AddTransition("Hide", "Hidden").ExitTime(1.0f);
    controller.AddTransition("Hidden", "Show").ExitTime(1.0f);
    controller.Validate();
    return controller;
}

template <class Target>
Engine::Button& Bind(Engine::Button& _button, Target& _target, const std::string& _handler, void (Target::*_method)())
{
    _button.OnClick().Bind(_handler, [&_target, _method] { (_target.*_method)(); });
    return _button;
}

void BuildCarousel(SceneObject& _area)
{
    Widgets::CardShadow(_area, "ScoresShadow", {0.5f, 1.0f}, {0.0f, -520.0f}, {780.0f, 320.0f}, {0.5f, 1.0f}, 56.0f);
    SceneObject& card = Widgets::Box(_area, "scoresInfoUIC", {0.5f, 1.0f}, {0.0f, -510.0f}, {780.0f, 320.0f},
                                     {0.5f, 1.0f});
    Widgets::Shape(card, ColoredType::BUTTON, 56.0f).SetRaycastTarget(false);
    auto& scores = card.AddComponent<ScoresInfoUIC>();
    SceneObject& content = Widgets::Fill(card, "Content");
    content.AddComponent<Engine::CanvasGroup>();
    SceneObject& number = Widgets::Box(content, "scoresText", {0.5f, 1.0f}, {0.0f, -40.0f}, {700.0f, 150.0f},
                                       {0.5f, 1.0f});
    Engine::Text& scoresText = Widgets::Label(number, ScoresInfoUIC::ZERO_STR, 130.0f, Widgets::Weight::BOLD);
    scoresText.SetMinFontSize(65.0f);
    SceneObject& tip = Widgets::Box(content, "tipText", {0.5f, 0.0f}, {0.0f, 44.0f}, {700.0f, 70.0f}, {0.5f, 0.0f});
    Engine::Text& tipText = Widgets::Label(tip, "", 46.0f, Widgets::Weight::REGULAR);
    Widgets::Mute(tip);
    auto& animator = card.AddComponent<Engine::Animator>(CarouselController());
    animator.SetFrameInterval(CAROUSEL_FRAME_INTERVAL);
    scores.SetParts(animator, scoresText, tipText);
}

Engine::Button& ModeButton(SceneObject& _area, const char* _name, float _y, const char* _textKey, bool _isAccent)
{
    // Four of them, 172 apart, clear of the score card above and the bottom row below.
    SceneObject& object = Widgets::Box(_area, _name, {0.5f, 0.0f}, {0.0f, _y}, {780.0f, 150.0f});
    Engine::Button& button =
        _isAccent ? Widgets::FilledButton(object, ColoredType::TASK_INDICATOR, 86.0f) : Widgets::ThemedButton(object, 86.0f);
    SceneObject& caption = Widgets::Fill(object, "Text");
    Engine::Text& text = Widgets::Caption(caption, _textKey, 64.0f, Widgets::Weight::BOLD,
                                            _isAccent ? Widgets::Ink::OWN : Widgets::Ink::THEMED);
    if (_isAccent) {
        text.SetColor(Widgets::AccentInk());
    }
    return button;
}

Engine::Button& IconButton(SceneObject& _area, const char* _name, float _x, const char* _glyph, const char* _textKey)
{
    SceneObject& object = Widgets::Box(_area, _name, {0.5f, 0.0f}, {_x, 130.0f}, {200.0f, 200.0f});
    Engine::Button& button = Widgets::ThemedButton(object, 48.0f);
    SceneObject& icon = Widgets::Box(object, "Icon", {0.5f, 1.0f}, {0.0f, -22.0f}, {190.0f, 100.0f}, {0.5f, 1.0f});
    Widgets::Label(icon, _glyph, 72.0f, Widgets::Weight::BOLD);
    SceneObject& caption = Widgets::Box(object, "Text", {0.5f, 0.0f}, {0.0f, 22.0f}, {196.0f, 56.0f}, {0.5f, 0.0f});
    Widgets::Caption(caption, _textKey, Widgets::MIN_TEXT_SIZE, Widgets::Weight::REGULAR);
    Widgets::Mute(caption);
    return button;
}

InfoPopup& BuildInfoPopup(SceneObject& _area)
{
    SceneObject& popupObject = Widgets::Fill(_area, "infoPopup");
    popupObject.AddComponent<Engine::CanvasGroup>();
    auto& popup = popupObject.AddComponent<InfoPopup>();

    SceneObject& blocker = Widgets::Fill(popupObject, "Blocker", -Widgets::SHADE_BLEED);
    Widgets::Shape(blocker, ColoredType::POPUP_SHADOW, 0.0f);
    Bind(Widgets::StillButton(blocker), popup, "InfoPopup.OnRaycastBlockPressed", &InfoPopup::OnRaycastBlockPressed);

    SceneObject& dialog = Widgets::Box(popupObject, "Dialog", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1380.0f});
    Widgets::Shape(dialog, ColoredType::BACKGROUND, 64.0f);
    SceneObject& title = Widgets::Box(dialog, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 110.0f}, {0.5f, 1.0f});
    Widgets::Label(title, "Numora", 88.0f, Widgets::Weight::BOLD);
    SceneObject& version = Widgets::Box(dialog, "versionText", {0.5f, 1.0f}, {0.0f, -180.0f}, {800.0f, 56.0f},
                                        {0.5f, 1.0f});
    Engine::Text& versionText = Widgets::Label(version, "", Widgets::MIN_TEXT_SIZE, Widgets::Weight::REGULAR);
    Widgets::Mute(version);
    SceneObject& dscr = Widgets::Box(dialog, "dscrText", {0.5f, 1.0f}, {0.0f, -262.0f}, {780.0f, 250.0f}, {0.5f, 1.0f});
    Engine::Text& dscrText = Widgets::Label(dscr, "", 40.0f, Widgets::Weight::REGULAR, Widgets::Ink::THEMED, TextAnchor::UpperCenter);
    dscrText.SetWrapping(true);
    popup.SetTexts(versionText, dscrText);
    // The player's setting, in the gap between the description and the links.
    SceneObject& answerInput = Widgets::Box(dialog, "AnswerInputBtn", {0.5f, 0.0f}, {0.0f, 758.0f}, {780.0f, 100.0f},
                                           {0.5f, 0.0f});
    Bind(Widgets::ThemedButton(answerInput, 40.0f), popup, "InfoPopup.OnAnswerInputPressed",
         &InfoPopup::OnAnswerInputPressed);
    SceneObject& answerInputCaption = Widgets::Fill(answerInput, "Text");
    Engine::Text& answerInputText = Widgets::Label(answerInputCaption, "", 44.0f, Widgets::Weight::BOLD);
    answerInputText.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    popup.SetAnswerInputText(answerInputText);

    // A link whose address the build left empty has no button; the others close up in
    // their order, two a row, a last one alone in the middle, the rows centred where the
    // full set's are. Sharing needs no address.
    struct Link {
        const char* name;
        const char* textKey;
        const char* handler;
        void (InfoPopup::*method)();
        bool shown;
    };
    using Data::Constants;
    const Link links[] = {
        {"PrivacyBtn", ResLocaleKeys::Info_Privacy, "InfoPopup.OnPrivacyPressed", &InfoPopup::OnPrivacyPressed,
         !Constants::LINK_PRIVACY.empty()},
        {"TermsBtn", ResLocaleKeys::Info_Terms, "InfoPopup.OnTermsPressed", &InfoPopup::OnTermsPressed,
         !Constants::LINK_TERMS.empty()},
        {"RateBtn", ResLocaleKeys::Info_Rate, "InfoPopup.OnRatePressed", &InfoPopup::OnRatePressed,
         !Constants::APP_STORE_LINK.empty()},
        {"EmailBtn", ResLocaleKeys::Info_Mail, "InfoPopup.OnEmailPressed", &InfoPopup::OnEmailPressed,
         !Constants::DEVELOPER_EMAIL.empty()},
        {"ShareBtn", ResLocaleKeys::Info_Share, "InfoPopup.OnSharePressed", &InfoPopup::OnSharePressed, true},
        {"MoreGamesBtn", ResLocaleKeys::Info_More, "InfoPopup.OnMoreGamesPressed", &InfoPopup::OnMoreGamesPressed,
         !Constants::APP_STORE_GAMES_LINK.empty()},
    };
    const int shownCount = static_cast<int>(std::count_if(std::begin(links), std::end(links), [](const Link& _link) {
        return _link.shown;
    }));
    const int rows = (shownCount + 1) / 2;
    int slot = 0;
    for (const Link& link : links) {
        if (!link.shown) {
            continue;
        }
        const bool alone = slot == shownCount - 1 && slot % 2 == 0;
        const float x = alone ? 0.0f : (slot % 2 == 0 ? -200.0f : 200.0f);
        // The rows stay centred on the middle of the three the full set takes.
        const float y = 470.0f + 75.0f * static_cast<float>(rows - 1) - 150.0f * static_cast<float>(slot / 2);
        SceneObject& object = Widgets::Box(dialog, link.name, {0.5f, 0.0f}, {x, y}, {380.0f, 124.0f});
        Bind(Widgets::ThemedButton(object, 40.0f), popup, link.handler, link.method);
        SceneObject& caption = Widgets::Fill(object, "Text");
        Widgets::Caption(caption, link.textKey, 40.0f, Widgets::Weight::BOLD);
        ++slot;
    }
    // Two lines: the copyright holder and the licence.
    SceneObject& copyright = Widgets::Box(dialog, "Copyright", {0.5f, 0.0f}, {0.0f, 196.0f}, {860.0f, 96.0f});
    Widgets::Caption(copyright, ResLocaleKeys::Info_Copyright, Widgets::MIN_TEXT_SIZE, Widgets::Weight::REGULAR);
    Widgets::Mute(copyright);

    SceneObject& close = Widgets::Box(dialog, "CloseBtn", {0.5f, 0.0f}, {0.0f, 64.0f}, {780.0f, 132.0f});
    Bind(Widgets::FilledButton(close, ColoredType::TASK_INDICATOR, 66.0f), popup, "InfoPopup.OnClosePressed",
         &InfoPopup::OnClosePressed);
    SceneObject& closeCaption = Widgets::Fill(close, "Text");
    Widgets::Caption(closeCaption, ResLocaleKeys::Btn_Ok, 50.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN).SetColor(Widgets::AccentInk());

    popupObject.AddComponent<Engine::Animator>(PopupAnimator::Build("Dialog"));
    popupObject.SetActive(false);
    return popup;
}

} // namespace

MainMenuUIC& MainMenuBuilder::Build(SceneObject& _parent)
{
    SceneObject& area = Widgets::Area(_parent, "mainMenuUIC");
    area.AddComponent<Engine::CanvasGroup>();
    auto& menu = area.AddComponent<MainMenuUIC>();

    SceneObject& title = Widgets::Box(area, "Title", {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 190.0f}, {0.5f, 1.0f});
    Widgets::Label(title, "Numora", 164.0f, Widgets::Weight::BOLD);
    SceneObject& tagline = Widgets::Box(area, "Tagline", {0.5f, 1.0f}, {0.0f, -345.0f}, {900.0f, 70.0f}, {0.5f, 1.0f});
    Widgets::Caption(tagline, ResLocaleKeys::Title_Tagline, 48.0f, Widgets::Weight::REGULAR);
    Widgets::Mute(tagline);

    BuildCarousel(area);

    Bind(ModeButton(area, "QuizBtn", 876.0f, ResLocaleKeys::Mode_Quiz, true), menu, "MainMenuUIC.OnQuizPressed",
         &MainMenuUIC::OnQuizPressed)
        .Object()
        .AddComponent<Engine::PrimaryFocus>();
    Bind(ModeButton(area, "PracticeBtn", 704.0f, ResLocaleKeys::Mode_Practice, false), menu,
         "MainMenuUIC.OnPracticePressed", &MainMenuUIC::OnPracticePressed);
    Bind(ModeButton(area, "MarathonBtn", 532.0f, ResLocaleKeys::Mode_Marathon, false), menu,
         "MainMenuUIC.OnMarathonPressed", &MainMenuUIC::OnMarathonPressed);
    Bind(ModeButton(area, "TrainingBtn", 360.0f, ResLocaleKeys::Mode_Training, false), menu,
         "MainMenuUIC.OnTrainingPressed", &MainMenuUIC::OnTrainingPressed);

    // Five buttons of the bottom row, 210 apart across the 1080-wide canvas.
    Bind(IconButton(area, "LeaderboardsBtn", -420.0f, "★", ResLocaleKeys::Menu_Leaderboards), menu,
         "MainMenuUIC.OnLeaderboardsPressed", &MainMenuUIC::OnLeaderboardsPressed);
    Bind(IconButton(area, "ProgressBtn", -210.0f, "↗", ResLocaleKeys::Menu_Progress), menu,
         "MainMenuUIC.OnProgressPressed", &MainMenuUIC::OnProgressPressed);
    Bind(IconButton(area, "ColorBtn", 0.0f, "◐", ResLocaleKeys::Menu_Theme), menu, "MainMenuUIC.OnColorPressed",
         &MainMenuUIC::OnColorPressed);
    Engine::Button& soundButton = IconButton(area, "SoundBtn", 210.0f, SoundToggleUIE::ICON_ON, ResLocaleKeys::Menu_Sound);
    auto& soundToggle = soundButton.Object().AddComponent<SoundToggleUIE>();
    // Its caption follows the mute state instead of one bound text.
    soundButton.Object().Find("Text")->RequireComponent<Groundwork::LocalizationItem>().SetEnabled(false);
    soundToggle.SetTexts(*soundButton.Object().Find("Icon")->GetComponent<Engine::Text>(),
                         *soundButton.Object().Find("Text")->GetComponent<Engine::Text>());
    Bind(soundButton, soundToggle, "SoundToggleUIE.OnSoundPressed", &SoundToggleUIE::OnSoundPressed);
    Bind(IconButton(area, "InfoBtn", 420.0f, "i", ResLocaleKeys::Menu_Info), menu, "MainMenuUIC.OnInfoPressed",
         &MainMenuUIC::OnInfoPressed);

    menu.SetInfoPopup(BuildInfoPopup(area));
    auto& progress = Progress::ProgressBuilder::Build(area);
    progress.GetPractiseEvent().Bind("MainMenuUIC.OnPractiseAdvice", [&menu] { menu.OnPractiseAdvice(); });
    progress.GetTrainEvent().Bind("MainMenuUIC.OnTrainFocus", [&menu] { menu.OnTrainFocus(); });
    menu.SetProgress(progress);
    auto& records = Records::RecordsBuilder::Build(area);
    menu.SetRecords(records);
    // The class: its button on the records screen, its screen above that, its assignment line.
    auto& classroom = Classroom::ClassroomBuilder::Build(area);
    Classroom::ClassroomBuilder::AddOpenButton(*records.Object().Find("Shared"), classroom);
    Classroom::ClassroomBuilder::AddAssignmentLine(area, menu);
    return menu;
}

} // namespace Numora::UIControllers::MainMenu
