#include "app/TasksCommand.h"

#include <stdexcept>

namespace Numora::App {

void AddTasksOptions(CLI::App& _command, TasksOptions& _options)
{
    _command.add_option("--operation", _options.operation, "ADDITION, SUBTRACTION, MULTIPLICATION or DIVISION")
        ->required();
    _command.add_option("--tier", _options.tier, "EASY, MEDIUM or HIGH")->required();
    _command.add_option("--count", _options.count, "operations per task, 1 to 4")->required();
    _command.add_flag("--random-inner", _options.randomInner, "mix the inner operations");
    _command.add_option("-n", _options.number, "how many tasks");
}

int RunTasks(const TasksOptions&, std::uint64_t, std::ostream&)
{
    throw std::runtime_error("the task generator is not part of this build yet");
}

} // namespace Numora::App
