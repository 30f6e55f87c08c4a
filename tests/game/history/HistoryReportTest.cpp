// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryFixture.h"

#include "game/history/HistoryReport.h"

#include <string>
#include <vector>

namespace {

using Numora::History::BuildReport;
using Numora::History::DayStart;
using Numora::History::HistoryStore;
using Numora::History::KindStats;
using Numora::History::MS_PER_DAY;
using Numora::History::Outcome;
using Numora::History::ProgressReport;
using Numora::History::UtcMillis;

// Noon of a fixed day, so "today" and the windows do not move with the test's clock.
constexpr UtcMillis NOW = 1'798'000'000'000 / MS_PER_DAY * MS_PER_DAY + MS_PER_DAY / 2;

class HistoryReportTest : public HistoryFixture {
public: // the tables of cases below call the helpers
    HistoryReportTest() : store(File(), HistoryStore::Access::READ_WRITE) { store.BeginSession({"QUIZ", 0}, game); }

    void Add(const char* _operation, const char* _tier, Outcome _outcome, std::int64_t _ms, UtcMillis _at = NOW,
             int _count = 1)
    {
        ASSERT_TRUE(store.RecordAnswer(game, Answer(_operation, _tier, _outcome, _ms, _at, _count))) << store.Error();
    }
    void AddMany(const char* _operation, const char* _tier, int _right, int _wrong, std::int64_t _ms, int _count = 1)
    {
        for (int i = 0; i < _right + _wrong; ++i) {
            Add(_operation, _tier, i < _right ? Outcome::CORRECT : Outcome::WRONG, _ms, NOW, _count);
        }
    }
    static const KindStats& Kind(const std::vector<KindStats>& _kinds, const char* _operation, const char* _tier)
    {
        for (const KindStats& kind : _kinds) {
            if (kind.operation == _operation && kind.tier == _tier) {
                return kind;
            }
        }
        throw std::out_of_range(std::string("no kind ") + _operation + " " + _tier);
    }

