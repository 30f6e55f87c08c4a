#include "game/history/HistoryReport.h"

#include "game/data/Constants.h"
#include "game/history/HistoryStore.h"
#include "game/history/SqlStatement.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Numora::History {

namespace {

using Key = std::pair<std::string, std::string>;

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

// The median of one kind: the middle value, or the mean of the middle two, read from the
// index in response-time order.
std::optional<double> Median(sqlite3* _db, const KindStats& _kind, UtcMillis _since)
{
    if (_kind.answers == 0) {
        return std::nullopt;
    }
    // An older file without the index still answers, only slower.
    const bool indexed = sqlite3_exec(_db, "SELECT 1 FROM answers INDEXED BY answers_by_kind LIMIT 0", nullptr, nullptr,
                                      nullptr) == SQLITE_OK;
    SqlStatement middle(_db, indexed ? "SELECT response_ms FROM answers INDEXED BY answers_by_kind"
                                       " WHERE operation = ?1 AND tier = ?2 AND answered_at >= ?3"
                                       " ORDER BY response_ms LIMIT ?4 OFFSET ?5"
                                     : "SELECT response_ms FROM answers"
                                       " WHERE operation = ?1 AND tier = ?2 AND answered_at >= ?3"
                                       " ORDER BY response_ms LIMIT ?4 OFFSET ?5");
    if (!middle.Prepared()) {
        return std::nullopt;
    }
    const std::int64_t count = _kind.answers % 2 == 0 ? 2 : 1;
    middle.Bind(1, _kind.operation).Bind(2, _kind.tier).Bind(3, _since).Bind(4, count).Bind(5, (_kind.answers - 1) / 2);
    double sum = 0.0;
    int seen = 0;
    while (middle.Step() == SQLITE_ROW) {
        sum += static_cast<double>(middle.Int(0));
        ++seen;
    }
    if (seen == 0) {
        return std::nullopt;
    }
    return sum / seen;
}

std::vector<KindStats> Kinds(sqlite3* _db, UtcMillis _since)
{
    std::vector<KindStats> kinds = EmptyKinds();
    std::map<Key, KindStats*> byKey;
    for (KindStats& kind : kinds) {
        byKey[{kind.operation, kind.tier}] = &kind;
    }
    SqlStatement counts(_db, "SELECT operation, tier, COUNT(*), SUM(outcome = 'correct'), SUM(outcome = 'timeout')"
                             " FROM answers WHERE answered_at >= ?1 GROUP BY operation, tier");
    if (!counts.Prepared()) {
        return kinds;
    }
    counts.Bind(1, _since);
    while (counts.Step() == SQLITE_ROW) {
        const auto it = byKey.find({counts.Text(0), counts.Text(1)});
        if (it == byKey.end()) {
            continue; // an operation or tier this game does not know
        }
        it->second->answers = counts.Int(2);
        it->second->correct = counts.Int(3);
        it->second->timedOut = counts.Int(4);
    }
    for (KindStats& kind : kinds) {
        kind.medianMs = Median(_db, kind, _since);
    }
    return kinds;
}

std::vector<DayStats> Days(sqlite3* _db, UtcMillis _now)
{
    const UtcMillis first = DayStart(_now) - (ProgressReport::CHART_DAYS - 1) * MS_PER_DAY;
    std::vector<DayStats> days;
    for (int i = 0; i < ProgressReport::CHART_DAYS; ++i) {
        days.push_back({first + i * MS_PER_DAY});
    }
    if (_db == nullptr) {
        return days;
    }
    SqlStatement perDay(_db, "SELECT (answered_at - ?1) / ?2, COUNT(*), SUM(outcome = 'correct')"
                             " FROM answers WHERE answered_at >= ?1 AND answered_at < ?3 GROUP BY 1");
    if (!perDay.Prepared()) {
        return days;
    }
    perDay.Bind(1, first).Bind(2, MS_PER_DAY).Bind(3, first + ProgressReport::CHART_DAYS * MS_PER_DAY);
    while (perDay.Step() == SQLITE_ROW) {
        const std::int64_t index = perDay.Int(0);
        if (index >= 0 && index < ProgressReport::CHART_DAYS) {
            days[static_cast<std::size_t>(index)].answers = perDay.Int(1);
            days[static_cast<std::size_t>(index)].correct = perDay.Int(2);
        }
    }
    return days;
}

std::int32_t UsualOperationCount(sqlite3* _db, const KindStats& _kind, UtcMillis _since)
{
    SqlStatement usual(_db, "SELECT operation_count FROM answers WHERE operation = ?1 AND tier = ?2 AND answered_at >= ?3"
                            " GROUP BY operation_count ORDER BY COUNT(*) DESC, operation_count LIMIT 1");
    if (!usual.Prepared()) {
        return 1;
    }
    usual.Bind(1, _kind.operation).Bind(2, _kind.tier).Bind(3, _since);
    if (usual.Step() != SQLITE_ROW) {
        return 1;
    }
    return std::clamp(static_cast<std::int32_t>(usual.Int(0)), 1, 4);
}

std::optional<Advice> Weakest(sqlite3* _db, const std::vector<KindStats>& _kinds, UtcMillis _since)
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
    return Advice{*weakest, UsualOperationCount(_db, *weakest, _since)};
}

} // namespace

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
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const UtcMillis weekStart = std::max(_since, DayStart(_now) - (ProgressReport::WEEK_DAYS - 1) * MS_PER_DAY);
    report.week = Kinds(db, weekStart);
    report.allTime = Kinds(db, _since);
    report.days = Days(db, _now);
    report.weakest = Weakest(db, report.allTime, _since);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return report;
}

} // namespace Numora::History
