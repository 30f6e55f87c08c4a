// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/history/HistoryReport.h"

#include "game/data/Constants.h"
#include "game/history/HistoryStore.h"
#include "game/history/SqlStatement.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Numora::History {

namespace {

using Key = std::pair<std::string, std::string>;

// Turns the stored answers into the figures of a ProgressReport. BuildReport starts from a full
// grid of operations and tiers, fills in counts, then medians, and last picks the weakest kind
// from the finished list. Each figure has a quick source, running totals or an index, and a plain
// query over the answers for files that lack it. A statement that cannot be prepared leaves zeros
// or no value rather than raising an error. This grid gives kinds without answers their place in
// the result.
std::vector<KindStats> EmptyKinds()
{
    std::vector<KindStats> kinds;
    for (Data::Operation operation : Data::Constants::Operations) {
        for (Data::ExpressionTier tier : Data::Constants::Tiers) {
            kinds.push_back({std::string(Data::OperationName(operation)), std::string(Data::TierName(tier))});
        }
    }
    return kinds;
}

bool HasTable(sqlite3* _db, const char* _probe) { return Engine::Sqlite::Exec(_db, _probe) == SQLITE_OK; }

// The running totals of schema 3; an older file read as it is lacks them.
bool HasTotals(sqlite3* _db) { return HasTable(_db, "SELECT 1 FROM kind_totals, day_totals, kind_time_steps LIMIT 0"); }

// The per-day running totals of schema 4.
bool HasDayTotals(sqlite3* _db)
{
    return HasTable(_db, "SELECT 1 FROM kind_day_totals, kind_day_steps, kind_block_totals, kind_block_steps LIMIT 0");
}

// Whether the per-day totals answer for the answers since _since: from a UTC midnight on.
bool DayTotalsAnswer(sqlite3* _db, UtcMillis _since)
{
    return _since >= 0 && DayStart(_since) == _since && HasDayTotals(_db);
}

// The index when the file has it: an older one still answers, only slower.
const char* Pick(sqlite3* _db, const char* _indexed, const char* _plain)
{
    // SQLite refuses to prepare a statement whose INDEXED BY names a missing index, so preparing
    // it is the whole test. Both texts must take the same parameters and return the same columns,
    // as callers bind and read them alike.
    SqlStatement probe(_db, _indexed);
    return probe.Prepared() ? _indexed : _plain;
}

// The middle value, or the mean of the middle two, of the first rows of a statement in
// response-time order that starts at the _offset-th of them.
std::optional<double> MiddleOf(SqlStatement& _rows, bool _isEven)
{
    double sum = 0.0;
    int seen = 0;
    // Takes one row for an odd count and two for an even one: 800 and 900 give 850. Dividing by
    // the rows really seen keeps the mean right if only one arrives.
    while (seen < (_isEven ? 2 : 1) && _rows.Step() == SQLITE_ROW) {
        sum += static_cast<double>(_rows.Int(0));
        ++seen;
    }
    if (seen == 0) {
        return std::nullopt;
    }
    return sum / seen;
}

// Medians over every answer since _since in one ordered pass of the time index: for the
// week, whose answers are few, and for `numora stats --since`.
void MediansInRange(sqlite3* _db, std::vector<KindStats>& _kinds, UtcMillis _since)
{
    SqlStatement rows(_db, Pick(_db,
                                "SELECT operation, tier, response_ms FROM answers INDEXED BY answers_by_time"
                                " WHERE answered_at >= ?1 ORDER BY operation, tier, response_ms",
                                "SELECT operation, tier, response_ms FROM answers WHERE answered_at >= ?1"
                                " ORDER BY operation, tier, response_ms"));
    // The medians stay empty here, while the counts already stored remain.
    if (!rows.Prepared()) {
        return;
    }
    rows.Bind(1, _since);
    std::map<Key, KindStats*> byKey;
    for (KindStats& kind : _kinds) {
        byKey[{kind.operation, kind.tier}] = &kind;
    }
    Key current;
    KindStats* kind = nullptr;
    std::int64_t index = 0;
    double sum = 0.0;
    while (rows.Step() == SQLITE_ROW) {
        Key key{rows.Text(0), rows.Text(1)};
        // The rows arrive sorted by kind, so a new key means the previous kind is complete and the
        // position starts again at 0.
        if (key != current) {
            current = std::move(key);
            const auto it = byKey.find(current);
            kind = it != byKey.end() ? it->second : nullptr;
            index = 0;
            sum = 0.0;
        }
        // The answer count must already be filled in by Store, since the middle position is worked
        // out from it. Rows of an operation or tier outside the grid are passed over.
        if (kind == nullptr || kind->answers == 0) {
            continue;
        }
        // The middle one, or the middle two of an even count.
        const std::int64_t low = (kind->answers - 1) / 2;
        // With 5 answers low and high are both 2, the third row. With 4 they are 1 and 2, so 700,
        // 800, 900 and 1000 ms give (800 + 900) / 2 = 850.
        const std::int64_t high = kind->answers / 2;
        if (index == low || index == high) {
            sum += static_cast<double>(rows.Int(2));
            if (index == high) {
                kind->medianMs = low == high ? sum : sum / 2.0;
            }
        }
        ++index;
    }
}

// The all-time median without walking half the answers: the 100 ms steps say in which
// step the middle lies, and the kind index is entered at that step.
std::optional<double> MedianFromSteps(sqlite3* _db, const KindStats& _kind)
{
    if (_kind.answers == 0) {
        return std::nullopt;
    }
    // The lower middle position, counted from 0: 2 for 5 answers, and 1 for 4.
    const std::int64_t middleIndex = (_kind.answers - 1) / 2;
    SqlStatement steps(_db, "SELECT step, answers FROM kind_time_steps WHERE operation = ?1 AND tier = ?2 AND answers > 0"
                            " ORDER BY step");
    if (!steps.Prepared()) {
        return std::nullopt;
    }
    steps.Bind(1, _kind.operation).Bind(2, _kind.tier);
    std::int64_t before = 0;
    std::optional<std::int64_t> step;
    while (steps.Step() == SQLITE_ROW) {
        // The first step whose running count passes the middle position holds it. With 1, 3 and 1
        // answers in steps 7, 8 and 9, position 2 lies in step 8, since 1 + 3 > 2, and before
        // stays 1.
        if (before + steps.Int(1) > middleIndex) {
            step = steps.Int(0);
            break;
        }
        before += steps.Int(1);
    }
    if (!step) {
        return std::nullopt;
    }
    SqlStatement middle(_db, Pick(_db,
                                  "SELECT response_ms FROM answers INDEXED BY answers_by_kind"
                                  " WHERE operation = ?1 AND tier = ?2 AND response_ms >= ?3"
                                  " ORDER BY response_ms LIMIT 2 OFFSET ?4",
                                  "SELECT response_ms FROM answers WHERE operation = ?1 AND tier = ?2 AND response_ms >= ?3"
                                  " ORDER BY response_ms LIMIT 2 OFFSET ?4"));
    if (!middle.Prepared()) {
        return std::nullopt;
    }
    // The query starts at the step's first millisecond and skips what is left of the position:
    // step 8 with one answer before it means from 800 ms, offset 2 - 1 = 1. There is no upper
    // limit on the time, so the second middle value of an even count may come from a later step.
    middle.Bind(1, _kind.operation).Bind(2, _kind.tier).Bind(3, *step * 100).Bind(4, middleIndex - before);
    return MiddleOf(middle, _kind.answers % 2 == 0);
}

// Expects the columns operation, tier, answers, correct and timed out, in that order. Kinds
// without a row keep their zeros. The map points into _kinds, so the vector must not grow while it
// is in use.
void Store(std::vector<KindStats>& _kinds, SqlStatement& _counts)
{
    std::map<Key, KindStats*> byKey;
    for (KindStats& kind : _kinds) {
        byKey[{kind.operation, kind.tier}] = &kind;
    }
    while (_counts.Step() == SQLITE_ROW) {
        const auto it = byKey.find({_counts.Text(0), _counts.Text(1)});
        if (it == byKey.end()) {
            continue; // an operation or tier this game does not know
        }
        it->second->answers = _counts.Int(2);
        it->second->correct = _counts.Int(3);
        it->second->timedOut = _counts.Int(4);
    }
}

// Every answer since _since, counted from the time index.
std::vector<KindStats> KindsInRange(sqlite3* _db, UtcMillis _since)
{
    std::vector<KindStats> kinds = EmptyKinds();
    SqlStatement counts(_db, Pick(_db,
                                  "SELECT operation, tier, COUNT(*), SUM(outcome = 'correct'), SUM(outcome = 'timeout')"
                                  " FROM answers INDEXED BY answers_by_time WHERE answered_at >= ?1 GROUP BY operation, tier",
                                  "SELECT operation, tier, COUNT(*), SUM(outcome = 'correct'), SUM(outcome = 'timeout')"
                                  " FROM answers WHERE answered_at >= ?1 GROUP BY operation, tier"));
    if (!counts.Prepared()) {
        return kinds;
    }
    counts.Bind(1, _since);
    Store(kinds, counts);
    // Has to follow Store, because the medians are located by the answer counts.
    MediansInRange(_db, kinds, _since);
    return kinds;
}

constexpr std::int64_t DAYS_PER_BLOCK = 16;

// Sums of a family of running totals (`totals` by operation count, `steps` by 100 ms step)
// over the answers from a day on, grouped by kind and key: the blocks after the day's
// block and the days of its block from it on; or, when fewer blocks lie before, all time
// less the blocks before and the days of its block before it. ?1 is the block, ?2 the day.
std::string SumsSinceDay(const char* _family, bool _isLessTheDaysBefore)
{
    const bool totals = std::string_view(_family) == "totals";
    const std::string key = totals ? "operation_count" : "step";
    const std::string plain = totals ? "answers, correct, timed_out" : "answers";
    const std::string negated = totals ? "-answers, -correct, -timed_out" : "-answers";
    const std::string sums = totals ? "SUM(answers), SUM(correct), SUM(timed_out)" : "SUM(answers)";
    const std::string columns = "operation, tier, " + key + ", ";
    const std::string blocks = std::string(" FROM kind_block_") + _family;
    const std::string days = std::string(" FROM kind_day_") + _family;
    std::string parts;
    if (_isLessTheDaysBefore) {
        parts = "SELECT " + columns + plain + (totals ? " FROM kind_totals" : " FROM kind_time_steps") +
                " UNION ALL SELECT " + columns + negated + blocks + " WHERE block < ?1" +
                " UNION ALL SELECT " + columns + negated + days + " WHERE day >= ?1 * 16 AND day < ?2";
    } else {
        parts = "SELECT " + columns + plain + blocks + " WHERE block > ?1" +
                " UNION ALL SELECT " + columns + plain + days + " WHERE day >= ?2 AND day < (?1 + 1) * 16";
    }
    return "SELECT " + columns + sums + " FROM (" + parts + ") GROUP BY 1, 2, 3";
}

// Answers of one kind being added up.
struct KindSum {
    std::int64_t answers = 0;
    std::int64_t correct = 0;
    std::int64_t timedOut = 0;
    // The operation count played most often (ties to the smaller) and how often.
    std::int32_t usualCount = 1;
    std::int64_t usualAnswers = 0;
    std::map<std::int64_t, std::int64_t> steps;
};

// The median of a kind's answers since _since: the steps say in which 100 ms step the
// middle lies, and the kind index is entered there, skipping earlier answers.
std::optional<double> MedianSince(sqlite3* _db, const KindStats& _kind, const std::map<std::int64_t, std::int64_t>& _steps,
                                  UtcMillis _since)
{
    if (_kind.answers == 0) {
        return std::nullopt;
    }
    const std::int64_t middleIndex = (_kind.answers - 1) / 2;
    std::int64_t before = 0;
    std::optional<std::int64_t> step;
    for (const auto& [at, answers] : _steps) {
        if (before + answers > middleIndex) {
            step = at;
            break;
        }
        before += answers;
    }
    if (!step) {
        return std::nullopt;
    }
    SqlStatement middle(_db, "SELECT response_ms FROM answers INDEXED BY answers_by_kind"
                             " WHERE operation = ?1 AND tier = ?2 AND response_ms >= ?3 AND answered_at >= ?5"
                             " ORDER BY response_ms LIMIT 2 OFFSET ?4");
    if (!middle.Prepared()) {
        return std::nullopt;
    }
    middle.Bind(1, _kind.operation).Bind(2, _kind.tier).Bind(3, *step * 100).Bind(4, middleIndex - before).Bind(5, _since);
    return MiddleOf(middle, _kind.answers % 2 == 0);
}

// Every answer since a UTC midnight, from the per-day and per-block totals; _usual gets
// each kind's most played operation count.
std::vector<KindStats> KindsFromDayTotals(sqlite3* _db, UtcMillis _since, std::map<Key, std::int32_t>& _usual)
{
    const std::int64_t day = _since / MS_PER_DAY;
    const std::int64_t block = day / DAYS_PER_BLOCK;
    bool lessTheDaysBefore = false;
    {
        SqlStatement span(_db, "SELECT MIN(day), MAX(day) FROM day_totals");
        if (span.Prepared() && span.Step() == SQLITE_ROW && !span.IsNull(0)) {
            lessTheDaysBefore = block - span.Int(0) / DAYS_PER_BLOCK < span.Int(1) / DAYS_PER_BLOCK - block;
        }
    }
    std::map<Key, KindSum> sums;
    const std::string countsSql = SumsSinceDay("totals", lessTheDaysBefore);
    const std::string stepsSql = SumsSinceDay("steps", lessTheDaysBefore);
    SqlStatement counts(_db, countsSql.c_str());
    SqlStatement steps(_db, stepsSql.c_str());
    if (counts.Prepared() && steps.Prepared()) {
        counts.Bind(1, block).Bind(2, day);
        steps.Bind(1, block).Bind(2, day);
        // Rows come by kind and then by operation count, smallest first.
        while (counts.Step() == SQLITE_ROW) {
            KindSum& sum = sums[{counts.Text(0), counts.Text(1)}];
            const std::int64_t answers = counts.Int(3);
            sum.answers += answers;
            sum.correct += counts.Int(4);
            sum.timedOut += counts.Int(5);
            if (answers > sum.usualAnswers) {
                sum.usualAnswers = answers;
                sum.usualCount = std::clamp(static_cast<std::int32_t>(counts.Int(2)), 1, 4);
            }
        }
        while (steps.Step() == SQLITE_ROW) {
            if (steps.Int(3) > 0) {
                sums[{steps.Text(0), steps.Text(1)}].steps[steps.Int(2)] = steps.Int(3);
            }
        }
    }
    std::vector<KindStats> kinds = EmptyKinds();
    for (KindStats& kind : kinds) {
        const auto it = sums.find({kind.operation, kind.tier});
        if (it == sums.end()) {
            continue;
        }
        kind.answers = it->second.answers;
        kind.correct = it->second.correct;
        kind.timedOut = it->second.timedOut;
        kind.medianMs = MedianSince(_db, kind, it->second.steps, _since);
        _usual[{kind.operation, kind.tier}] = it->second.usualCount;
    }
    return kinds;
}

// Every answer ever, from the running totals.
std::vector<KindStats> KindsFromTotals(sqlite3* _db)
{
    std::vector<KindStats> kinds = EmptyKinds();
    // kind_totals has a row for each operation count, so a kind's rows are added up here.
    SqlStatement counts(_db, "SELECT operation, tier, SUM(answers), SUM(correct), SUM(timed_out) FROM kind_totals"
                             " GROUP BY operation, tier");
    if (!counts.Prepared()) {
        return kinds;
    }
    Store(kinds, counts);
    for (KindStats& kind : kinds) {
        kind.medianMs = MedianFromSteps(_db, kind);
    }
    return kinds;
}

std::vector<DayStats> Days(sqlite3* _db, UtcMillis _now)
{
    // Today is one of the chart days, so the first lies CHART_DAYS - 1 = 29 days before today's
    // midnight.
    const UtcMillis first = DayStart(_now) - (ProgressReport::CHART_DAYS - 1) * MS_PER_DAY;
    std::vector<DayStats> days;
    for (int i = 0; i < ProgressReport::CHART_DAYS; ++i) {
        days.push_back({first + i * MS_PER_DAY});
    }
    // Without a connection the chart still gets its 30 dated, empty days.
    if (_db == nullptr) {
        return days;
    }
    const bool totals = HasTotals(_db);
    // Both queries return the day's position in the chart as their first column. day_totals
    // numbers days from the epoch, and first is a whole number of days, so ?1 / ?2 is exactly the
    // first day's number. The upper limit is tomorrow's midnight, which leaves out answers dated
    // later than today.
    SqlStatement perDay(_db, totals ? "SELECT day - ?1 / ?2, answers, correct FROM day_totals WHERE day >= ?1 / ?2 AND day < ?3 / ?2"
                                    : "SELECT (answered_at - ?1) / ?2, COUNT(*), SUM(outcome = 'correct')"
                                      " FROM answers WHERE answered_at >= ?1 AND answered_at < ?3 GROUP BY 1");
    if (!perDay.Prepared()) {
        return days;
    }
    perDay.Bind(1, first).Bind(2, MS_PER_DAY).Bind(3, first + ProgressReport::CHART_DAYS * MS_PER_DAY);
    while (perDay.Step() == SQLITE_ROW) {
        const std::int64_t index = perDay.Int(0);
        // The position comes from the file, so it is tested before it serves as a vector index.
        if (index >= 0 && index < ProgressReport::CHART_DAYS) {
            days[static_cast<std::size_t>(index)].answers = perDay.Int(1);
            days[static_cast<std::size_t>(index)].correct = perDay.Int(2);
        }
    }
    return days;
}

std::int32_t UsualOperationCount(sqlite3* _db, const KindStats& _kind, UtcMillis _since)
{
    // kind_totals carries no times, so it can answer only for the whole history.
    const bool totals = _since == 0 && HasTotals(_db);
    // The condition ?3 = 0 holds whenever the totals are used; it gives both queries the same
    // three parameters, so one chain of binds fits either.
    SqlStatement usual(_db, totals ? "SELECT operation_count FROM kind_totals WHERE operation = ?1 AND tier = ?2 AND ?3 = 0"
                                     " ORDER BY answers DESC, operation_count LIMIT 1"
                                   : "SELECT operation_count FROM answers WHERE operation = ?1 AND tier = ?2 AND answered_at >= ?3"
                                     " GROUP BY operation_count ORDER BY COUNT(*) DESC, operation_count LIMIT 1");
    if (!usual.Prepared()) {
        return 1;
    }
    usual.Bind(1, _kind.operation).Bind(2, _kind.tier).Bind(3, _since);
    if (usual.Step() != SQLITE_ROW) {
        return 1;
    }
    // Stored counts are not limited by the schema; the clamp keeps the advice between 1 and 4, and
    // kinds without a usable row get 1.
    return std::clamp(static_cast<std::int32_t>(usual.Int(0)), 1, 4);
}

// _usual: the operation counts when the kinds came from the per-day totals.
std::optional<Advice> Weakest(sqlite3* _db, const std::vector<KindStats>& _kinds, UtcMillis _since,
                              const std::map<Key, std::int32_t>& _usual)
{
    const KindStats* weakest = nullptr;
    for (const KindStats& kind : _kinds) {
        if (kind.answers < ProgressReport::MIN_ANSWERS_FOR_ADVICE) {
            continue;
        }
        if (weakest == nullptr) {
            weakest = &kind;
            continue;
        }
        // Compared as exact fractions, so equal accuracies tie however they are counted.
        const std::int64_t left = kind.correct * weakest->answers;
        const std::int64_t right = weakest->correct * kind.answers;
        if (left < right || (left == right && kind.medianMs.value_or(0.0) > weakest->medianMs.value_or(0.0))) {
            weakest = &kind;
        }
    }
    if (weakest == nullptr) {
        return std::nullopt;
    }
    const auto usual = _usual.find({weakest->operation, weakest->tier});
    return Advice{*weakest, usual != _usual.end() ? usual->second : UsualOperationCount(_db, *weakest, _since)};
}

} // namespace

