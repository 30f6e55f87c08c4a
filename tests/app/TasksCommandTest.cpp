// SPDX-License-Identifier: GPL-3.0-or-later
// numora tasks, run as a player or teacher would: the built binary, its JSON lines and its
// exit codes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Runs the tasks command as a child process and checks each printed task without relying on the
// game's own code. RunNumora collects the output, Lines splits it, the JSON library reads each
// line, and TaskText works out the task's text again with a small recursive parser that also
// counts the operations. The largest test sweeps all combinations of operation, tier, count and
// inner choice against the tables OPERATIONS, TIERS and TIMES. The others cover the seed, the
// default number of tasks and refused values.
struct CommandRun {
    int exitCode = -1;
    std::string output;
};

CommandRun RunNumora(const std::string& _arguments, bool _withErrors = false)
{
    // Errors are dropped by default because the output is read as JSON lines, where a warning
    // would break the parsing.
    const std::string command = std::string(NUMORA_BINARY) + " " + _arguments + (_withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    CommandRun run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        run.output.append(buffer, read);
    }
    const int status = pclose(pipe);
    // -1 stands for a child that did not exit normally, so it cannot pass for one of the expected
    // codes.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> Lines(const std::string& _text)
{
    std::vector<std::string> lines;
    std::istringstream stream(_text);
    // The line break that ends the output adds no empty line, so 40 tasks give 40 entries. An
    // empty line in between would count.
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Reads the task text back, insisting on its exact form: single spaces around the four
// signs, every nested operation and every negative number in parentheses, nothing else.
class TaskText {
public:
    explicit TaskText(const std::string& _text) : text(_text) {}

    // Parses from the outermost operation, which has no parentheses, so a bare number is refused.
    // For "(2 + 3) × 4" the left operand recurses and gives 5, then 5 × 4 gives 20 with
    // _operations at 2. Use an object for one call only, since position is not rewound.
    std::int64_t Evaluate(int& _operations)
    {
        operations = 0;
        const std::int64_t value = Operation();
        if (position != text.size()) {
            Fail("trailing text");
        }
        _operations = operations;
        return value;
    }

private:
    std::int64_t Operation()
    {
        // The three reads must stay in this order, since each one moves position on.
        const std::int64_t left = Operand();
        const std::string sign = Sign();
        const std::int64_t right = Operand();
        ++operations;
        if (sign == "+") {
            return left + right;
        }
        if (sign == "-") {
            return left - right;
        }
        if (sign == "\xC3\x97") {
            return left * right;
        }
        // Sign returns only the four signs, so division is what remains here. Zero is refused
        // first because dividing by it is undefined in C++.
        if (right == 0) {
            Fail("division by zero");
        }
        return left / right;
    }

    std::int64_t Operand()
    {
        // Without a parenthesis only a plain number is allowed, so a bare "-3" fails in Number.
        if (Peek() != '(') {
            return Number();
        }
        ++position;
        std::int64_t value = 0;
        // "(-3)" is a negative number. Anything else in parentheses must be a full operation, so
        // "(3)" fails when Sign finds ')' instead of a space.
        if (Peek() == '-') {
            ++position;
            value = -Number();
        } else {
            value = Operation();
        }
        Expect(')');
        return value;
    }

    std::int64_t Number()
    {
        const std::size_t start = position;
        while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
            ++position;
        }
        // Refuses an empty number and a leading zero: "0" passes, "07" does not.
        if (position == start || (text[start] == '0' && position - start > 1)) {
            Fail("a number");
        }
        return std::stoll(text.substr(start, position - start));
    }

    std::string Sign()
    {
        Expect(' ');
        // The signs are strings because two of them take two bytes each in UTF-8. The space on
        // either side is consumed here, so a doubled space reaches the next operand and fails
        // there.
        for (const std::string sign : {"+", "-", "\xC3\x97", "\xC3\xB7"}) {
            if (text.compare(position, sign.size(), sign) == 0) {
                position += sign.size();
                Expect(' ');
                return sign;
            }
        }
        Fail("an operation sign");
    }

    // Gives '\0' past the end, so callers can compare without checking the bounds, and a text that
    // breaks off fails in Expect.
    char Peek() const { return position < text.size() ? text[position] : '\0'; }
    void Expect(char _c)
    {
        if (Peek() != _c) {
            Fail(std::string("'") + _c + "'");
        }
        ++position;
    }
    // Being [[noreturn]], it lets Sign end on a call to it without returning a value.
    [[noreturn]] void Fail(const std::string& _what) const
    {
        throw std::runtime_error("expected " + _what + " at " + std::to_string(position) + " in '" + text + "'");
    }

    std::string text;
    std::size_t position = 0;
    int operations = 0;
};

const char* const OPERATIONS[] = {"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION"};
const char* const TIERS[] = {"EASY", "MEDIUM", "HIGH"};
// Seconds by tier and then by count - 1: MEDIUM with 3 operations is TIMES[1][2], which is 20.
const int TIMES[3][4] = {{5, 8, 11, 14}, {8, 14, 20, 26}, {11, 20, 29, 38}};

TEST(TasksCommandTest, EveryConfigurationPrintsValidTaskLines)
{
    const std::vector<std::string> keys{"text", "value", "answers", "time", "operation", "tier", "count"};
    for (int op = 0; op < 4; ++op) {
        for (int tier = 0; tier < 3; ++tier) {
            for (int count = 1; count <= 4; ++count) {
                for (const bool randomInner : {false, true}) {
                    // Makes 4 × 3 × 4 × 2 = 96 runs of 40 tasks. The seed is fixed for each
                    // configuration, so a failure can be repeated: operation 2, tier 1 and count 3
                    // give 213, with or without --random-inner.
                    const std::string arguments = std::string("tasks --operation ") + OPERATIONS[op] + " --tier " +
                                                  TIERS[tier] + " --count " + std::to_string(count) +
                                                  (randomInner ? " --random-inner" : "") + " -n 40 --seed " +
                                                  std::to_string(op * 100 + tier * 10 + count);
                    SCOPED_TRACE(arguments);
                    const CommandRun run = RunNumora(arguments);
                    ASSERT_EQ(run.exitCode, 0);
                    const auto lines = Lines(run.output);
                    ASSERT_EQ(lines.size(), 40u);
                    for (const auto& line : lines) {
                        SCOPED_TRACE(line);
                        // ordered_json keeps the keys as printed; the plain json type would sort
                        // them and the order could not be checked below.
                        const auto task = nlohmann::ordered_json::parse(line);
                        std::vector<std::string> seenKeys;
                        for (const auto& item : task.items()) {
                            seenKeys.push_back(item.key());
                        }
                        ASSERT_EQ(seenKeys, keys);
                        int operations = 0;
                        const std::int64_t value = task["value"].get<std::int64_t>();
                        ASSERT_EQ(TaskText(task["text"].get<std::string>()).Evaluate(operations), value);
                        ASSERT_EQ(operations, count);
                        const auto answers = task["answers"].get<std::vector<std::int64_t>>();
                        ASSERT_EQ(answers.size(), 4u);
                        // A set drops duplicates, so a size of 4 means that all four answers
                        // differ.
                        ASSERT_EQ(std::set<std::int64_t>(answers.begin(), answers.end()).size(), 4u);
                        ASSERT_EQ(std::count(answers.begin(), answers.end(), value), 1);
                        for (const auto answer : answers) {
                            // The right value is one of the answers, so this demands a positive
                            // result too.
                            ASSERT_GT(answer, 0);
                        }
                        // Searched in the raw line, because once parsed 8 and 8.0 compare equal
                        // and the ".0" could not be checked.
                        ASSERT_NE(line.find("\"time\":" + std::to_string(TIMES[tier][count - 1]) + ".0,"),
                                  std::string::npos);
                        ASSERT_EQ(task["operation"], OPERATIONS[op]);
                        ASSERT_EQ(task["tier"], TIERS[tier]);
                        ASSERT_EQ(task["count"], count);
                    }
                }
            }
        }
    }
}

TEST(TasksCommandTest, TheSeedRepeatsTheTasks)
{
    const std::string arguments = "tasks --operation DIVISION --tier MEDIUM --count 4 --random-inner -n 20";
    // The seed stands before the command here and after it in the next run, so both places must be
    // accepted and mean the same.
    const CommandRun first = RunNumora("--seed 5 " + arguments);
    const CommandRun again = RunNumora(arguments + " --seed 5");
    const CommandRun other = RunNumora(arguments + " --seed 6");
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.output, again.output);
    EXPECT_NE(first.output, other.output);
}

