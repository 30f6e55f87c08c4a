// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// What a save point costs the main thread: a store of the game's size (a record and its
// digest, a few settings) with one changed entry, written and synced.
void PreferenceStoreSave(benchmark::State& _state)
{
    const auto dir = std::filesystem::temp_directory_path() / "numora-bench-prefs";
    std::filesystem::remove_all(dir);
    {
        Engine::PreferenceStore store(dir / "prefs.db");
        store.SetString("record", std::string(600, 'r'));
        for (int i = 0; i < 8; ++i) {
            store.SetString("digest" + std::to_string(i), std::string(32, 'd'));
        }
        int change = 0;
        for (auto _ : _state) {
            store.SetInt("changed", ++change);
            benchmark::DoNotOptimize(store.Save());
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(PreferenceStoreSave)->Unit(benchmark::kMillisecond);

// The start: opening, checking and reading the same store.
void PreferenceStoreLoad(benchmark::State& _state)
{
    const auto dir = std::filesystem::temp_directory_path() / "numora-bench-prefs-load";
    std::filesystem::remove_all(dir);
    {
        Engine::PreferenceStore store(dir / "prefs.db");
        store.SetString("record", std::string(600, 'r'));
        for (int i = 0; i < 8; ++i) {
            store.SetString("digest" + std::to_string(i), std::string(32, 'd'));
        }
        store.Save();
    }
    for (auto _ : _state) {
        Engine::PreferenceStore store(dir / "prefs.db");
        benchmark::DoNotOptimize(store.HasKey("record"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(PreferenceStoreLoad)->Unit(benchmark::kMillisecond);

} // namespace
