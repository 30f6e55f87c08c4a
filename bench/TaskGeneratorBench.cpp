// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one task as a task panel asks for it, for every configuration the modes use.
#include "engine/core/Runtime.h"
#include "game/data/LevelConfig.h"
#include "game/generators/TaskGenerator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Numora;

// Times one Generate call per iteration for a configuration decoded from the four benchmark
// arguments. Runtime, configuration and generator are built before the loop, so their set-up is
// not measured.
void TaskGeneratorGenerate(benchmark::State& _state)
{
    const auto operation = static_cast<Data::Operation>(_state.range(0));
    const auto tier = static_cast<Data::ExpressionTier>(_state.range(1));
    const auto count = static_cast<std::int32_t>(_state.range(2));
    const bool randomInner = _state.range(3) != 0;

    Engine::Runtime runtime{Engine::Runtime::Options{.seed = 42}};
    const Data::LevelConfig level(operation, tier, count);
    const Generators::ExpressionCombinator::Config config(level, randomInner);
    Generators::TaskGenerator generator;
    for (auto _ : _state) {
        auto task = generator.Generate(config);
        // Keeps the compiler from dropping a task that nothing reads.
        benchmark::DoNotOptimize(task);
    }
    _state.SetLabel(std::string(Data::OperationName(operation)) + " " + std::string(Data::TierName(tier)) + " x" +
                    std::to_string(count) + (randomInner ? " random inner" : ""));
    _state.SetItemsProcessed(_state.iterations());
}

// The full product gives 4 × 3 × 4 × 2 = 96 configurations. The lists reach range(0) to range(3)
// in this order, so reordering them would feed the wrong casts above.
BENCHMARK(TaskGeneratorGenerate)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}, {1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"op", "tier", "count", "random"});

} // namespace
