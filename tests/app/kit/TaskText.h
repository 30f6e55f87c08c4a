// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace Numora::App::Testing {

class DriveClient;

// Reading a task as its card shows it, "(3 × 4) + 5", so that a test can pick the right
// answer without asking the game for it.

// The value of the task: 17 for "(3 × 4) + 5". Throws on text that is not a task, or on a
// division that does not come out even (the game never asks one).
int TaskValue(const std::string& _text);
// How many operations the text holds.
int OperationsIn(const std::string& _text);
// The sign of the outermost operation ("+", "-", "×", "÷").
std::string TopSign(const std::string& _text);

// In a tree answer of the driver, the answer button (0 to 3) that shows the value of the
// task on screen in a mode's area ("Canvas/GameController/SafeZone/quizUIC", with or
// without its closing slash). Throws when none does.
int RightAnswerIndex(const nlohmann::json& _tree, const std::string& _area);
// That button's path.
std::string RightAnswerButton(const nlohmann::json& _tree, const std::string& _area);
// The same, asking the game only for the task and the answer buttons while they show (the
// whole tree otherwise, as when answering by typing hides the buttons).
int AskRightAnswerIndex(DriveClient& _game, const std::string& _area);
std::string AskRightAnswerButton(DriveClient& _game, const std::string& _area);

} // namespace Numora::App::Testing
