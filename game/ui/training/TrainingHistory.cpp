// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingHistory.h"

#include "game/history/HistoryRecorder.h"

#include <chrono>

namespace Numora::UIControllers::Training {

namespace {

class GameTrainingHistory final : public TrainingHistory {
public:
    Learning::Millis Now() override
    {
        if (History::HistoryRecorder* recorder = History::HistoryRecorder::Current()) {
            return recorder->Now();
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    Learning::LearnerModel Model() override
    {
        if (History::HistoryRecorder* recorder = History::HistoryRecorder::Current()) {
            return recorder->Facts().model;
        }
        return Learning::LearnerModel();
    }

    int StreakDays() override
    {
        History::HistoryRecorder* recorder = History::HistoryRecorder::Current();
        if (recorder == nullptr) {
            return 0;
        }
        std::vector<long long> perDay;
        for (const History::DayStats& day : recorder->Report().days) {
            perDay.push_back(day.answers);
        }
        return StreakOf(perDay);
    }
};

} // namespace

TrainingHistory& TrainingHistory::OfGame()
{
    static GameTrainingHistory history;
    return history;
}

int StreakOf(const std::vector<long long>& _answersPerDay)
{
    int streak = 0;
    for (auto day = _answersPerDay.rbegin(); day != _answersPerDay.rend() && *day > 0; ++day) {
        ++streak;
    }
    return streak;
}

} // namespace Numora::UIControllers::Training
