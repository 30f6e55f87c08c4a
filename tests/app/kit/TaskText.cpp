// SPDX-License-Identifier: GPL-3.0-or-later
#include "TaskText.h"

#include "DriveClient.h"

#include <stdexcept>

namespace Numora::App::Testing {

namespace {

// One level of the task's text: operand, sign, operand; nested levels come in brackets.
struct Parser {
    const std::string& text;
    std::size_t at = 0;

    void SkipSpaces()
    {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
    }
    long Operand()
    {
        SkipSpaces();
        if (text.at(at) == '(') {
            ++at;
            const long value = Expression();
            SkipSpaces();
            if (text.at(at) != ')') {
                throw std::invalid_argument("unbalanced task text: " + text);
            }
            ++at;
            return value;
        }
        std::size_t used = 0;
        const long value = std::stol(text.substr(at), &used);
        at += used;
        return value;
    }
    std::string Sign()
    {
        SkipSpaces();
        for (const char* sign : {"+", "-", "×", "÷"}) {
            const std::string s(sign);
            if (text.compare(at, s.size(), s) == 0) {
                at += s.size();
                return s;
            }
        }
        return {};
    }
    long Expression()
    {
        long value = Operand();
        for (;;) {
            const std::size_t before = at;
            const std::string sign = Sign();
            if (sign.empty()) {
                at = before;
                return value;
            }
            const long right = Operand();
            if (sign == "+") {
                value += right;
            } else if (sign == "-") {
                value -= right;
            } else if (sign == "×") {
                value *= right;
            } else {
                if (right == 0 || value % right != 0) {
                    throw std::invalid_argument("a task divides unevenly: " + text);
                }
                value /= right;
            }
        }
    }
};

} // namespace

int TaskValue(const std::string& _text)
{
    Parser parser{_text};
    const long value = parser.Expression();
    parser.SkipSpaces();
    if (parser.at != _text.size()) {
        throw std::invalid_argument("trailing text in a task: " + _text);
    }
    return static_cast<int>(value);
}

int OperationsIn(const std::string& _text)
{
    int count = 0;
    for (const char* sign : {" + ", " - ", " × ", " ÷ "}) {
        for (std::size_t at = _text.find(sign); at != std::string::npos; at = _text.find(sign, at + 1)) {
            ++count;
        }
    }
    return count;
}

std::string TopSign(const std::string& _text)
{
    int depth = 0;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        const char c = _text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && c == ' ' && i + 1 < _text.size()) {
            const std::size_t end = _text.find(' ', i + 1);
            return _text.substr(i + 1, end - i - 1);
        }
    }
    throw std::invalid_argument("no operation in a task: " + _text);
}

namespace {
std::string PanelOf(const std::string& _area)
{
    const bool closed = !_area.empty() && _area.back() == '/';
    return (closed ? _area : _area + "/") + "taskPanel/";
}
} // namespace

int RightAnswerIndex(const nlohmann::json& _tree, const std::string& _area)
{
    const std::string panel = PanelOf(_area);
    const std::string task = NodeAt(_tree, panel + "TaskCard/taskText").at("text");
    const int value = TaskValue(task);
    for (int i = 0; i < 4; ++i) {
        const std::string shown = NodeAt(_tree, panel + "buttons/" + std::to_string(i) + "/btnText").at("text");
        if (std::stoi(shown) == value) {
            return i;
        }
    }
    throw std::runtime_error("no answer button shows the value of " + task);
}

std::string RightAnswerButton(const nlohmann::json& _tree, const std::string& _area)
{
    return PanelOf(_area) + "buttons/" + std::to_string(RightAnswerIndex(_tree, _area));
}

int AskRightAnswerIndex(DriveClient& _game, const std::string& _area)
{
    const nlohmann::json shown = _game.FindNamed({"taskText", "btnText"});
    const std::string panel = PanelOf(_area);
    bool whole = HasNode(shown, panel + "TaskCard/taskText");
    for (int i = 0; i < 4 && whole; ++i) {
        whole = HasNode(shown, panel + "buttons/" + std::to_string(i) + "/btnText");
    }
    return whole ? RightAnswerIndex(shown, _area) : RightAnswerIndex(_game.Tree(), _area);
}

std::string AskRightAnswerButton(DriveClient& _game, const std::string& _area)
{
    return PanelOf(_area) + "buttons/" + std::to_string(AskRightAnswerIndex(_game, _area));
}

} // namespace Numora::App::Testing
