// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the progress screen over a long history: what Show() waits for, from an empty
// queue to a filled report, for 1 000 to 1 000 000 recorded answers spread over a year.
// The frame budget is 16.7 ms.
#include "game/history/HistoryRecorder.h"
#include "game/history/HistoryStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using namespace Numora::History;

// A year of answers of every kind, written in one transaction (the game writes one per
// commit; here only the result matters).
std::filesystem::path MakeHistory(int _answers)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("numora-bench-history-" + std::to_string(::getpid()) + "-" + std::to_string(_answers));
    std::filesystem::remove_all(dir);
    const auto file = dir / HistoryStore::FILE_NAME;
    HistoryStore store(file, HistoryStore::Access::READ_WRITE);
    std::int64_t game = 0;
    store.BeginSession({"QUIZ", 0}, game);
    sqlite3_exec(store.Connection(), "BEGIN", nullptr, nullptr, nullptr);
    static constexpr const char* OPERATIONS[] = {"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION"};
    static constexpr const char* TIERS[] = {"EASY", "MEDIUM", "HIGH"};
    const UtcMillis now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    for (int i = 0; i < _answers; ++i) {
        AnswerRecord answer;
        answer.answeredAt = now - static_cast<UtcMillis>(i) * (365 * MS_PER_DAY / _answers);
        answer.task = "(3 × 4) + 5";
        answer.operation = OPERATIONS[i % 4];
        answer.operations = answer.operation;
        answer.tier = TIERS[(i / 4) % 3];
        answer.operationCount = 1 + i % 4;
        answer.outcome = i % 7 == 0 ? Outcome::WRONG : (i % 11 == 0 ? Outcome::TIMEOUT : Outcome::CORRECT);
        answer.responseMs = 500 + (i * 7919) % 6000;
        answer.timeLimitMs = 8000;
        store.RecordAnswer(game, answer);
    }
    sqlite3_exec(store.Connection(), "COMMIT", nullptr, nullptr, nullptr);
    return file;
}

void ProgressReportOpen(benchmark::State& _state)
{
    const auto file = MakeHistory(static_cast<int>(_state.range(0)));
    {
        HistoryRecorder recorder({.file = file, .recording = false});
        for (auto _ : _state) {
            ProgressReport report = recorder.Report();
            benchmark::DoNotOptimize(report);
        }
    }
    std::filesystem::remove_all(file.parent_path());
    _state.SetLabel(std::to_string(_state.range(0)) + " answers");
}

BENCHMARK(ProgressReportOpen)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