    HistoryStore store;
    std::int64_t game = 0;
};

TEST_F(HistoryReportTest, CountsAccuracyAndMedianPerOperationAndTierInBothWindows)
{
    Add("ADDITION", "EASY", Outcome::CORRECT, 900);
    Add("ADDITION", "EASY", Outcome::WRONG, 300);
    Add("ADDITION", "EASY", Outcome::TIMEOUT, 5000);
    Add("ADDITION", "EASY", Outcome::CORRECT, 1500, NOW - 6 * MS_PER_DAY); // first day of the week
    Add("ADDITION", "EASY", Outcome::CORRECT, 100, NOW - 7 * MS_PER_DAY);  // a day before it
    Add("DIVISION", "HIGH", Outcome::WRONG, 4200);
    // The middle two in different 100 ms steps of the running totals.
    Add("SUBTRACTION", "MEDIUM", Outcome::CORRECT, 260, NOW - 40 * MS_PER_DAY);
    Add("SUBTRACTION", "MEDIUM", Outcome::CORRECT, 150, NOW - 40 * MS_PER_DAY);
    Add("SUBTRACTION", "MEDIUM", Outcome::CORRECT, 90, NOW - 40 * MS_PER_DAY);
    Add("SUBTRACTION", "MEDIUM", Outcome::CORRECT, 990, NOW - 40 * MS_PER_DAY);

    const ProgressReport report = BuildReport(store, NOW);
    ASSERT_EQ(report.allTime.size(), 12u);
    EXPECT_EQ(report.allTime.front().operation, "ADDITION");
    EXPECT_EQ(report.allTime.back().operation, "DIVISION");
    EXPECT_EQ(report.allTime.back().tier, "HIGH");

    const KindStats& week = Kind(report.week, "ADDITION", "EASY");
    EXPECT_EQ(week.answers, 4);
    EXPECT_EQ(week.correct, 2);
    EXPECT_EQ(week.timedOut, 1);
    EXPECT_DOUBLE_EQ(week.medianMs.value(), (900.0 + 1500.0) / 2.0) << "an even count takes the middle two";
    const KindStats& all = Kind(report.allTime, "ADDITION", "EASY");
    EXPECT_EQ(all.answers, 5);
    EXPECT_DOUBLE_EQ(all.medianMs.value(), 900.0);
    EXPECT_DOUBLE_EQ(all.Accuracy(), 0.6);
    EXPECT_FALSE(Kind(report.allTime, "SUBTRACTION", "EASY").medianMs.has_value());
    EXPECT_DOUBLE_EQ(Kind(report.allTime, "SUBTRACTION", "MEDIUM").medianMs.value(), (150.0 + 260.0) / 2.0);
    EXPECT_EQ(Kind(report.week, "SUBTRACTION", "MEDIUM").answers, 0);
    EXPECT_EQ(report.TotalAnswers(), 10);
    EXPECT_EQ(report.TotalCorrect(), 7);
    EXPECT_EQ(report.TotalTimedOut(), 1);

    // --since moves the start of "all time", and of the week when it is later.
    const ProgressReport since = BuildReport(store, NOW, DayStart(NOW));
    EXPECT_EQ(Kind(since.allTime, "ADDITION", "EASY").answers, 3);
    EXPECT_EQ(Kind(since.week, "ADDITION", "EASY").answers, 3);
}

TEST_F(HistoryReportTest, ThirtyDaysEndWithTodayEmptyDaysIncluded)
{
    Add("ADDITION", "EASY", Outcome::CORRECT, 900);
    Add("ADDITION", "EASY", Outcome::WRONG, 900, DayStart(NOW)); // midnight counts for today
    Add("ADDITION", "EASY", Outcome::CORRECT, 900, NOW - 29 * MS_PER_DAY);
    Add("ADDITION", "EASY", Outcome::CORRECT, 900, NOW - 30 * MS_PER_DAY); // out of the chart
    const ProgressReport report = BuildReport(store, NOW);
    ASSERT_EQ(report.days.size(), 30u);
    EXPECT_EQ(report.days.back().dayStart, DayStart(NOW));
    EXPECT_EQ(report.days.back().answers, 2);
    EXPECT_EQ(report.days.back().correct, 1);
    EXPECT_EQ(report.days.front().answers, 1);
    std::int64_t charted = 0;
    for (const auto& day : report.days) {
        charted += day.answers;
    }
    EXPECT_EQ(charted, 3);
}

TEST_F(HistoryReportTest, AdviceNamesTheLeastAccurateKindWithEnoughAnswers)
{
    struct Case {
        const char* name;
        void (*fill)(HistoryReportTest&);
        const char* operation; // nullptr: no advice
        const char* tier;
        int operationCount;
    };
    const Case cases[] = {
        {"too few answers anywhere",
         [](HistoryReportTest& _t) { _t.AddMany("DIVISION", "HIGH", 0, 19, 3000); }, nullptr, nullptr, 0},
        {"the weakest of those with twenty",
         [](HistoryReportTest& _t) {
             _t.AddMany("ADDITION", "EASY", 18, 2, 800);
             _t.AddMany("MULTIPLICATION", "MEDIUM", 10, 10, 2000, 2);
             _t.AddMany("DIVISION", "HIGH", 0, 19, 3000); // worse, but too few answers
         },
         "MULTIPLICATION", "MEDIUM", 2},
        {"a tie goes to the slower median",
         [](HistoryReportTest& _t) {
             _t.AddMany("SUBTRACTION", "EASY", 10, 10, 1000);
             _t.AddMany("SUBTRACTION", "HIGH", 15, 15, 2500, 3); // the same 50 % from other counts
             _t.AddMany("ADDITION", "MEDIUM", 10, 10, 1800);
         },
         "SUBTRACTION", "HIGH", 3},
        {"the count played most there",
         [](HistoryReportTest& _t) {
             _t.AddMany("ADDITION", "HIGH", 5, 5, 1000, 1);
             _t.AddMany("ADDITION", "HIGH", 5, 7, 1000, 4);
         },
         "ADDITION", "HIGH", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM answers");
        c.fill(*this);
        const ProgressReport report = BuildReport(store, NOW);
        if (c.operation == nullptr) {
            EXPECT_FALSE(report.weakest.has_value());
            continue;
        }
        ASSERT_TRUE(report.weakest.has_value());
        EXPECT_EQ(report.weakest->kind.operation, c.operation);
        EXPECT_EQ(report.weakest->kind.tier, c.tier);
        EXPECT_EQ(report.weakest->operationCount, c.operationCount);
    }
}

// Every figure of a report as one line per kind, to compare two reports whole.
std::string Figures(const ProgressReport& _report)
{
    std::string text;
    for (const auto* kinds : {&_report.week, &_report.allTime}) {
        for (const KindStats& kind : *kinds) {
            text += kind.operation + " " + kind.tier + " " + std::to_string(kind.answers) + "/" +
                    std::to_string(kind.correct) + "/" + std::to_string(kind.timedOut) + " median " +
                    (kind.medianMs ? std::to_string(*kind.medianMs) : "-") + "\n";
        }
    }
    for (const auto& day : _report.days) {
        text += std::to_string(day.answers) + "/" + std::to_string(day.correct) + " ";
    }
    if (_report.weakest) {
        text += "\nweakest " + _report.weakest->kind.operation + " " + _report.weakest->kind.tier + " x" +
                std::to_string(_report.weakest->operationCount);
    }
    return text;
}

TEST_F(HistoryReportTest, ThePerDayTotalsGiveTheFiguresThatCountingEveryAnswerGives)
{
    // Fifty days of mixed answers, several a day, with medians across steps and days.
    static constexpr const char* OPERATIONS[] = {"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION"};
    static constexpr const char* TIERS[] = {"EASY", "MEDIUM", "HIGH"};
    for (int i = 0; i < 900; ++i) {
        const Outcome outcome = i % 5 == 0 ? Outcome::WRONG : (i % 13 == 0 ? Outcome::TIMEOUT : Outcome::CORRECT);
        Add(OPERATIONS[i % 4], TIERS[(i / 4) % 3], outcome, 200 + (i * 7919) % 3000,
            NOW - (i % 50) * MS_PER_DAY - (i * 104729) % MS_PER_DAY / 2, 1 + (i / 3) % 4);
    }
    const UtcMillis sinces[] = {0, DayStart(NOW), DayStart(NOW) - 3 * MS_PER_DAY, DayStart(NOW) - 20 * MS_PER_DAY,
                                DayStart(NOW) - 45 * MS_PER_DAY, DayStart(NOW) - 400 * MS_PER_DAY};
    std::vector<std::string> fromTotals;
    for (const UtcMillis since : sinces) {
        fromTotals.push_back(Figures(BuildReport(store, NOW, since)));
    }
    // The same file without them, as a game before them reads it: every answer counted.
    Exec("DROP TRIGGER answers_count_by_day; DROP TRIGGER answers_uncount_by_day; DROP TABLE kind_day_totals;"
         " DROP TABLE kind_day_steps; DROP TRIGGER answers_count_by_block; DROP TRIGGER answers_uncount_by_block;"
         " DROP TABLE kind_block_totals; DROP TABLE kind_block_steps;");
    const HistoryStore reader(File(), HistoryStore::Access::READ_ONLY);
    for (std::size_t i = 0; i < std::size(sinces); ++i) {
        SCOPED_TRACE("since " + std::to_string(sinces[i]));
        EXPECT_EQ(fromTotals[i], Figures(BuildReport(reader, NOW, sinces[i])));
    }
    EXPECT_NE(fromTotals[1], fromTotals[2]) << "the windows differ, so the comparison means something";
}

TEST_F(HistoryReportTest, AMissingFileReadsAsAnEmptyReportAndCreatesNothing)
{
    const auto missing = dir / "elsewhere" / HistoryStore::FILE_NAME;
    const HistoryStore reader(missing, HistoryStore::Access::READ_ONLY);
    const ProgressReport report = BuildReport(reader, NOW);
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_EQ(report.allTime.size(), 12u);
    EXPECT_EQ(report.days.size(), 30u);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
