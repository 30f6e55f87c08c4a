// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/classroom/SessionBatches.h"

#include <gtest/gtest.h>

namespace Numora::UIControllers::Classroom {

namespace {

using History::Outcome;
using nlohmann::json;

constexpr History::UtcMillis NOON = 1'798'718'400'000; // 2026-12-31T12:00:00Z

History::StoredAnswer Answered(std::int64_t _session, const char* _mode, const char* _task, Outcome _outcome,
                               History::UtcMillis _at, std::int64_t _ms = 2000)
{
    History::StoredAnswer stored;
    stored.sessionId = _session;
    stored.mode = _mode;
    stored.answer.answeredAt = _at;
    stored.answer.task = _task;
    stored.answer.outcome = _outcome;
    stored.answer.responseMs = _ms;
    return stored;
}

// The report as the history would give it: each fact answered, its median and recall.
History::FactReport ReportOf(const std::vector<History::StoredAnswer>& _answers)
{
    History::FactReport report;
    for (const History::StoredAnswer& stored : _answers) {
        for (const Learning::Fact& fact : Learning::FactsOfTask(stored.answer.task)) {
            report.model.Learn({.fact = fact, .at = stored.answer.answeredAt, .right = stored.answer.outcome == Outcome::CORRECT,
                                .seconds = 2.0});
            auto row = std::find_if(report.rows.begin(), report.rows.end(), [&](const auto& _r) { return _r.fact == fact; });
            if (row == report.rows.end()) {
                report.rows.push_back({.fact = fact, .answers = 0, .right = 0, .medianMs = 2100.0, .predictedRecall = 0.8125,
                                       .due = true});
            }
        }
    }
    return report;
}

const json* FactIn(const json& _batch, const std::string& _fact)
{
    for (const json& fact : _batch["facts"]) {
        if (fact["fact"] == _fact) {
            return &fact;
        }
    }
    return nullptr;
}

TEST(SessionBatchesTest, OneBatchPerGameWithItsOwnCountsAndTheFactsStateNow)
{
    const Engine::ClassroomClient::Assignment assignment{.id = 17, .set = "m3", .due = "", .goalKind = "answers", .goal = 20};
    const std::vector<History::StoredAnswer> answers = {
        Answered(4, "TRAINING", "3 × 4", Outcome::CORRECT, NOON),
        Answered(4, "TRAINING", "3 × 4", Outcome::WRONG, NOON + 5000, 3000),
        Answered(4, "TRAINING", "3 × 7", Outcome::TIMEOUT, NOON + 9000, 6000),
        // A Quiz after it: its own batch, practice but not the assignment's. A task of two
        // operations counts for both of its facts, right when the task was.
        Answered(5, "QUIZ", "(3 × 4) + 5", Outcome::CORRECT, NOON + 60'000),
    };
    const std::vector<SessionBatch> batches = BuildSessionBatches(answers, ReportOf(answers), assignment);
    ASSERT_EQ(batches.size(), 2U);

    const json& training = batches[0].body;
    EXPECT_EQ(batches[0].lastAnswerAt, NOON + 9000);
    EXPECT_EQ(training["assignment"], 17);
    EXPECT_EQ(training["seconds"], 11);
    EXPECT_EQ(training["day"], LocalDay(NOON));
    ASSERT_EQ(training["facts"].size(), 2U);
    const json* product = FactIn(training, "3 × 4");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ((*product)["answers"], 2);
    EXPECT_EQ((*product)["right"], 1);
    EXPECT_EQ((*product)["medianMs"], 2100);
    EXPECT_DOUBLE_EQ((*product)["recall"].get<double>(), 0.813);
    // The fact's last answer in the whole history (the Quiz's), not in this game.
    EXPECT_EQ((*product)["lastSeen"], IsoTime(NOON + 60'000));
    EXPECT_EQ((*FactIn(training, "3 × 7"))["right"], 0);

    const json& quiz = batches[1].body;
    EXPECT_FALSE(quiz.contains("assignment"));
    EXPECT_EQ((*FactIn(quiz, "3 × 4"))["right"], 1);
    EXPECT_EQ((*FactIn(quiz, "12 + 5"))["answers"], 1);
    EXPECT_EQ(IsoTime(NOON + 1234), "2026-12-31T12:00:01Z");
    EXPECT_EQ(ParseIsoTime("2026-12-31T12:00:01Z"), NOON + 1000);
    EXPECT_EQ(ParseIsoTime("2026-12-31 12:00"), std::nullopt);
    EXPECT_LE(LocalDayStart(NOON), NOON);
    EXPECT_GT(LocalDayStart(NOON), NOON - History::MS_PER_DAY);
    EXPECT_EQ(LocalDay(LocalDayStart(NOON)), LocalDay(NOON));
}

TEST(SessionBatchesTest, AGameOfManyFactsIsSplitAtTheServersLimitAndItsTimeCountsOnce)
{
    std::vector<History::StoredAnswer> answers;
    for (int i = 0; i < 450; ++i) {
        answers.push_back(Answered(9, "PRACTICE", (std::to_string(i + 10) + " + 1").c_str(), Outcome::CORRECT, NOON + i, 1000));
    }
    const std::vector<SessionBatch> batches = BuildSessionBatches(answers, ReportOf(answers), std::nullopt);
    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[0].body["facts"].size(), MAX_BATCH_FACTS);
    EXPECT_EQ(batches[1].body["facts"].size(), 50U);
    EXPECT_EQ(batches[0].body["seconds"], 450);
    EXPECT_EQ(batches[1].body["seconds"], 0);
    EXPECT_TRUE(BuildSessionBatches({}, {}, std::nullopt).empty());
}

TEST(SessionBatchesTest, FactsTheServerWouldRefuseAreLeftOutAndTheRestGoes)
{
    // The outer step of the first is 12000 - 1; the second's is (2 - 5) + 4 = -3 + 4.
    const std::vector<History::StoredAnswer> answers = {
        Answered(3, "MARATHON", "(120 × 100) - 1", Outcome::CORRECT, NOON),
        Answered(3, "MARATHON", "(2 - 5) + 4", Outcome::CORRECT, NOON + 1000),
    };
    const std::vector<SessionBatch> batches = BuildSessionBatches(answers, ReportOf(answers), std::nullopt);
    ASSERT_EQ(batches.size(), 1U);
    std::vector<std::string> facts;
    for (const json& fact : batches[0].body["facts"]) {
        facts.push_back(fact["fact"]);
    }
    EXPECT_EQ(facts, (std::vector<std::string>{"2 - 5", "120 × 100"}));
    EXPECT_EQ(batches[0].body["seconds"], 4);
}

} // namespace

} // namespace Numora::UIControllers::Classroom
