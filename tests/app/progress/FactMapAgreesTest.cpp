// SPDX-License-Identifier: GPL-3.0-or-later
// The fact map of the progress screen and `numora stats --facts` read one fact report:
// every cell says what the printed row says.
#include "../kit/DriveClient.h"

#include "app/FactStatsCommand.h"
#include "game/history/FactReport.h"
#include "game/history/HistoryStore.h"
#include "game/learning/TrainingPath.h"
#include "game/ui/progress/FactMap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

namespace Numora::App::Testing {
namespace {

using UIControllers::Progress::FactCell;
using UIControllers::Progress::FactGrid;
using UIControllers::Progress::FactMap;

constexpr History::UtcMillis DAY = History::MS_PER_DAY;
constexpr History::UtcMillis START = 1'780'000'000'000LL;

class FactMapAgreesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = MakeTempDir("numora-factmap");
        History::HistoryStore store(dir / History::HistoryStore::FILE_NAME, History::HistoryStore::Access::READ_WRITE);
        ASSERT_TRUE(store.IsWritable()) << store.Error();
        // Two days of play: 7 × 8 fluent, 6 × 7 missed, 3 × 4 slow, sums of the first stage
        // and one task of two operations, whose facts share its answer.
        struct Answer {
            History::UtcMillis at;
            const char* task;
            const char* operation;
            History::Outcome outcome;
            std::int64_t ms;
        };
        const Answer answers[] = {
            {START, "7 × 8", "MULTIPLICATION", History::Outcome::CORRECT, 1800},
            {START + 20'000, "6 × 7", "MULTIPLICATION", History::Outcome::WRONG, 4000},
            {START + 40'000, "3 × 4", "MULTIPLICATION", History::Outcome::CORRECT, 7000},
            {START + 60'000, "2 + 3", "ADDITION", History::Outcome::CORRECT, 1500},
            {START + 80'000, "4 + 5", "ADDITION", History::Outcome::WRONG, 5000},
            {START + DAY, "7 × 8", "MULTIPLICATION", History::Outcome::CORRECT, 1400},
            {START + DAY + 20'000, "(2 × 5) + 3", "MULTIPLICATION", History::Outcome::CORRECT, 3000},
            {START + DAY + 40'000, "6 × 7", "MULTIPLICATION", History::Outcome::TIMEOUT, 10000},
        };
        std::int64_t session = 0;
        ASSERT_TRUE(store.BeginSession({"TRAINING", START}, session)) << store.Error();
        for (const Answer& answer : answers) {
            History::AnswerRecord record;
            record.answeredAt = answer.at;
            record.task = answer.task;
            record.operation = answer.operation;
            record.operations = answer.operation;
            record.tier = "EASY";
            record.outcome = answer.outcome;
            record.responseMs = answer.ms;
            record.timeLimitMs = 10000;
            ASSERT_TRUE(store.RecordAnswer(session, record)) << store.Error();
        }
        ASSERT_TRUE(store.EndSession(session, {START + DAY + 60'000, 0, "menu"}));
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
};

TEST_F(FactMapAgreesTest, EveryCellSaysWhatStatsFactsPrintsForItsFact)
{
    const History::HistoryStore store(dir / History::HistoryStore::FILE_NAME, History::HistoryStore::Access::READ_ONLY);
    const History::UtcMillis now = START + 2 * DAY;
    std::ostringstream printed;
    ASSERT_EQ(RunFactStats(store, "json", now, printed), 0);
    std::map<std::string, nlohmann::json> rows;
    const nlohmann::json parsed = nlohmann::json::parse(printed.str());
    for (const nlohmann::json& row : parsed.at("facts")) {
        rows[row.at("fact").get<std::string>()] = row;
    }
    ASSERT_GE(rows.size(), 6u);

    const History::FactReport report = History::BuildFactReport(store, now);
    const FactGrid table = FactMap::TimesTable(report);
    ASSERT_EQ(table.corner, "×");
    ASSERT_EQ(table.rowLabels.size(), 10u);
    ASSERT_EQ(table.cells.size(), 100u);
    EXPECT_EQ(table.rowLabels[6], "7");
    EXPECT_EQ(table.columnLabels[7], "8");

    int dueInTable = 0;
    int answeredInTable = 0;
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
        ASSERT_TRUE(table.cells[i].has_value());
        const FactCell& cell = *table.cells[i];
        // Row a, column b is a × b.
        EXPECT_EQ(cell.fact.left, static_cast<int>(i / 10) + 1);
        EXPECT_EQ(cell.fact.right, static_cast<int>(i % 10) + 1);
        const auto row = rows.find(cell.fact.Text());
        if (row == rows.end()) {
            EXPECT_FALSE(cell.answered) << cell.fact.Text();
            EXPECT_EQ(cell.figure, "\u00b7");
            continue;
        }
        SCOPED_TRACE(cell.fact.Text());
        ++answeredInTable;
        EXPECT_TRUE(cell.answered);
        EXPECT_NEAR(cell.recall, row->second.at("predictedRecall").get<double>(), 0.0005);
        EXPECT_EQ(cell.due, row->second.at("due").get<bool>());
        EXPECT_EQ(cell.figure, std::to_string(static_cast<int>(std::floor(cell.recall * 100.0))));
        dueInTable += cell.due ? 1 : 0;
    }
    // 7 × 8, 6 × 7, 3 × 4 and the 2 × 5 inside the two-operation task.
    EXPECT_EQ(answeredInTable, 4);
    EXPECT_EQ(table.dueNow, dueInTable);
    EXPECT_GT(dueInTable, 0) << "6 × 7, missed twice, is due";
    const FactCell fluent = *table.cells[6 * 10 + 7];
    const FactCell missed = *table.cells[5 * 10 + 6];
    EXPECT_GT(fluent.shade, missed.shade) << "the shade follows the recall";

    // The first stage: its sums, with the rows of the report for those answered.
    const auto& stage = Learning::TrainingPath::Standard().StageAt(0);
    const FactGrid sums = FactMap::Stage(report, stage);
    EXPECT_EQ(sums.corner, "+");
    int answeredSums = 0;
    for (const auto& cell : sums.cells) {
        if (cell && cell->answered) {
            ++answeredSums;
            EXPECT_NEAR(cell->recall, rows.at(cell->fact.Text()).at("predictedRecall").get<double>(), 0.0005);
        }
    }
    EXPECT_EQ(answeredSums, 2) << "2 + 3 and 4 + 5";
}

} // namespace
} // namespace Numora::App::Testing
