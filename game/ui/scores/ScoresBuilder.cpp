// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/scores/ScoresBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationItem.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/Widgets.h"

#include <algorithm>

namespace Numora::UIElements::Scores {

using UIElements::Widgets;

ScoresUIE& ScoresBuilder::Build(Engine::SceneObject& _parent, Engine::Vector2 _anchor, Engine::Vector2 _position,
                                Engine::Vector2 _size, float _fontSize)
{
    Engine::SceneObject& object = Widgets::Box(_parent, "scoresUIE", _anchor, _position, _size);
    Engine::SceneObject& number = Widgets::Fill(object, "scoresText");
    // The animator comes first: the counter looks for its router as soon as it is enabled.
    auto& animator = object.AddComponent<Engine::Animator>(ScoresUIE::BuildController("scoresText"));
    auto& scores = object.AddComponent<ScoresUIE>();
    scores.SetScoresAnimator(&animator);
    Engine::Text& scoresText = Widgets::Label(number, "0", _fontSize, Widgets::Weight::BOLD);
    // Six digits and a sign still fit the box.
    scoresText.SetMinFontSize(_fontSize * 0.5f);
    scores.SetScoresText(&scoresText);

    const float tipHeight = 40.0f + _fontSize * 0.2f;
    // Wide enough for "Новый минимум!" clear of the pill's round ends.
    const float tipWidth = 360.0f + _fontSize;
    Engine::SceneObject& tip =
        Widgets::Box(object, "bestTipObj", {0.5f, 0.0f}, {0.0f, -tipHeight * 0.3f}, {tipWidth, tipHeight}, {0.5f, 1.0f});
    Widgets::Shape(tip, Colors::ColoredType::TASK_INDICATOR, tipHeight * 0.5f).SetRaycastTarget(false);
    Engine::SceneObject& caption = Widgets::Fill(tip, "Text");
    Engine::Text& tipText = Widgets::Caption(caption, ResLocaleKeys::GameScores_BestTip,
                                             std::max(Widgets::MIN_TEXT_SIZE, tipHeight * 0.5f), Widgets::Weight::BOLD, Widgets::Ink::OWN);
    tipText.SetColor(Widgets::AccentInk());
    tip.SetActive(false);
    scores.SetBestTipObj(&tip);
    scores.SetTipCaption(caption.GetComponent<Groundwork::LocalizationItem>());

    return scores;
}

} // namespace Numora::UIElements::Scores
