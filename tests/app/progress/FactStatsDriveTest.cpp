// SPDX-License-Identifier: GPL-3.0-or-later
// The facts of every answer through the driver: a played game's tasks in history.db's facts
// table, and `numora stats --facts` in its three formats.
#include "ProgressGame.h"

#include "game/learning/Fact.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Numora::App::Testing {
namespace {

using nlohmann::json;

TEST(FactStatsDriveTest, PlayedTasksKeepTheirFactsAndStatsListsThemPerFact)
{
    ProgressGame game("numora-factstats");
    DriveClient& drive = game.Start({"--lang", "en"});
    drive.TapHandler("MainMenuUIC.OnPracticePressed");
    game.Advance(0.5);
    for (int i = 0; i < 6; ++i) {
        game.Advance(1.0);
        const bool right = i % 3 != 2;
        game.Answer("practiceUIC", right);
        if (!right) {
            game.Advance(0.5);
            drive.TapPath(std::string(ProgressGame::AREAS) + "practiceUIC/taskPanel/nextUIE/NextBtn");
        }
    }
    drive.Back();
    game.Advance(1.0);
    ASSERT_EQ(game.Quit(), 0);

    // One row per operation of each task, in the task's order; fact text -> answers, right.
    std::map<std::string, std::pair<int, int>> expected;
    const auto answers = game.Query("SELECT id, outcome, task FROM answers ORDER BY id");
    ASSERT_EQ(answers.size(), 6u);
    for (const std::string& answer : answers) {
        const std::size_t bar = answer.find('|');
        const std::size_t second = answer.find('|', bar + 1);
        const std::string id = answer.substr(0, bar);
        const bool right = answer.substr(bar + 1, second - bar - 1) == "correct";
        const std::string task = answer.substr(second + 1);
        std::vector<std::string> stored;
        for (const auto& fact : Learning::FactsOfTask(task)) {
            stored.push_back(std::string(Data::OperationName(fact.operation)) + "|" + std::to_string(fact.left) + "|" +
                             std::to_string(fact.right));
            expected[fact.Text()].first += 1;
            expected[fact.Text()].second += right ? 1 : 0;
        }
        EXPECT_FALSE(stored.empty()) << task;
        EXPECT_EQ(game.Query("SELECT operation, left_operand, right_operand FROM answer_facts WHERE answer_id = " + id +
                             " ORDER BY position"),
                  stored)
            << task;
    }

    int code = -1;
    const json facts = json::parse(game.Stats("--facts --format json", code)).at("facts");
    EXPECT_EQ(code, 0);
    ASSERT_EQ(facts.size(), expected.size());
    for (const json& row : facts) {
        SCOPED_TRACE(row.dump());
        const auto it = expected.find(row.at("fact"));
        ASSERT_NE(it, expected.end());
        EXPECT_EQ(row.at("answers"), it->second.first);
        EXPECT_EQ(row.at("correct"), it->second.second);
        EXPECT_GE(row.at("predictedRecall").get<double>(), 0.0);
        EXPECT_LE(row.at("predictedRecall").get<double>(), 1.0);
        EXPECT_EQ(row.at("due"), row.at("predictedRecall").get<double>() < 0.9);
        EXPECT_TRUE(row.at("medianMs").is_number());
    }
    const std::string csv = game.Stats("--facts --format csv", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "fact,answers,right,median_ms,predicted_recall,due\r");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), std::count(csv.begin(), csv.end(), '\n')) << "CRLF lines";
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), expected.size() + 1) << csv;
    const std::string table = game.Stats("--facts", code);
    EXPECT_EQ(code, 0);
    for (const auto& [fact, counts] : expected) {
        EXPECT_NE(table.find(fact), std::string::npos) << fact << "\n" << table;
    }
    EXPECT_NE(table.find(std::to_string(expected.size()) + " facts"), std::string::npos) << table;
    game.Stats("--facts --since 2026-01-01", code);
    EXPECT_NE(code, 0) << "--facts reads every answer";
}

} // namespace
} // namespace Numora::App::Testing
