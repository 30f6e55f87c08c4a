// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TasksCommand.h"

#include "engine/core/Runtime.h"
#include "game/data/ExpressionTier.h"
#include "game/data/LevelConfig.h"
#include "game/data/Operation.h"
#include "game/generators/ExpressionCombinator.h"
#include "game/generators/TaskGenerator.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Numora::App {

namespace {

// nlohmann prints a float widened to double (4.8f as 4.800000190734863); the shortest text
// that reads back as the same float is what a person expects, and reading that text as a
// double lets nlohmann print it as 4.8 (and 8 as 8.0).
double ReadableTime(float _time)
{
    if (!std::isfinite(_time)) {
        throw std::invalid_argument("A printed task needs a finite time limit");
    }
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof(text), _time);
    double readable = 0.0;
    std::from_chars(text, printed.ptr, readable);
    return readable;
}

} // namespace

void AddTasksOptions(CLI::App& _command, TasksOptions& _options)
{
    // The three choices every task needs are checked by CheckTasksOptions after the parse:
    // CLI11 checks required options before unknown ones, so `tasks --bogus` would complain
    // about --operation instead of naming --bogus.
    _command
        .add_option("--operation", _options.operation,
                    "one of ADDITION, SUBTRACTION, MULTIPLICATION, DIVISION (required)")
        ->check(CLI::IsMember({"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION"}));
    _command.add_option("--tier", _options.tier, "one of EASY, MEDIUM, HIGH (required)")
        ->check(CLI::IsMember({"EASY", "MEDIUM", "HIGH"}));
    _command.add_option("--count", _options.count, "operations per task, 1 to 4 (required)")->check(CLI::Range(1, 4));
    _command.add_flag("--random-inner", _options.randomInner, "nested operations of any kind, as in Quiz");
    _command.add_option("-n", _options.number, "how many tasks, 1 to 1000000")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
}

void CheckTasksOptions(CLI::App& _command)
{
    for (const char* name : {"--operation", "--tier", "--count"}) {
        if (_command.get_option(name)->count() == 0) {
            throw CLI::RequiredError(name);
        }
    }
}

int RunTasks(const TasksOptions& _options, std::uint64_t _seed, std::ostream& _out)
{
    const auto operation = Data::OperationFromName(_options.operation);
    const auto tier = Data::TierFromName(_options.tier);
    if (!operation || !tier) {
        throw std::invalid_argument("tasks needs an operation and a tier by name");
    }
    // The generators draw through the running engine, exactly as in a game.
    Engine::Runtime runtime{Engine::Runtime::Options{.seed = _seed}};
    const Data::LevelConfig level(*operation, *tier, _options.count);
    const Generators::ExpressionCombinator::Config config(level, _options.randomInner);
    Generators::TaskGenerator generator;

    for (int i = 0; i < _options.number; ++i) {
        const Data::Task task = generator.Generate(config);
        nlohmann::ordered_json answers = nlohmann::ordered_json::array();
        for (const auto& answer : task.Answers()) {
            answers.push_back(answer.Value());
        }
        nlohmann::ordered_json line;
        line["text"] = task.Expression().ToString();
        line["value"] = task.Expression().Value();
        line["answers"] = std::move(answers);
        line["time"] = ReadableTime(task.Time());
        line["operation"] = Data::OperationName(level.Operation());
        line["tier"] = Data::TierName(level.Tier());
        line["count"] = level.ExpressionsCount();
        _out << line.dump() << '\n';
    }
    _out.flush();
    return _out ? 0 : 1;
}

} // namespace Numora::App
