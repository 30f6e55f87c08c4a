// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingUIC.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/learning/FactCredit.h"
#include "game/ui/training/FactTask.h"
#include "game/ui/training/TrainingHistory.h"
#include "game/ui/training/TrainingPlacement.h"
#include "game/ui/training/TrainingSetPicker.h"

#include <cmath>
#include <stdexcept>

namespace Numora::UIControllers::Training {

namespace {

using Learning::TrainingPath;

// Runs a training session from its first task to the end card. PrepareGame loads the learner
// model, chooses what to train and sets up a placement or a plan; a two-operation stage takes its
// tasks from the generator instead. ShowNextTask then puts up a task and OnTaskResultEvent teaches
// the model its outcome, until IsOver leads to Finish, which fills the summary and opens the end
// card. From there the player starts again, opens the set picker or leaves. The fields fact,
// taskFacts and countdown describe the task on screen, and the handling of its result depends on
// them.
bool IsMastered(const Learning::LearnerModel& _model, const Learning::Fact& _fact, Learning::Millis _at)
{
    return _model.Predict(_fact, _at, TrainingPath::FLUENT_SECONDS, Learning::InputKind::TYPED) >=
           TrainingPath::PASS_RECALL;
}

constexpr Learning::Millis DAY_MS = 24LL * 60 * 60 * 1000;

} // namespace

// The history's time is read once, at the start, and the unscaled seconds since then are added to
// it: 2.5 s later this is startedAt + 2500.
Learning::Millis TrainingUIC::Now() const
{
    return startedAt + static_cast<Learning::Millis>(std::llround((Engine::Time::Unscaled() - startedClock) * 1000.0));
}

// Nothing is stored as mastered: each known fact is predicted afresh for the time given, so the
// count can change with time alone.
int TrainingUIC::MasteredCount(Learning::Millis _at) const
{
    int count = 0;
    for (const auto& [known, state] : model->Facts()) {
        count += IsMastered(*model, known, _at) ? 1 : 0;
    }
    return count;
}

void TrainingUIC::PrepareGame()
{
    if (history == nullptr) {
        throw std::logic_error("TrainingUIC has no history to train from");
    }
    ResetMoves();
    taskPanel->SetDefaults();
    plan.reset();
    placement.reset();
    fact.reset();
    asked = 0;
    // These two are read together, because Now() adds the time passed on the one to the other.
    startedAt = history->Now();
    startedClock = Engine::Time::Unscaled();
    model.emplace(history->Model());
    const Engine::PreferenceStore& prefs = Engine::PreferenceStore::Instance();
    progress.emplace(TrainingPlacement::ProgressOf(*model, startedAt, prefs));
    // Called outside the condition below, so it runs even when a chosen set rules a placement out.
    const bool placementAsked = focus->TakePlacement();
    const TrainingPath& path = TrainingPath::Standard();
    if (!focus->Current() && (placementAsked || !TrainingPlacement::IsDone(prefs)) &&
        progress->CurrentStage() < path.StageCount()) {
        // The checks come first; the plan is made for the stage they place the player on.
        placement.emplace(path, progress->CurrentStage(), Engine::Runtime::Current().GetRandom());
        // No plan is made yet. EndPlacement chooses again for the stage found and plans the tasks
        // that are left.
        ChooseTrained();
    } else {
        ChooseTrained();
        MakePlan(SESSION_TASKS, startedAt);
    }
    // Taken before the first answer, so that Finish can work out the session's gain.
    masteredAtStart = MasteredCount(startedAt);
    rightAnswers = Data::StatsData();
    // Beyond reach: Training has no best, so the counter never calls a session one.
    rightAnswers.SetBestScores(SESSION_TASKS + 1);
    scoresUIE->SetStatsData(rightAnswers);
    ShowNextTask();
}

void TrainingUIC::ChooseTrained()
{
    const TrainingPath& path = TrainingPath::Standard();
    // Past the last stage every fact of the path is a review.
    stageIndex = std::min(progress->CurrentStage(), path.StageCount() - 1);
    // Cleared first, since each branch below sets only its own fields and values of the last
    // session would stay. Finish tells a chosen set from the path by this label.
    trainedLabel.clear();
    reviewFacts.clear();
    twoOperations = false;
    if (const auto& chosen = focus->Current()) {
        // A set of its own: only its facts, the seen ones as reviews, the others as new.
        trained = {.code = chosen->set.Format(), .set = chosen->set, .facts = chosen->set.Facts()};
        trainedLabel = focus->Label(Deps().text);
    } else {
        trained = path.StageAt(stageIndex);
        reviewFacts = progress->ReviewFacts();
        twoOperations = trained.operations == 2;
    }
}

void TrainingUIC::MakePlan(int _tasks, Learning::Millis _now)
{
    if (twoOperations) {
        // The generators make these tasks; the session counts them itself.
        plan.reset();
        return;
    }
    Learning::SessionPlan::Config config;
    config.tasks = _tasks;
    // A session is its twenty tasks: once nothing is due, the weakest facts fill it.
    config.stopWhenNothingLeft = false;
    plan.emplace(*model, trained.facts, reviewFacts, _now, Engine::Runtime::Current().GetRandom(), config);
}

// A finished placement stays in its field, so that Finish can still report it; having one is
// therefore not enough here.
bool TrainingUIC::InPlacement() const { return placement && !placement->IsDone(); }

// The order matters: the placed stage is recorded first, ProgressOf then reads the preferences,
// and ChooseTrained reads the progress. With 20 session tasks and 6 checks asked, the plan gets 14
// tasks.
void TrainingUIC::EndPlacement(bool _thenTrain)
{
    const Learning::Millis at = Now();
    Engine::PreferenceStore& prefs = Engine::PreferenceStore::Instance();
    TrainingPlacement::Record(prefs, placement->PlacedStage());
    progress.emplace(TrainingPlacement::ProgressOf(*model, at, prefs));
    ChooseTrained();
    if (_thenTrain && asked < SESSION_TASKS) {
        MakePlan(SESSION_TASKS - asked, at);
    }
}

void TrainingUIC::StartGame() { taskPanel->StartTask(); }

void TrainingUIC::BackEvent(bool _isSystem)
{
    // The picker opens from the end card, so it gets the back press first, then the end card, and
    // only without either does the press end the session.
    if (picker.IsSet() && picker->IsActive()) {
        picker->OnBackPressed();
        return;
    }
    if (IsClosing()) {
        endPopup->OnBackPressed();
        return;
    }
    SendBack(_isSystem);
    EndGame();
}

bool TrainingUIC::IsClosing() const { return endPopup->IsActive(); }

bool TrainingUIC::IsOver() const
{
    // Asked only after an answer or a press on Next, so the time limit does not cut off a task
    // that is running.
    if (Engine::Time::Unscaled() - startedClock >= SESSION_SECONDS) {
        return true;
    }
    if (InPlacement() || twoOperations) {
        return asked >= SESSION_TASKS;
    }
    // Having no plan counts as over, as when the checks have used up all the session's tasks.
    return !plan || plan->IsFinished();
}

void TrainingUIC::ShowNextTask()
{
    // The placement is tested first, because ChooseTrained may already have set twoOperations
    // while the checks are still running.
    if (!InPlacement() && twoOperations) {
        const FactTask task = FactTask::TwoOperations(asked, generator);
        taskFacts = task.Facts();
        // Here fact only marks that a task is open; the credit for the answer goes through
        // taskFacts.
        fact = taskFacts.empty() ? std::optional<Learning::Fact>() : taskFacts.front();
        countdown = task.task.Time();
        taskPanel->ShowTask(task.task, task.levelConfig, UIElements::TaskPanel::TaskPanelUIE::Clock::TIMED);
        return;
    }
    if (InPlacement()) {
        fact = placement->Question();
        countdown = PLACEMENT_SECONDS;
    } else {
        fact = plan->Next();
        countdown = plan->CountdownSeconds(*fact);
    }
    taskFacts = {*fact};
    const FactTask task = FactTask::Of(*fact, static_cast<float>(countdown), generator);
    taskPanel->ShowTask(task.task, task.levelConfig, UIElements::TaskPanel::TaskPanelUIE::Clock::TIMED);
}

void TrainingUIC::OnTaskResultEvent(bool _result, float _remainingTime)
{
    // Finish and EndGame empty fact, so a result that arrives after them teaches the model
    // nothing.
    if (!fact || (!plan && !InPlacement() && !twoOperations)) {
        return;
    }
    NoteMove();
    const Learning::Millis at = Now();
    // The time the answer took, read off the countdown (a time-out took all of it).
    const double seconds = std::max(0.0, countdown - static_cast<double>(std::max(0.0f, _remainingTime)));
    // Each fact of the task as the history credits it: a task of one fact is one answer.
    for (const Learning::FactAnswer& credited :
         Learning::CreditFacts({.facts = taskFacts, .at = at, .right = _result, .seconds = seconds,
                                .limitSeconds = countdown, .input = Learning::InputKind::CHOSEN})) {
        // Answers to the checks are learned too, so EndPlacement works out the progress from a
        // model that has them.
        model->Learn(credited);
    }
    // Counted before the placement is handled, as EndPlacement subtracts it from the session's
    // tasks.
    ++asked;
    if (InPlacement()) {
        placement->Record(_result, seconds);
        if (placement->IsDone()) {
            // The plan made here does not hear of this answer, which belonged to the checks; its
            // first one is the next.
            EndPlacement(true);
        }
    } else if (plan) {
        // (Two-operation tasks have no plan: the generators choose them.)
        plan->Answered(_result, at);
    }
    if (_result) {
        rightAnswers.SetScores(rightAnswers.Scores() + 1);
        scoresUIE->SetStatsData(rightAnswers);
        taskPanel->ShowAddedScores(1);
        if (IsOver()) {
            Finish();
            return;
        }
        ShowNextTask();
        taskPanel->StartTask();
    }
    // After a wrong answer the panel shows the right one and its Next button by itself.
}

void TrainingUIC::OnTaskNextEvent()
{
    SendNext();
    if (IsOver()) {
        Finish();
        return;
    }
    ShowNextTask();
    taskPanel->StartTask();
}

void TrainingUIC::Finish()
{
    taskPanel->StopTask();
    fact.reset();
    if (InPlacement()) {
        // The session ran out during the checks: the player is placed on the stage checked.
        EndPlacement(false);
    }
    const Learning::Millis at = Now();
    summary = TrainingSummary{};
    if (!trainedLabel.empty()) {
        summary.setLabel = trainedLabel;
        summary.setCode = trained.code;
    }
    summary.asked = asked;
    summary.placed = placement.has_value();
    summary.right = rightAnswers.Scores();
    summary.mastered = MasteredCount(at);
    // Below zero when fewer facts pass at the end than did at the start.
    summary.masteredGain = summary.mastered - masteredAtStart;
    for (const auto& [known, state] : model->Facts()) {
        // The same test as in MasteredCount, one day on: if 22 of 30 known facts would still pass,
        // 8 are due.
        summary.dueTomorrow += IsMastered(*model, known, at + DAY_MS) ? 0 : 1;
    }
    summary.stage = static_cast<int>(stageIndex) + 1;
    summary.stageProgress = TrainingPath::Progress(trained, *model, at);
    summary.streakDays = history->StreakDays();

    Managers::AnalyticsParams params;
    params.Set("Tasks", summary.asked);
    params.Set("Right", summary.right);
    params.Set("Mastered", summary.mastered);
    params.Set("Stage", summary.stage);
    if (summary.placed) {
        params.Set("Placed", summary.stage);
    }
    if (!summary.setCode.empty()) {
        params.Set("Set", summary.setCode);
    }
    Deps().analytics.Send(AnalyticsEvents::TRN_EV_END, params);
    endPopup->Show(summary, Deps().text);
}

void TrainingUIC::OnEndPopupEvent(TrainingEndPopup::Result _result)
{
    switch (_result) {
    case TrainingEndPopup::Result::AGAIN:
        // PrepareGame puts the first task on the panel, so it has to run before StartGame starts
        // that task.
        PrepareGame();
        StartGame();
        break;
    case TrainingEndPopup::Result::END: EndGame(); break;
    case TrainingEndPopup::Result::SETS:
        // The focus must be set first, because Show throws without one.
        picker->SetFocus(*focus);
        picker->Show();
        break;
    }
}

void TrainingUIC::OnSetPickerEvent(bool _chosen)
{
    if (!_chosen) {
        return;
    }
    // While the end card is active IsClosing is true, and a back press would go to the card and
    // not to the new session.
    endPopup->Hide();
    PrepareGame();
    StartGame();
}

void TrainingUIC::EndGame()
{
    taskPanel->StopTask();
    fact.reset();
    SendSilentBackIfNoMove();
    // Comes last, so the task is stopped and the move events are dealt with before a listener
    // leaves the screen.
    backEvent.Invoke();
}

} // namespace Numora::UIControllers::Training
