// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/mainmenu/ScoresInfoUIC.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/managers/GameInfo.h"
#include "game/ui/mainmenu/ScoresAnimEvRouter.h"

#include <cstdlib>
#include <stdexcept>

namespace Numora::UIControllers::MainMenu {

// Shows one best score at a time and steps through the player's statistics as the carousel
// animator cycles. Enabling hooks OnAnimHide to the animator's router and shows the first entry;
// each callback then advances dataIndex and rewrites both texts. The map built here gives every
// statistics type it lists a caption key, and RefreshInfo looks captions up with at(), so a type
// absent from it throws.
ScoresInfoUIC::ScoresInfoUIC()
    : statsLocs{{Data::StatsType::QUIZ, ResLocaleKeys::Mode_Quiz},
                {Data::StatsType::PRACTICE, ResLocaleKeys::Mode_Practice},
                {Data::StatsType::PRACTICE_ANTIRECORD, ResLocaleKeys::Stats_PracticeAnti},
                {Data::StatsType::MARATHON, ResLocaleKeys::Mode_Marathon}}
{
}

void ScoresInfoUIC::SetParts(Engine::Animator& _scoresAnimator, Engine::Text& _scoresText, Engine::Text& _tipText)
{
    scoresAnimator.Set(&_scoresAnimator);
    scoresText.Set(&_scoresText);
    tipText.Set(&_tipText);
}

void ScoresInfoUIC::OnEnable()
{
    UIController::OnEnable();
    auto* router = scoresAnimator->GetBehaviour<ScoresAnimEvRouter>();
    if (router == nullptr) {
        throw std::logic_error("The carousel animator has no ScoresAnimEvRouter on its hidden state");
    }
    // Set on each enable, replacing the earlier callback; it captures this, so the router must not
    // call it after this object is gone.
    router->HideStateAction = [this] { OnAnimHide(); };
    dataIndex = 0;
    RefreshInfo();
}

void ScoresInfoUIC::RefreshInfo()
{
    const auto stats = Managers::GameInfo::StatsDataRead();
    // Only one entry can be skipped, so this ends with the four entries of a record.
    while (stats[static_cast<std::size_t>(dataIndex)].StatsType() == Data::StatsType::PRACTICE_ANTIRECORD &&
           stats[static_cast<std::size_t>(dataIndex)].BestScores() == 0) {
        // Goes through IncrementIndex for its wrap: an empty anti-record in the last place leads
        // back to entry 0 instead of past the end.
        IncrementIndex();
    }
    const Data::StatsData& entry = stats[static_cast<std::size_t>(dataIndex)];
    // A score of 0 shows as the dashes, while a negative one is printed with its sign.
    scoresText->SetContent(std::abs(entry.BestScores()) == 0 ? ZERO_STR : std::to_string(entry.BestScores()));
    tipText->SetContent(Groundwork::Managers::Localization::String(statsLocs.at(entry.StatsType())));
}

void ScoresInfoUIC::IncrementIndex()
{
    // With four entries, index 3 becomes 4 and wraps to 0.
    ++dataIndex;
    if (dataIndex >= static_cast<int>(Managers::GameInfo::StatsDataRead().size())) {
        dataIndex = 0;
    }
}

void ScoresInfoUIC::OnAnimHide()
{
    IncrementIndex();
    RefreshInfo();
}

} // namespace Numora::UIControllers::MainMenu
