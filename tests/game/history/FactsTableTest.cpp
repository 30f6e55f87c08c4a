// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryFixture.h"

#include "game/history/FactReport.h"
#include "game/history/FactsTable.h"

#include <vector>

namespace {

using Numora::History::FactsAnswer;
using Numora::History::ForEachFactsAnswer;
using Numora::History::HistoryStore;
using Numora::History::Outcome;

using FactsTableTest = HistoryFixture;

// Every answer's task and facts as "task: fact | fact", oldest first.
std::vector<std::string> Read(const HistoryStore& _store)
{
    std::vector<std::string> rows;
    ForEachFactsAnswer(_store, [&rows](const FactsAnswer& _row) {
        std::string text = _row.answer.task + ":";
        for (const auto& fact : _row.facts) {
            text += " " + fact.Text() + " |";
        }
        rows.push_back(text);
    });
    return rows;
}

const std::vector<std::string> EXPECTED = {"7 × 8: 7 × 8 |", "(3 × 4) + 5: 3 × 4 | 12 + 5 |",
                                           "((8 ÷ 2) × 3) - 1: 8 ÷ 2 | 4 × 3 | 12 - 1 |", "not a task:"};

void RecordTasks(HistoryStore& _store)
{
    std::int64_t game = 0;
    ASSERT_TRUE(_store.BeginSession({"QUIZ", 1}, game)) << _store.Error();
    int at = 10;
    for (const char* task : {"7 × 8", "(3 × 4) + 5", "((8 ÷ 2) × 3) - 1", "not a task"}) {
        auto answer = HistoryFixture::Answer("MULTIPLICATION", "EASY", Outcome::CORRECT, 900, at++);
        answer.task = task;
        ASSERT_TRUE(_store.RecordAnswer(game, answer)) << _store.Error();
    }
}

TEST_F(FactsTableTest, EveryRecordedAnswerKeepsTheFactsOfItsTask)
{
    HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
    RecordTasks(store);
    EXPECT_EQ(Read(store), EXPECTED);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM answer_facts"), "6");
    EXPECT_EQ(Scalar("SELECT operation || ' ' || left_operand || ' ' || right_operand FROM answer_facts"
                     " WHERE answer_id = 2 AND position = 1"),
              "ADDITION 12 5");
    // An answer taken out of the file takes its facts with it.
    Exec("DELETE FROM answers WHERE id = 3");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM answer_facts"), "3");
}

TEST_F(FactsTableTest, AnswersKeptBeforeTheTableGetTheirFactsFromTheirTaskText)
{
    {
        HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
        RecordTasks(store);
    }
    // The file as an earlier game left it: no facts table, nor the day and block totals and
    // the input column that came after it, schema version 3.
    Exec("DROP TRIGGER answers_unfact; DROP TABLE answer_facts;"
         "DROP TRIGGER answers_count_by_day; DROP TRIGGER answers_uncount_by_day;"
         "DROP TRIGGER answers_count_by_block; DROP TRIGGER answers_uncount_by_block;"
         "DROP TABLE kind_day_totals; DROP TABLE kind_day_steps; DROP TABLE kind_block_totals;"
         "DROP TABLE kind_block_steps; ALTER TABLE answers DROP COLUMN input; PRAGMA user_version = 3;");
    {
        // Read without bringing it forward: the facts come from the text.
        const HistoryStore reader(File(), HistoryStore::Access::READ_ONLY);
        EXPECT_EQ(Read(reader), EXPECTED);
    }
    HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
    ASSERT_TRUE(store.IsWritable()) << store.Error();
    EXPECT_EQ(Scalar("PRAGMA user_version"), std::to_string(HistoryStore::SCHEMA_VERSION));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM answer_facts"), "6");
    EXPECT_EQ(Read(store), EXPECTED);
}

TEST_F(FactsTableTest, TheModelTakesATypedRightAnswerForSurerThanAPickedOne)
{
    // The same three quick right answers, picked and then typed: a typed one cannot be a
    // lucky guess, so the model expects more of the fact after it.
    std::vector<double> recall;
    for (const auto input : {Numora::Data::AnswerInput::CHOOSING, Numora::Data::AnswerInput::TYPING}) {
        {
            HistoryStore store(File(), HistoryStore::Access::READ_WRITE);
            std::int64_t game = 0;
            ASSERT_TRUE(store.BeginSession({"PRACTICE", 1}, game)) << store.Error();
            for (int i = 0; i < 3; ++i) {
                auto answer = HistoryFixture::Answer("MULTIPLICATION", "EASY", Outcome::CORRECT, 1200, 1000 + i * 60000);
                answer.task = "7 × 8";
                answer.input = input;
                ASSERT_TRUE(store.RecordAnswer(game, answer)) << store.Error();
            }
            const auto report = Numora::History::BuildFactReport(store, 400000);
            ASSERT_EQ(report.rows.size(), 1u);
            recall.push_back(report.rows[0].predictedRecall);
        }
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(File().string() + suffix);
        }
    }
    EXPECT_GT(recall[1], recall[0]);
}

} // namespace
