// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::filesystem::path BenchDir(const char* _name)
{
    auto dir = std::filesystem::temp_directory_path() / _name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// What a button handler pays on the main thread to send an event with two parameters.
void AnalyticsSendEvent(benchmark::State& _state)
{
    const auto dir = BenchDir("numora-bench-analytics");
    {
        Engine::AnalyticsSdk sdk(dir / "analytics.jsonl");
        sdk.Initialize("0c6f2b1e-7d4a-4b9e-a1f3-5e8d2c7b9a60", "Zq8Ww3Ee4Rr5Tt6Yy7Uu8Ii9Oo0Pp1Aa");
        for (auto _ : _state) {
            sdk.SendEvent("QZ_EV_Result", {{"Level", 3}, {"Result", 120}});
        }
        sdk.Flush(); // outside the timed loop
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(AnalyticsSendEvent);

// A score report from the call to its stored row: one frame's share of the work.
void GameServicesReportScore(benchmark::State& _state)
{
    const auto dir = BenchDir("numora-bench-games");
    {
        Engine::Runtime::Options options;
        options.application.persistentDataPath = dir.string();
        Engine::Runtime runtime(options);
        Engine::Services services(runtime, {});
        services.Games().Activate();
        services.Games().SignIn({});
        runtime.RunFrame(1.0 / 60.0);
        for (auto _ : _state) {
            services.Games().ReportScore("NUMORA_LB_QUIZ_001", 120, {});
            runtime.RunFrame(1.0 / 60.0);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(GameServicesReportScore);

// Opening and preparing services.db, paid once at start-up.
void GameServicesActivate(benchmark::State& _state)
{
    for (auto _ : _state) {
        _state.PauseTiming();
        const auto dir = BenchDir("numora-bench-activate");
        Engine::Runtime::Options options;
        options.application.persistentDataPath = dir.string();
        Engine::Runtime runtime(options);
        Engine::Services services(runtime, {});
        _state.ResumeTiming();
        services.Games().Activate();
    }
}
BENCHMARK(GameServicesActivate)->Iterations(20);

} // namespace

namespace {

// The same on every later start, when services.db already exists.
void GameServicesActivateExisting(benchmark::State& _state)
{
    const auto dir = BenchDir("numora-bench-reactivate");
    Engine::Runtime::Options options;
    options.application.persistentDataPath = dir.string();
    Engine::Runtime runtime(options);
    {
        Engine::Services first(runtime, {});
        first.Games().Activate();
    }
    for (auto _ : _state) {
        Engine::Services services(runtime, {});
        services.Games().Activate();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(GameServicesActivateExisting)->Iterations(20);

} // namespace
