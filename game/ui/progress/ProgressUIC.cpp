// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/ProgressUIC.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/data/LevelConfig.h"
#include "game/history/HistoryRecorder.h"
#include "game/ui/progress/FactMapUIE.h"
#include "game/ui/training/TrainingFocus.h"
#include "game/managers/GameInfo.h"
#include "game/ui/practice/SettingsUIE.h"
#include "game/ui/progress/CardPages.h"
#include "game/ui/progress/ChartGraphic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Numora::UIControllers::Progress {

namespace {

using Groundwork::Managers::Localization;
using History::KindStats;

std::string Tr(const char* _key) { return Localization::String(_key); }

std::string SignOf(const std::string& _operation)
{
    return Practice::SettingsUIE::OperationSign(Data::OperationFromName(_operation).value_or(Data::Operation::ADDITION));
}

int TierIndex(const std::string& _tier)
{
    return static_cast<int>(Data::TierFromName(_tier).value_or(Data::ExpressionTier::EASY));
}

std::string LevelOf(const std::string& _tier) { return Tr(ResLocaleKeys::Practice_LevelInfo) + std::to_string(TierIndex(_tier) + 1); }

std::string Seconds(double _ms)
{
    return Engine::Culture::Current().FormatNumber(_ms / 1000.0, "0.0") + " " + Tr(ResLocaleKeys::Progress_Seconds);
}

std::string Percent(const KindStats& _kind)
{
    return Engine::Culture::Current().FormatInt(std::llround(_kind.Accuracy() * 100.0)) + "%";
}

UIElements::Progress::ChartGraphic& ChartOn(Engine::SceneObject& _object)
{
    auto* chart = _object.GetComponent<UIElements::Progress::ChartGraphic>();
    if (chart == nullptr) {
        throw std::logic_error("'" + _object.Path() + "' needs a ChartGraphic");
    }
    return *chart;
}

} // namespace

void ProgressUIC::SetParts(const Parts& _parts)
{
    content.Set(_parts.content);
    pages.Set(_parts.pages);
    emptyState.Set(_parts.emptyState);
    notice.Set(_parts.notice);
    for (std::size_t i = 0; i < _parts.rows.size(); ++i) {
        rowLabels[i].Set(_parts.rows[i].labels[0]);
        rowLabels[KINDS + i].Set(_parts.rows[i].labels[1]);
        for (std::size_t c = 0; c < CELLS; ++c) {
            rowCells[i * CELLS + c].Set(_parts.rows[i].cells[c]);
        }
    }
    dailyChart.Set(_parts.dailyChart);
    dailyMax.Set(_parts.dailyMax);
    medianChart.Set(_parts.medianChart);
    for (std::size_t i = 0; i < _parts.medianValues.size(); ++i) {
        medianValues[i].Set(_parts.medianValues[i]);
    }
    adviceText.Set(_parts.advice);
    practiseButton.Set(_parts.practiseButton);
}

void ProgressUIC::Show()
{
    History::HistoryRecorder* recorder = History::HistoryRecorder::Current();
    if (recorder != nullptr) {
        report = recorder->Report();
    } else {
        // No history at all (a scene without a front end): nothing to show.
        report = History::ProgressReport{};
    }
    Fill(*report, recorder != nullptr && recorder->IsRecording());
    pages->ShowPage(0);
    SetActive(true);
}

void ProgressUIC::Hide() { SetActive(false); }

void ProgressUIC::OnBackPressed()
{
    if (factMap.IsSet() && factMap->IsShown()) {
        factMap->Hide();
        content->SetActive(report && !report->IsEmpty());
        return;
    }
    Hide();
}

void ProgressUIC::OnFactMapPressed()
{
    // The map covers the screen: what lies below is not drawn meanwhile.
    content->SetActive(false);
    History::HistoryRecorder* recorder = History::HistoryRecorder::Current();
    if (recorder != nullptr) {
        factMap->Show(recorder->Facts(), recorder->Now());
    } else {
        factMap->Show(History::FactReport{}, 0);
    }
}

void ProgressUIC::OnPractisePressed()
{
    if (!report || !report->weakest) {
        return;
    }
    const History::Advice& advice = *report->weakest;
    Data::LevelConfig& practice = Managers::GameInfo::PracticeConfig();
    practice.SetOperation(Data::OperationFromName(advice.kind.operation).value_or(practice.Operation()));
    practice.SetTier(Data::TierFromName(advice.kind.tier).value_or(practice.Tier()));
    practice.SetExpressionsCount(advice.operationCount);
    Hide();
    practiseEvent.Invoke();
}

