// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/side/WideSidesUIC.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationItem.h"
#include "game/colors/IColorTuner.h"
#include "game/data/StatsData.h"
#include "game/history/HistoryRecorder.h"
#include "game/history/TaskHistory.h"
#include "game/managers/GameInfo.h"
#include "game/ui/progress/FactMapUIE.h"
#include "game/ui/side/AnswerStripUIE.h"
#include "game/ui/side/ProgressSummaryUIE.h"
#include "game/ui/side/SideKeypadUIE.h"
#include "game/ui/taskpanel/KeyShortcut.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/taskpanel/TypedAnswerUIE.h"

#include <string>

namespace Numora::UIElements::Side {

using TaskPanel::TaskPanelUIE;

namespace {

// Decides what stands beside the column: nothing in a narrow window, the summary and the fact map
// when no task panel is active, the answer strip with a keypad or a key legend during a game.
// OnLateFrame drives it by comparing screen size, theme and active panel with what it last
// applied. Between frames the history events feed the strip and mark the score dirty, so several
// answers cost one redraw. The parts are built at the first wide layout, and OnLateFrame stops
// early until they exist.
History::TaskHistory* HistoryOf(const TaskPanelUIE& _panel) { return _panel.Object().GetComponent<History::TaskHistory>(); }

// The record whose best the player plays against; Training keeps none.
std::optional<Data::StatsType> StatsOf(Data::GameMode _mode)
{
    switch (_mode) {
    case Data::GameMode::QUIZ: return Data::StatsType::QUIZ;
    case Data::GameMode::PRACTICE: return Data::StatsType::PRACTICE;
    case Data::GameMode::MARATHON: return Data::StatsType::MARATHON;
    case Data::GameMode::TRAINING: break;
    }
    return std::nullopt;
}

} // namespace

void WideSidesUIC::SetPanels(std::vector<TaskPanelUIE*> _panels)
{
    panels = std::move(_panels);
    for (TaskPanelUIE* panel : panels) {
        History::TaskHistory* history = HistoryOf(*panel);
        if (history == nullptr) {
            continue;
        }
        // The strip holds the answers of the last game played, wide or not, so that
        // widening the window mid-game shows the answers so far.
        history->GetAnswerEvent().Bind("AnswerStripUIE.Add", [this, panel](History::Outcome _outcome, std::int64_t _ms) {
            // The strip shows one game at a time, so an answer from another panel clears it first.
            if (panel != stripPanel) {
                strip->Clear();
                stripPanel = panel;
            }
            strip->Add(_outcome, _ms);
            scoreDirty = true;
        });
        // A game that starts (over) starts the strip anew.
        history->GetResetEvent().Bind("AnswerStripUIE.Clear", [this, panel] {
            strip->Clear();
            stripPanel = panel;
            // Makes the next RefreshScore read the best once more; after that the number stands
            // still, even if this game raises the record.
            bestRead = false;
            scoreDirty = true;
        });
    }
}

void WideSidesUIC::OnLateFrame()
{
    const Engine::Vector2 screen = Engine::Runtime::Current().GetApplication().ScreenSize();
    if (screen != laidOutScreen) {
        laidOutScreen = screen;
        const bool nowWide = Engine::ScreenColumns::Of(Engine::Canvas::DEFAULT_REFERENCE_SIZE, screen).wide;
        if (nowWide != wide) {
            wide = nowWide;
            // Built once and then kept: a window that turns narrow hides the sides, and one that
            // widens again shows the same objects.
            if (wide && !parts) {
                Build();
            }
            left->SetActive(wide);
            right->SetActive(wide);
            PlaceKeypads();
            // The steps below don't run while the window is narrow, so the content is chosen anew
            // even if the same panel is still on screen.
            contentChosen = false;
        }
    }
    if (!wide || !parts) {
        return;
    }
    const Colors::ColorThemeType theme = Managers::GameInfo::ColorThemeType();
    if (appliedTheme != theme && themes) {
        if (const Colors::ColorsTheme* profile = (*themes)[theme]) {
            Colors::ApplyProfileToTree(Object(), *profile);
        }
        // Noted even when the theme has no profile, so the lookup isn't repeated each frame.
        appliedTheme = theme;
    }
    TaskPanelUIE* panel = PanelOnScreen();
    if (!contentChosen || panel != shown) {
        ShowContentFor(panel);
    }
    if (shown != nullptr) {
        // Read each frame, so a change of the input kind during a game swaps the keypad and the
        // legend.
        const bool typing = shown->Input() == Data::AnswerInput::TYPING;
        parts->keypadPanel->SetActive(typing);
        parts->legend->SetActive(!typing);
        if (scoreDirty) {
            RefreshScore();
        }
    }
}

void WideSidesUIC::Build()
{
    parts = builder();
    // Gives the new captions their text from their locale keys, inactive ones included.
    for (auto* item : Object().GetComponentsInChildren<Groundwork::LocalizationItem>(true)) {
        item->SetValue(Groundwork::Managers::Localization::String(item->TextKey()));
    }
    // Forgetting the applied theme makes OnLateFrame colour the new parts later in the same frame.
    appliedTheme.reset();
}

void WideSidesUIC::PlaceKeypads()
{
    // Wide: the keys are the side's and the column keeps only the field; the keyboard
    // edits the field while the side's OK would take a tap.
    const bool onSide = wide && parts.has_value();
    if (onSide == keypadsOnSide) {
        return;
    }
    keypadsOnSide = onSide;
    for (TaskPanelUIE* panel : panels) {
        auto* typed = panel->Object().GetComponentInChildren<TaskPanel::TypedAnswerUIE>(true);
        if (typed == nullptr) {
            continue;
        }
        Engine::SceneObject& field = typed->Object();
        for (std::size_t i = 0; i < field.ChildCount(); ++i) {
            Engine::SceneObject& child = field.Child(i);
            // The keys are known by this name prefix among the field's direct children, so the
            // children to be left alone must not start with it.
            if (child.Name().starts_with("Key")) {
                child.SetActive(!onSide);
            }
        }
        // onSide is true only when the parts exist, so the keypad can be used here. All fields get
        // the same shortcut, and null in a narrow window.
        typed->SetPlacedOkShortcut(onSide ? parts->keypad->OkShortcut() : nullptr);
    }
}

void WideSidesUIC::ShowContentFor(TaskPanelUIE* _panel)
{
    contentChosen = true;
    shown = _panel;
    const bool inGame = shown != nullptr;
    parts->menuLeft->SetActive(!inGame);
    parts->menuRight->SetActive(!inGame);
    parts->gameLeft->SetActive(inGame);
    parts->legend->SetActive(inGame);
    // Off until OnLateFrame has read the input kind, which it does right after this call.
    parts->keypadPanel->SetActive(false);
    // With no game the target is null, which also leaves the side's keys blocked.
    parts->keypad->SetTarget(shown);
    if (inGame) {
        RefreshScore();
    } else {
        RefreshMenu();
    }
}

// Runs when the menu's content is chosen, so the figures are those of that moment and don't follow
// later changes.
void WideSidesUIC::RefreshMenu()
{
    History::HistoryRecorder* recorder = History::HistoryRecorder::Current();
    if (recorder != nullptr) {
        parts->summary->Show(recorder->Report());
        parts->factMap->Show(recorder->Facts(), recorder->Now());
    } else {
        parts->summary->Show(History::ProgressReport{});
        parts->factMap->Show(History::FactReport{}, 0);
    }
}

namespace {

// Gives null for no panel, for a panel without a history and for Training, which has no record
// type.
const Data::StatsData* StatsOf(const TaskPanelUIE* _panel)
{
    const History::TaskHistory* history = _panel != nullptr ? HistoryOf(*_panel) : nullptr;
    const auto type = history != nullptr ? StatsOf(history->Mode()) : std::nullopt;
    return type ? Managers::GameInfo::GetStatsData(*type) : nullptr;
}

} // namespace

void WideSidesUIC::ReadBestToBeat()
{
    // Falls back on the active panel when no content has been chosen yet.
    const TaskPanelUIE* panel = shown != nullptr ? shown : PanelOnScreen();
    const Data::StatsData* stats = StatsOf(panel);
    bestToBeat = stats != nullptr ? std::optional<std::int32_t>(stats->BestScores()) : std::nullopt;
    bestRead = true;
}

void WideSidesUIC::RefreshScore()
{
    scoreDirty = false;
    if (!bestRead) {
        ReadBestToBeat();
    }
    const Data::StatsData* stats = StatsOf(shown);
    // Stays unset without stats, and ShowScore then hides the line.
    std::optional<std::int32_t> score;
    if (stats != nullptr) {
        score = stats->Scores();
        // A Practice total below zero is kept on the anti-record, as the column shows it.
        const Data::StatsData* low = Managers::GameInfo::GetStatsData(Data::StatsType::PRACTICE_ANTIRECORD);
        // If the Practice score is 0 and the anti-record holds -12, the strip shows -12; if both
        // are 0 it shows 0.
        if (stats->StatsType() == Data::StatsType::PRACTICE && *score == 0 && low != nullptr) {
            score = low->Scores();
        }
    }
    strip->ShowScore(score, bestToBeat);
}

// The first active panel in list order counts, and null means the menu.
TaskPanelUIE* WideSidesUIC::PanelOnScreen() const
{
    for (TaskPanelUIE* panel : panels) {
        if (panel->Object().IsActiveInHierarchy()) {
            return panel;
        }
    }
    return nullptr;
}

} // namespace Numora::UIElements::Side