TEST(TasksCommandTest, OneTaskByDefault)
{
    const CommandRun run = RunNumora("tasks --operation ADDITION --tier EASY --count 1");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(Lines(run.output).size(), 1u);
    // 5.0 is the time for EASY with one operation, TIMES[0][0].
    EXPECT_NE(run.output.find("\"time\":5.0,"), std::string::npos) << run.output;
}

TEST(TasksCommandTest, BadValuesNameTheOptionAndWhatItAccepts)
{
    struct Case {
        std::string arguments;
        std::vector<std::string> mentions;
    };
    // Each row has one fault: a wrong letter case, an unknown name, a number just outside 1 to 4
    // or not a number, a task count below 1, or a required option left out.
    const Case cases[] = {
        {"--operation addition --tier EASY --count 1", {"--operation", "ADDITION", "DIVISION"}},
        {"--operation ADDITION --tier HARD --count 1", {"--tier", "EASY", "MEDIUM", "HIGH"}},
        {"--operation ADDITION --tier EASY --count 5", {"--count", "1", "4"}},
        {"--operation ADDITION --tier EASY --count 0", {"--count", "1", "4"}},
        {"--operation ADDITION --tier EASY --count two", {"--count"}},
        {"--operation ADDITION --tier EASY --count 2 -n 0", {"-n", "1"}},
        {"--operation ADDITION --tier EASY --count 2 -n -4", {"-n"}},
        {"--tier EASY --count 2", {"--operation"}},
        {"--operation ADDITION --count 2", {"--tier"}},
        {"--operation ADDITION --tier EASY", {"--count"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Merges stderr into the output, so the message is found on whichever stream it is
        // printed.
        const CommandRun run = RunNumora("tasks " + c.arguments, true);
        EXPECT_EQ(run.exitCode, 2);
        for (const auto& mention : c.mentions) {
            EXPECT_NE(run.output.find(mention), std::string::npos) << run.output;
        }
        EXPECT_EQ(run.output.find("\"text\""), std::string::npos) << "no task is printed";
    }
}

} // namespace
