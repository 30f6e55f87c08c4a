// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sound/SoundCues.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/ui/quiz/QuizUIC.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/data/Constants.h"
#include "game/data/StatsData.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/access/Announcer.h"
#include "game/ui/quiz/LevelInfoUIE.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include <stdexcept>

namespace Numora::UIControllers::Quiz {

using Data::Constants;
using Managers::AnalyticsManager;
using Managers::GameInfo;

namespace {
constexpr int MAX_EXPRESSIONS_COUNT = 4;
}

void QuizUIC::PrepareInitGame() { InitGame(); }

void QuizUIC::StartInitGame() { StartGame(); }

bool QuizUIC::IsShowPopup() const { return resultPopup.IsSet() && resultPopup->IsActive(); }

const Data::LevelConfig& QuizUIC::CurrentLevelConfig() const
{
    if (!levelConfig) {
        throw std::logic_error("The quiz has no game yet: PrepareInitGame comes first");
    }
    return *levelConfig;
}

void QuizUIC::InitGame()
{
    SetDefaults();
    PrepareNextTask(true);
    SetInitDataToView();
}

void QuizUIC::SetDefaults()
{
    ResetMoves();
    segmentId = 0;
    taskCounter = 0;
    tierId = 0;
    RefillOperations();
    taskPanel->SetDefaults();
    pace = Data::ClockedPace(Data::PaceSetting::Load());
    taskPanel->SetPace(pace);
    levelConfig = std::make_unique<Data::LevelConfig>(Constants::Operations[0], Constants::Tiers[static_cast<std::size_t>(tierId)], 1);
    config.emplace(*levelConfig, true);
    quizData = &Deps().records.Stats(Data::StatsType::QUIZ, pace);
    quizData->SetScores(0);
}

void QuizUIC::RefillOperations() { levelOperations.assign(Constants::Operations.begin(), Constants::Operations.end()); }

void QuizUIC::PrepareNextTask(bool _isFirst)
{
    const int position = Engine::Random::RangeOf(0, static_cast<int>(levelOperations.size()));
    levelConfig->SetOperation(levelOperations[static_cast<std::size_t>(position)]);
    levelOperations.erase(levelOperations.begin() + position);
    using Clock = UIElements::TaskPanel::TaskPanelUIE::Clock;
    taskPanel->GenerateTask(*config, _isFirst ? Clock::TIMED_ASLEEP : Clock::TIMED);
    taskCounter += 1;
}

void QuizUIC::SetInitDataToView()
{
    levelInfoUIE->SetValue(segmentId, tierId, taskCounter - 1);
    scoresUIE->SetStatsData(*quizData);
}

void QuizUIC::SetChangedDataToView()
{
    levelInfoUIE->SetValue(segmentId, tierId, taskCounter - 1);
    scoresUIE->TriggerChanges();
}

void QuizUIC::StartGame()
{
    Deps().records.RegisterStartGame();
    taskPanel->StartTask();
}

void QuizUIC::OnTaskResultEvent(bool _result, float _remainingTime)
{
    NoteMove();
    if (!_result) {
        return;
    }
    const int points = Deps().scorer.ScoresByTime(levelConfig->ExpressionsCount(), tierId, taskPanel->Task().Time(),
                                                  _remainingTime);
    quizData->SetScores(quizData->Scores() + points);
    taskPanel->ShowAddedScores(points);
    GoToNewTask();
    taskPanel->StartTask();
}

void QuizUIC::GoToNewTask()
{
    if (levelOperations.empty()) {
        IncrementLevel();
    }
    PrepareNextTask(false);
    SetChangedDataToView();
}

void QuizUIC::IncrementLevel()
{
    tierId += 1;
    Sound::SoundCues::Play(Sound::SoundCues::LEVEL_UP);
    Access::Announcer::LevelUp();
    if (tierId == static_cast<int>(Constants::Tiers.size())) {
        tierId = 0;
        segmentId += 1;
        // The record's best level is a normal-pace one, as its best score is.
        if (pace == Data::Pace::NORMAL) {
            Deps().records.SetBestQuizLevel(segmentId);
        }
        if (levelConfig->ExpressionsCount() < MAX_EXPRESSIONS_COUNT) {
            levelConfig->SetExpressionsCount(levelConfig->ExpressionsCount() + 1);
        }
    }
    levelConfig->SetTier(Constants::Tiers[static_cast<std::size_t>(tierId)]);
    taskCounter = 0;
    RefillOperations();
}

void QuizUIC::OnTaskNextEvent()
{
    SendNext();
    ShowResult();
}

void QuizUIC::BackEvent(bool _isSystem)
{
    if (IsShowPopup()) {
        resultPopup->OnBackPressed();
        return;
    }
    SendBack(_isSystem);
    ShowResult();
}

void QuizUIC::ShowResult()
{
    SendLevelEvent(AnalyticsEvents::QZ_EV_RESULT);
    taskPanel->StopTask();
    resultPopup->SetPace(pace);
    resultPopup->Show(segmentId, *quizData);
    Access::Announcer::Result(quizData->Scores());
}

void QuizUIC::OnResultPopupEvent(ResultPopup::Result _result)
{
    switch (_result) {
    case ResultPopup::Result::RESTART:
        InitGame();
        StartGame();
        break;
    case ResultPopup::Result::END: EndGame(); break;
    case ResultPopup::Result::REVIVE: Revive(); break;
    }
}

void QuizUIC::Revive()
{
    SendLevelEvent(AnalyticsEvents::QZ_EV_REVIVE);
    // The failed task's operation, tier and count again, in a new task.
    taskPanel->GenerateTask(*config, UIElements::TaskPanel::TaskPanelUIE::Clock::TIMED_ASLEEP);
    taskPanel->StartTask();
}

void QuizUIC::EndGame()
{
    SendSilentBackIfNoMove();
    onCloseEvent.Invoke();
}

void QuizUIC::SendLevelEvent(const char* _eventName)
{
    Managers::AnalyticsParams params;
    params.Set("Level", static_cast<std::int32_t>(segmentId + 1));
    params.Set("Result", static_cast<std::int32_t>(quizData->Scores()));
    Deps().analytics.Send(_eventName, params);
}

} // namespace Numora::UIControllers::Quiz
