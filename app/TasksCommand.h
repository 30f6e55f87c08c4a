// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <CLI/CLI.hpp>

#include <cstdint>
#include <ostream>
#include <string>

namespace Numora::App {

// `numora tasks`: prints generated tasks as JSON lines, for drill sheets and for checking
// the generators from outside.
struct TasksOptions {
    std::string operation;
    std::string tier;
    int count = 1;
    bool randomInner = false;
    int number = 1;
};

void AddTasksOptions(CLI::App& _command, TasksOptions& _options);
// After a parse that chose `tasks`: throws CLI::RequiredError for a choice left out.
void CheckTasksOptions(CLI::App& _command);
int RunTasks(const TasksOptions& _options, std::uint64_t _seed, std::ostream& _out);

} // namespace Numora::App
