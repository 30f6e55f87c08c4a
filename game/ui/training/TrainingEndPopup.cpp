// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingEndPopup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/managers/AnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Numora::UIControllers::Training {

void TrainingEndPopup::SetParts(const Parts& _parts)
{
    if (_parts.right == nullptr || _parts.mastered == nullptr || _parts.due == nullptr || _parts.stage == nullptr ||
        _parts.streak == nullptr || _parts.barFill == nullptr) {
        throw std::invalid_argument("TrainingEndPopup needs all of its lines and its stage bar");
    }
    right.Set(_parts.right);
    mastered.Set(_parts.mastered);
    due.Set(_parts.due);
    stage.Set(_parts.stage);
    streak.Set(_parts.streak);
    barFill.Set(_parts.barFill);
}

void TrainingEndPopup::Show(const TrainingSummary& _summary, std::string (*_text)(const std::string& _key))
{
    right->SetContent(std::to_string(_summary.right) + "/" + std::to_string(_summary.asked));
    std::string masteredLine = _text(ResLocaleKeys::Training_Mastered) + ": " + std::to_string(_summary.mastered);
    if (_summary.masteredGain != 0) {
        masteredLine += " (" + std::string(_summary.masteredGain > 0 ? "+" : "") +
                        std::to_string(_summary.masteredGain) + ")";
    }
    mastered->SetContent(masteredLine);
    due->SetContent(_text(ResLocaleKeys::Training_DueTomorrow) + ": " + std::to_string(_summary.dueTomorrow));
    const double share = std::clamp(_summary.stageProgress, 0.0, 1.0);
    // The share in figures as well as in the bar: it reads without telling colours apart.
    const std::string percent = std::to_string(static_cast<int>(std::floor(share * 100.0))) + " %";
    if (_summary.placed) {
        stage->SetContent(_text(ResLocaleKeys::Training_Placed) + " " + std::to_string(_summary.stage) + ": " + percent);
    } else if (_summary.setLabel.empty()) {
        stage->SetContent(_text(ResLocaleKeys::Training_Stage) + " " + std::to_string(_summary.stage) + ": " + percent);
    } else {
        // A chosen set: the bar is that set's, so the line names it instead of the stage.
        stage->SetContent(_text(ResLocaleKeys::Training_Set) + " " + _summary.setLabel + ": " + percent);
    }
    barFill->SetAnchorMax({static_cast<float>(share), 1.0f});
    streak->SetContent(_text(ResLocaleKeys::Training_Streak) + ": " + std::to_string(_summary.streakDays));
    Show();
}

void TrainingEndPopup::OnAgainPressed() { Choose(AnalyticsEvents::TRN_RS_B_AGAIN, Result::AGAIN); }

void TrainingEndPopup::OnEndPressed() { Choose(AnalyticsEvents::TRN_RS_B_END, Result::END); }

void TrainingEndPopup::OnSetsPressed()
{
    if (!TakesInput()) {
        return;
    }
    Managers::AnalyticsManager::SendEvent(AnalyticsEvents::TRN_RS_B_SETS);
    resultEvent.Invoke(Result::SETS);
}

void TrainingEndPopup::OnBackPressed()
{
    // Already closing with a choice: the back press is spent on the popup.
    if (!TakesInput()) {
        return;
    }
    Choose(AnalyticsEvents::TRN_RS_B_SYS_BACK, Result::END);
}

void TrainingEndPopup::Choose(const char* _event, Result _result)
{
    Managers::AnalyticsManager::SendEvent(_event);
    Hide();
    resultEvent.Invoke(_result);
}

} // namespace Numora::UIControllers::Training