void ProgressUIC::OnTrainGroup(const Learning::FactSet& _group)
{
    Training::TrainingFocus::OfGame().Choose(_group);
    if (factMap.IsSet()) {
        factMap->Hide();
    }
    content->SetActive(report && !report->IsEmpty());
    Hide();
    trainEvent.Invoke();
}

void ProgressUIC::OnNextPagePressed() { pages->ShowNext(); }

void ProgressUIC::OnPreviousPagePressed() { pages->ShowPrevious(); }

void ProgressUIC::Fill(const History::ProgressReport& _report, bool _isRecording)
{
    const bool empty = _report.IsEmpty();
    content->SetActive(!empty);
    emptyState->SetActive(empty);
    notice->Object().SetActive(!_isRecording);
    notice->SetContent(_isRecording ? "" : Tr(ResLocaleKeys::Progress_Off));
    if (empty) {
        return;
    }
    FillTable(_report);
    FillCharts(_report);
    FillAdvice(_report);
}

void ProgressUIC::FillTable(const History::ProgressReport& _report)
{
    // The week's three cells of a row start at 0, all time's at 3.
    auto cells = [this](const KindStats& _kind, std::size_t _first) {
        const bool none = _kind.answers == 0;
        rowCells[_first]->SetContent(none ? "–" : Engine::Culture::Current().FormatInt(_kind.answers));
        rowCells[_first + 1]->SetContent(none ? "–" : Percent(_kind));
        rowCells[_first + 2]->SetContent(none || !_kind.medianMs ? "–" : Seconds(*_kind.medianMs));
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(KINDS) && i < _report.allTime.size(); ++i) {
        const KindStats& all = _report.allTime[i];
        const std::string label = SignOf(all.operation) + "  " + LevelOf(all.tier);
        rowLabels[i]->SetContent(label);
        rowLabels[KINDS + i]->SetContent(label);
        cells(_report.week[i], i * CELLS);
        cells(all, i * CELLS + 3);
    }
}

void ProgressUIC::FillCharts(const History::ProgressReport& _report)
{
    std::int64_t most = 0;
    for (const History::DayStats& day : _report.days) {
        most = std::max(most, day.answers);
    }
    std::vector<float> bars;
    std::vector<std::optional<float>> accuracy;
    for (const History::DayStats& day : _report.days) {
        bars.push_back(most > 0 ? static_cast<float>(day.answers) / static_cast<float>(most) : 0.0f);
        accuracy.push_back(day.answers > 0 ? std::optional<float>(static_cast<float>(day.correct) /
                                                                  static_cast<float>(day.answers))
                                           : std::nullopt);
    }
    auto& daily = ChartOn(*dailyChart);
    daily.SetBars(std::move(bars));
    daily.SetLine(std::move(accuracy));
    dailyMax->SetContent(Engine::Culture::Current().FormatInt(most));

    double slowest = 0.0;
    for (const KindStats& kind : _report.allTime) {
        slowest = std::max(slowest, kind.medianMs.value_or(0.0));
    }
    std::vector<float> medians;
    for (std::size_t i = 0; i < _report.allTime.size(); ++i) {
        const KindStats& kind = _report.allTime[i];
        medians.push_back(slowest > 0.0 && kind.medianMs ? static_cast<float>(*kind.medianMs / slowest) : 0.0f);
        if (i < medianValues.size()) {
            medianValues[i]->SetContent(kind.medianMs ? Engine::Culture::Current().FormatNumber(*kind.medianMs / 1000.0, "0.0")
                                                      : "");
        }
    }
    ChartOn(*medianChart).SetBars(std::move(medians));
}

void ProgressUIC::FillAdvice(const History::ProgressReport& _report)
{
    practiseButton->SetActive(_report.weakest.has_value());
    if (!_report.weakest) {
        adviceText->SetContent(Tr(ResLocaleKeys::Progress_NoAdvice));
        return;
    }
    const History::Advice& advice = *_report.weakest;
    const KindStats& kind = advice.kind;
    adviceText->SetContent(SignOf(kind.operation) + "  " + LevelOf(kind.tier) + "  " +
                           Practice::SettingsUIE::CountCaption(advice.operationCount) + "\n" + Percent(kind) + " " +
                           Tr(ResLocaleKeys::Progress_Right) + " (" + Engine::Culture::Current().FormatInt(kind.correct) +
                           " " + Tr(ResLocaleKeys::Progress_Of) + " " + Engine::Culture::Current().FormatInt(kind.answers) +
                           ") · " + Seconds(kind.medianMs.value_or(0.0)));
}

} // namespace Numora::UIControllers::Progress
