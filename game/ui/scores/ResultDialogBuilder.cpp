// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/scores/ResultDialogBuilder.h"

#include "game/ui/scores/ResultFactsUIE.h"
#include "game/ui/scores/ScoresUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/scores/ScoresBuilder.h"
#include "game/ui/Widgets.h"

namespace Numora::UIElements::Scores {

using Colors::ColoredType;
using UIElements::Widgets;

ResultDialog ResultDialogBuilder::Build(Engine::SceneObject& _area, float _dialogHeight)
{
    Engine::SceneObject& object = Widgets::Fill(_area, "resultPopup");
    object.AddComponent<Engine::CanvasGroup>();

    // Full-screen and drawn first: it dims the run behind and takes every tap outside.
    Engine::SceneObject& blocker = Widgets::Fill(object, "Blocker", -Widgets::SHADE_BLEED);
    Widgets::Shape(blocker, ColoredType::POPUP_SHADOW, 0.0f);
    Engine::Button& blockerButton = Widgets::StillButton(blocker);

    const Engine::Vector2 dialogSize{900.0f, _dialogHeight};
    Engine::SceneObject& shadow = Widgets::CardShadow(object, "DialogShadow", {0.5f, 0.5f}, {0.0f, 0.0f}, dialogSize, {0.5f, 0.5f}, 60.0f);
    Engine::SceneObject& dialog = Widgets::Box(object, "Dialog", {0.5f, 0.5f}, {0.0f, 0.0f}, dialogSize);
    Widgets::Shape(dialog, ColoredType::BUTTON, 60.0f);

    Engine::SceneObject& title = Widgets::Box(dialog, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 70.0f});
    Widgets::Caption(title, ResLocaleKeys::Result_Title, 46.0f, Widgets::Weight::BOLD, Widgets::Ink::THEMED, Engine::TextAnchor::MiddleCenter, Widgets::Letters::CAPS);
    Widgets::Mute(title);

    ScoresUIE& scores = ScoresBuilder::Build(dialog, {0.5f, 1.0f}, {0.0f, -160.0f}, {700.0f, 200.0f}, 170.0f);
    scores.SetPlaysBestCue(false);

    // Below the score's best tip, which hangs under the score.
    Engine::SceneObject& factsObject = Widgets::Box(dialog, "factsText", {0.5f, 1.0f}, {0.0f, -468.0f}, {820.0f, 60.0f});
    Engine::Text& factsText = Widgets::Label(factsObject, "", 40.0f, Widgets::Weight::REGULAR);
    Widgets::Mute(factsObject, 0.8f);
    auto& facts = dialog.AddComponent<ResultFactsUIE>();
    facts.SetParts(factsText, dialog.RequireComponent<Engine::RectTransform>(),
                   shadow.RequireComponent<Engine::RectTransform>());
    // Under the facts line, in the room the card grows by while it shows.
    Engine::SceneObject& paceObject = Widgets::Box(dialog, "paceText", {0.5f, 1.0f}, {0.0f, -468.0f - ResultFactsUIE::PACE_ROW},
                                                   {820.0f, 60.0f});
    Engine::Text& paceText = Widgets::Label(paceObject, "", Widgets::MIN_TEXT_SIZE, Widgets::Weight::REGULAR);
    paceText.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    facts.SetPaceText(paceText);
    paceObject.SetActive(false);
    return {object, dialog, blockerButton, scores, facts};
}

} // namespace Numora::UIElements::Scores
