// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/PracticeStore.h"

#include "server/StoreAccess.h"

namespace Numora::Server {

using namespace StoreAccess;

namespace {

// StateOfRow reads these eight columns by position, so their order must change in both places
// together. The query must name pupil_facts as f.
constexpr const char* FACT_COLUMNS =
    "f.operation, f.lhs, f.rhs, f.answers, f.right_answers, f.median_ms, f.recall, f.last_seen";
constexpr const char* FACT_ORDER = "f.operation, f.lhs, f.rhs";

// _at is the column where operation, lhs and rhs begin, in that order: 0 when the row starts with
// the fact, 1 when an id comes first.
ClassFact FactOfRow(const SqlRow& _row, std::size_t _at)
{
    return {.operation = static_cast<std::int32_t>(Number(_row[_at])),
            .left = static_cast<std::int32_t>(Number(_row[_at + 1])),
            .right = static_cast<std::int32_t>(Number(_row[_at + 2]))};
}

// Median and recall may be null in the table and then stay nullopt, which keeps "not known" apart
// from a real 0.
PracticeStore::FactState StateOfRow(const SqlRow& _row, std::size_t _at)
{
    return {.fact = FactOfRow(_row, _at),
            .answers = Number(_row[_at + 3]),
            .right = Number(_row[_at + 4]),
            .medianMs = MaybeNumber(_row[_at + 5]),
            .recall = MaybeNumber(_row[_at + 6]),
            .lastSeen = _row[_at + 7].value_or("")};
}

} // namespace

PracticeStore::PracticeStore(Database& _database) : database(_database) {}

// Everything runs inside one Write: the batch key is claimed, the pupil is checked, then the
// counts are added. A client that got no reply can send the same batch again under the same key
// and gets DUPLICATE, with nothing counted twice.
PracticeStore::Outcome PracticeStore::Store(const ClassStore::PupilSession& _pupil, const Batch& _batch,
                                            const std::string& _now)
{
    // Removed between reading their token and now: nothing of the batch may stay.
    struct PupilGone {};
    try {
        return Write(database, [&](SqlConnection& _connection) {
            // On a conflict the insert does nothing and returns no row, so an empty result means
            // this pupil's key was stored before. It must come ahead of the counts, which only add
            // and can't notice a repeat.
            if (_connection
                    .Bind("INSERT INTO pupil_batches(pupil_id, key, received) VALUES($1, $2, $3)"
                          " ON CONFLICT DO NOTHING RETURNING pupil_id",
                          {_pupil.pupilId, _batch.key, _now})
                    .empty()) {
                return Outcome::DUPLICATE;
            }
            // The update also serves as the test that the pupil still exists: no row returned
            // means no such pupil.
            if (_connection.Bind("UPDATE pupils SET last_batch = $2 WHERE id = $1 RETURNING id", {_pupil.pupilId, _now})
                    .empty()) {
                // Thrown, not returned, because returning would end Write normally and keep the
                // key just inserted.
                throw PupilGone{};
            }
            return StoreCounts(_connection, _pupil, _batch);
        });
    } catch (const PupilGone&) {
        return Outcome::NO_PUPIL;
    }
}

// Adds the batch to the pupil's facts, the class's sums, the pupil's day and, where it applies,
// the goal. Each statement adds to what is stored, so it must run once per batch, on Store's
// connection after the key is claimed.
PracticeStore::Outcome PracticeStore::StoreCounts(SqlConnection& _connection, const ClassStore::PupilSession& _pupil,
                                                  const Batch& _batch)
{
    // Summed over the batch's facts, for the day and goal rows below.
    std::int64_t answers = 0;
    for (const FactState& fact : _batch.facts) {
        answers += fact.answers;
        const std::vector<SqlParam> key = {_pupil.pupilId, std::int64_t{fact.fact.operation},
                                           std::int64_t{fact.fact.left}, std::int64_t{fact.fact.right}};
        // Must be read before the upsert overwrites it. No row means the pupil is new to this
        // fact; a row with a null recall means the fact was practised without a recall being
        // known.
        const auto before = _connection.Bind(
            "SELECT recall FROM pupil_facts WHERE pupil_id = $1 AND operation = $2 AND lhs = $3 AND rhs = $4", key);
        // Here excluded is the batch's row and pupil_facts the stored one. Counts add up whatever
        // order batches arrive in, but the median and recall follow last_seen, with a tie going to
        // the batch. With 10 answers and recall 800 stored, an older batch of 5 answers with
        // recall 600 leaves 15 answers and recall 800. COALESCE keeps the stored value when a
        // newer batch has none. RETURNING gives the recall after this merge, which may differ from
        // the batch's.
        const auto after = _connection.Bind(
            "INSERT INTO pupil_facts(pupil_id, operation, lhs, rhs, answers, right_answers, median_ms, recall,"
            " last_seen, class_id) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"
            " ON CONFLICT(pupil_id, operation, lhs, rhs) DO UPDATE SET"
            " answers = pupil_facts.answers + excluded.answers,"
            " right_answers = pupil_facts.right_answers + excluded.right_answers,"
            " median_ms = CASE WHEN excluded.last_seen >= pupil_facts.last_seen"
            "  THEN COALESCE(excluded.median_ms, pupil_facts.median_ms) ELSE pupil_facts.median_ms END,"
            " recall = CASE WHEN excluded.last_seen >= pupil_facts.last_seen"
            "  THEN COALESCE(excluded.recall, pupil_facts.recall) ELSE pupil_facts.recall END,"
            " last_seen = CASE WHEN excluded.last_seen >= pupil_facts.last_seen"
            "  THEN excluded.last_seen ELSE pupil_facts.last_seen END RETURNING recall",
            {_pupil.pupilId, std::int64_t{fact.fact.operation}, std::int64_t{fact.fact.left},
             std::int64_t{fact.fact.right}, fact.answers, fact.right, Nullable(fact.medianMs),
             Nullable(fact.recall), fact.lastSeen, _pupil.classId});
        // The class's sums move by what this fact of this pupil changed.
        const auto oldRecall = before.empty() ? std::nullopt : MaybeNumber(before[0][0]);
        // Insert and update both return the row, so one is expected here; at() throws if there is
        // none.
        const auto newRecall = MaybeNumber(after.at(0).at(0));
        // Recall enters as a difference, so the sum stays right without rereading the other
        // pupils. A first recall of 700 adds 1 to recall_count and 700 to recall_sum; a later move
        // to 650 adds 0 and -50. A missing recall counts as 0 in the sum and is left out of
        // recall_count, so an average must divide by recall_count, not by pupils. The pupil is
        // counted in pupils only when their fact row is new.
        _connection.Bind(
            "INSERT INTO class_facts(class_id, teacher_id, operation, lhs, rhs, answers, right_answers, pupils,"
            " recall_sum, recall_count) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"
            " ON CONFLICT(class_id, operation, lhs, rhs) DO UPDATE SET"
            " answers = class_facts.answers + excluded.answers,"
            " right_answers = class_facts.right_answers + excluded.right_answers,"
            " pupils = class_facts.pupils + excluded.pupils, recall_sum = class_facts.recall_sum + excluded.recall_sum,"
            " recall_count = class_facts.recall_count + excluded.recall_count",
            {_pupil.classId, _pupil.teacherId, std::int64_t{fact.fact.operation}, std::int64_t{fact.fact.left},
             std::int64_t{fact.fact.right}, fact.answers, fact.right, std::int64_t{before.empty() ? 1 : 0},
             newRecall.value_or(0) - oldRecall.value_or(0),
             std::int64_t{newRecall ? 1 : 0} - std::int64_t{oldRecall ? 1 : 0}});
    }
    // Written even when the batch has no facts: its seconds still count, with 0 answers.
    _connection.Bind("INSERT INTO pupil_days(pupil_id, day, answers, seconds) VALUES($1, $2, $3, $4)"
                     " ON CONFLICT(pupil_id, day) DO UPDATE SET answers = pupil_days.answers + excluded.answers,"
                     " seconds = pupil_days.seconds + excluded.seconds",
                     {_pupil.pupilId, _batch.day, answers, _batch.seconds});
    // The assignment may have been replaced since the session began, or belong to another class.
    // The batch then still counts for the facts and the day, just not toward a goal, and the
    // outcome is STORED all the same.
    if (_batch.assignmentId &&
        !_connection.Bind("SELECT id FROM assignments WHERE id = $1 AND class_id = $2", {*_batch.assignmentId, _pupil.classId})
             .empty()) {
        _connection.Bind(
            "INSERT INTO goal_days(pupil_id, assignment_id, day, answers, seconds) VALUES($1, $2, $3, $4, $5)"
            " ON CONFLICT(pupil_id, assignment_id, day) DO UPDATE SET answers = goal_days.answers + excluded.answers,"
            " seconds = goal_days.seconds + excluded.seconds",
            {_pupil.pupilId, *_batch.assignmentId, _batch.day, answers, _batch.seconds});
    }
    return Outcome::STORED;
}

// No row yet means no practice toward the assignment that day, so the result is 0 and 0, not an
// error.
std::pair<std::int64_t, std::int64_t> PracticeStore::Progress(std::int64_t _pupilId, std::int64_t _assignmentId,
                                                              const std::string& _day)
{
    return Read(database, [&](SqlConnection& _connection) {
        const auto rows = _connection.Bind(
            "SELECT answers, seconds FROM goal_days WHERE pupil_id = $1 AND assignment_id = $2 AND day = $3",
            {_pupilId, _assignmentId, _day});
        return rows.empty() ? std::pair<std::int64_t, std::int64_t>{0, 0}
                            : std::pair{Number(rows[0][0]), Number(rows[0][1])};
    });
}

// Ordered by pupil first, so that one pupil's facts lie together. The class is taken from
// pupil_facts itself, without a join to pupils.
std::vector<PracticeStore::PupilFact> PracticeStore::FactsOfClass(std::int64_t _classId)
{
    return Read(database, [&](SqlConnection& _connection) {
        std::vector<PupilFact> facts;
        const auto rows = _connection.Bind(std::string("SELECT f.pupil_id, ") + FACT_COLUMNS +
                                               " FROM pupil_facts f WHERE f.class_id = $1 ORDER BY f.pupil_id, " +
                                               FACT_ORDER,
                                           {_classId});
        facts.reserve(rows.size());
        for (const SqlRow& row : rows) {
            // Column 0 is the pupil's id, so the fact's columns start at 1.
            facts.push_back({.pupilId = Number(row[0]), .state = StateOfRow(row, 1)});
        }
        return facts;
    });
}

// An id without any facts gives an empty list.
std::vector<PracticeStore::FactState> PracticeStore::FactsOfPupil(std::int64_t _pupilId)
{
    return Read(database, [&](SqlConnection& _connection) {
        std::vector<FactState> facts;
        for (const SqlRow& row : _connection.Bind(std::string("SELECT ") + FACT_COLUMNS +
                                                      " FROM pupil_facts f WHERE f.pupil_id = $1 ORDER BY " + FACT_ORDER,
                                                  {_pupilId})) {
            facts.push_back(StateOfRow(row, 0));
        }
        return facts;
    });
}

// Reads the sums that StoreCounts keeps up to date, one row per class and fact, instead of adding
// up every pupil's facts. The query sets no order, so callers can't rely on one.
std::vector<PracticeStore::ClassFactSum> PracticeStore::FactsOfTeacher(std::int64_t _teacherId)
{
    return Read(database, [&](SqlConnection& _connection) {
        std::vector<ClassFactSum> sums;
        const auto rows = _connection.Bind(
            "SELECT class_id, operation, lhs, rhs, answers, right_answers, pupils, recall_sum, recall_count"
            " FROM class_facts WHERE teacher_id = $1",
            {_teacherId});
        sums.reserve(rows.size());
        for (const SqlRow& row : rows) {
            sums.push_back({.classId = Number(row[0]),
                            .fact = FactOfRow(row, 1),
                            .answers = Number(row[4]),
                            .right = Number(row[5]),
                            .pupils = Number(row[6]),
                            .recallSum = Number(row[7]),
                            .recallCount = Number(row[8])});
        }
        return sums;
    });
}

// The bounds are compared as text, which works because days are written year first with fixed
// widths.
std::vector<PracticeStore::Day> PracticeStore::DaysOfClass(std::int64_t _classId, const std::string& _from,
                                                           const std::string& _to, const ClassStore::GoalNeed& _goal)
{
    return Read(database, [&](SqlConnection& _connection) {
        std::vector<Day> days;
        // The left join keeps days that have practice but no row for this assignment. Their g
        // columns are null, the comparison isn't true, and CASE gives 0, so such a day is not met
        // even when both needs are 0. With needs of 20 answers and 600 seconds, 25 answers in 500
        // seconds isn't enough.
        const auto rows = _connection.Bind(
            "SELECT d.pupil_id, d.day, d.answers, d.seconds,"
            " CASE WHEN g.answers >= $4 AND g.seconds >= $5 THEN 1 ELSE 0 END"
            " FROM pupils p JOIN pupil_days d ON d.pupil_id = p.id"
            " LEFT JOIN goal_days g ON g.pupil_id = d.pupil_id AND g.day = d.day AND g.assignment_id = $6"
            " WHERE p.class_id = $1 AND d.day >= $2 AND d.day <= $3 ORDER BY d.pupil_id, d.day",
            {_classId, _from, _to, _goal.answers, _goal.seconds, _goal.assignmentId});
        for (const SqlRow& row : rows) {
            days.push_back({.pupilId = Number(row[0]),
                            .day = row[1].value_or(""),
                            .answers = Number(row[2]),
                            .seconds = Number(row[3]),
                            .goalMet = Number(row[4]) != 0});
        }
        return days;
    });
}

} // namespace Numora::Server