// The three totals add up the all-time list only. The week is part of that window, so adding it
// would count its answers twice.
std::int64_t ProgressReport::TotalAnswers() const
{
    std::int64_t total = 0;
    for (const KindStats& kind : allTime) {
        total += kind.answers;
    }
    return total;
}

std::int64_t ProgressReport::TotalCorrect() const
{
    std::int64_t total = 0;
    for (const KindStats& kind : allTime) {
        total += kind.correct;
    }
    return total;
}

std::int64_t ProgressReport::TotalTimedOut() const
{
    std::int64_t total = 0;
    for (const KindStats& kind : allTime) {
        total += kind.timedOut;
    }
    return total;
}

ProgressReport BuildReport(const HistoryStore& _store, UtcMillis _now, UtcMillis _since)
{
    ProgressReport report;
    sqlite3* db = _store.Connection();
    if (db == nullptr) {
        report.week = EmptyKinds();
        report.allTime = EmptyKinds();
        report.days = Days(nullptr, _now);
        return report;
    }
    // One read transaction: every figure comes from the same moment of the file.
    Engine::Sqlite::Exec(db, "BEGIN");
    const UtcMillis weekStart = std::max(_since, DayStart(_now) - (ProgressReport::WEEK_DAYS - 1) * MS_PER_DAY);
    std::map<Key, std::int32_t> weekUsual;
    std::map<Key, std::int32_t> usual;
    auto kindsSince = [db](UtcMillis _from, std::map<Key, std::int32_t>& _usual) {
        return DayTotalsAnswer(db, _from) ? KindsFromDayTotals(db, _from, _usual) : KindsInRange(db, _from);
    };
    report.week = kindsSince(weekStart, weekUsual);
    report.allTime = _since == 0 && HasTotals(db) ? KindsFromTotals(db) : kindsSince(_since, usual);
    report.days = Days(db, _now);
    report.weakest = Weakest(db, report.allTime, _since, usual);
    Engine::Sqlite::Exec(db, "COMMIT");
    return report;
}

} // namespace Numora::History
