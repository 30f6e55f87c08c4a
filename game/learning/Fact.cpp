// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/Fact.h"

#include <array>
#include <charconv>
#include <limits>

namespace Numora::Learning {

namespace {

constexpr std::array<std::string_view, 4> SIGNS{"+", "-", "×", "÷"};

// A small recursive reader of the task text: operand := number | "(" expression ")",
// expression := operand sign operand. Every operation of a task is written with its
// parentheses, so there is no precedence to resolve.
class TaskReader {
public:
    explicit TaskReader(std::string_view _text) : text(_text) {}

    bool ReadAll(std::vector<Fact>& _facts)
    {
        std::int64_t value = 0;
        if (!ReadExpression(value, _facts, 0)) {
            return false;
        }
        SkipSpaces();
        return at == text.size();
    }

private:
    // Deeper than any task the generators make; a hostile text cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 32;

    void SkipSpaces()
    {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
    }

    bool ReadOperand(std::int64_t& _value, std::vector<Fact>& _facts, int _depth)
    {
        SkipSpaces();
        if (at < text.size() && text[at] == '(') {
            ++at;
            if (!ReadExpression(_value, _facts, _depth + 1)) {
                return false;
            }
            SkipSpaces();
            if (at >= text.size() || text[at] != ')') {
                return false;
            }
            ++at;
            return true;
        }
        std::int32_t number = 0;
        const char* begin = text.data() + at;
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
        if (error != std::errc() || end == begin || *begin == '-') {
            return false;
        }
        at += static_cast<std::size_t>(end - begin);
        _value = number;
        return true;
    }

    bool ReadSign(Data::Operation& _operation)
    {
        SkipSpaces();
        for (std::size_t i = 0; i < SIGNS.size(); ++i) {
            if (text.substr(at, SIGNS[i].size()) == SIGNS[i]) {
                at += SIGNS[i].size();
                _operation = static_cast<Data::Operation>(i);
                return true;
            }
        }
        return false;
    }

    bool ReadExpression(std::int64_t& _value, std::vector<Fact>& _facts, int _depth)
    {
        if (_depth > MAX_DEPTH) {
            return false;
        }
        std::int64_t left = 0;
        std::int64_t right = 0;
        Data::Operation operation{};
        if (!ReadOperand(left, _facts, _depth) || !ReadSign(operation) || !ReadOperand(right, _facts, _depth)) {
            return false;
        }
        constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
        if (left < low || left > high || right < low || right > high) {
            return false;
        }
        const Fact fact{operation, static_cast<std::int32_t>(left), static_cast<std::int32_t>(right)};
        _facts.push_back(fact);
        _value = fact.Value();
        return true;
    }

    std::string_view text;
    std::size_t at = 0;
};

} // namespace

std::int32_t Fact::Value() const
{
    // The task's own arithmetic: 32 bits that wrap rather than overflow.
    const auto l = static_cast<std::uint32_t>(left);
    const auto r = static_cast<std::uint32_t>(right);
    switch (operation) {
    case Data::Operation::ADDITION: return static_cast<std::int32_t>(l + r);
    case Data::Operation::SUBTRACTION: return static_cast<std::int32_t>(l - r);
    case Data::Operation::MULTIPLICATION: return static_cast<std::int32_t>(l * r);
    case Data::Operation::DIVISION:
        if (right == 0 || (left == std::numeric_limits<std::int32_t>::min() && right == -1)) {
            return 0;
        }
        return left / right;
    }
    return 0;
}

std::string Fact::Text() const
{
    return std::to_string(left) + " " + std::string(SIGNS[static_cast<std::size_t>(operation) % SIGNS.size()]) + " " +
           std::to_string(right);
}

std::optional<Fact> ParseFact(std::string_view _text)
{
    std::vector<Fact> facts = FactsOfTask(_text);
    if (facts.size() != 1) {
        return std::nullopt;
    }
    return facts.front();
}

std::vector<Fact> FactsOfTask(std::string_view _taskText)
{
    std::vector<Fact> facts;
    TaskReader reader(_taskText);
    if (!reader.ReadAll(facts)) {
        facts.clear();
    }
    return facts;
}

} // namespace Numora::Learning
