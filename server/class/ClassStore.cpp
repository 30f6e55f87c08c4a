// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/ClassStore.h"

#include "server/StoreAccess.h"

namespace Numora::Server {

using namespace StoreAccess;

namespace {

// Keeps classes, pupils, PINs, pupil tokens and assignments in SQL, each method being one Read or
// Write callback on the shared database. Calls that take a teacher id match it against the class
// in their SQL, so another teacher's class looks like one that does not exist. Calls that take
// only a class or pupil id do not check the teacher, so the caller must have settled that first,
// for instance through ClassOf. Pupils are removed in two steps: DeletePupilsWhere clears what
// hangs on them and recounts class sums, then the caller deletes the pupil rows themselves.
constexpr const char* CLASS_COLUMNS =
    "SELECT c.id, c.name, c.join_code, c.show_names, c.typed_names, c.created,"
    " (SELECT COUNT(*) FROM pupils p WHERE p.class_id = c.id),"
    " a.id, a.set_code, a.due, a.goal_kind, a.goal_amount, a.created"
    " FROM classes c LEFT JOIN assignments a ON a.class_id = c.id";

// Reads columns by position, so it must change together with CLASS_COLUMNS: 0 to 6 are the class
// and its pupil count, 7 to 12 the assignment. The schema allows one assignment per class, so the
// join gives one row per class.
ClassStore::ClassInfo ClassOfRow(const SqlRow& _row)
{
    ClassStore::ClassInfo info{.id = Number(_row[0]),
                               .name = _row[1].value_or(""),
                               .joinCode = _row[2].value_or(""),
                               .showNames = Number(_row[3]) != 0,
                               .typedNames = Number(_row[4]) != 0,
                               .created = _row[5].value_or(""),
                               .pupilCount = Number(_row[6])};
    // The LEFT JOIN leaves the assignment's id NULL for a class without one, and info.assignment
    // then stays empty.
    if (_row[7]) {
        // due and goalKind stay optional, so a missing date or goal can be told from an empty
        // text; a NULL amount becomes 0.
        info.assignment = ClassStore::Assignment{.id = Number(_row[7]),
                                                 .setCode = _row[8].value_or(""),
                                                 .due = _row[9],
                                                 .goalKind = _row[10],
                                                 .goalAmount = MaybeNumber(_row[11]).value_or(0),
                                                 .created = _row[12].value_or("")};
    }
    return info;
}

// Positions follow JOIN_PUPIL_COLUMNS. A NULL pin_hash stays nullopt, which is how a pupil who has
// not set a PIN is told from one who has.
ClassStore::JoinPupil JoinPupilOfRow(const SqlRow& _row)
{
    return {.id = Number(_row[0]),
            .name = _row[1].value_or(""),
            .pinHash = _row[2],
            .pinFailures = static_cast<int>(Number(_row[3])),
            .pinPausedUntil = _row[4]};
}

constexpr const char* JOIN_PUPIL_COLUMNS = "SELECT id, name, pin_hash, pin_failures, pin_paused_until FROM pupils";

// Everything of the pupils _where selects (an SQL condition on pupils, binding $1), and
// their part of their classes' sums: those are counted again from the pupils left.
void DeletePupilsWhere(SqlConnection& _connection, const std::string& _where, const SqlParam& _param)
{
    // The child rows are found through the pupils table, so the pupils must still be there while
    // this runs. Callers delete them afterwards with the same condition; deleting them first would
    // make this subquery empty and leave the child rows behind.
    const std::string pupils = "(SELECT id FROM pupils WHERE " + _where + ")";
    // A cutoff condition can match pupils of several classes, so each affected class is listed
    // once for the recount.
    const auto classes = _connection.Bind("SELECT DISTINCT class_id FROM pupils WHERE " + _where, {_param});
    for (const char* table : {"pupil_facts", "pupil_days", "goal_days", "pupil_batches", "pupil_tokens"}) {
        // pupil_facts must be emptied of these pupils before the loop below, because the sums are
        // rebuilt from what is left in it.
        _connection.Bind(std::string("DELETE FROM ") + table + " WHERE pupil_id IN " + pupils, {_param});
    }
    for (const SqlRow& row : classes) {
        const std::int64_t classId = Number(row[0]);
        // The old sums go first, so a fact that only the removed pupils had answered leaves no row
        // behind.
        _connection.Bind("DELETE FROM class_facts WHERE class_id = $1", {classId});
        // pupil_facts holds one row per pupil and fact, so COUNT(*) is the number of pupils who
        // met the fact. COUNT(f.recall) skips NULLs: with recalls of 900 and NULL, pupils is 2,
        // recall_sum 900 and recall_count 1, so a mean must divide by recall_count. COALESCE gives
        // 0 where no pupil has a recall yet. A class with no facts left gets no rows.
        _connection.Bind(
            "INSERT INTO class_facts(class_id, teacher_id, operation, lhs, rhs, answers, right_answers, pupils,"
            " recall_sum, recall_count) SELECT f.class_id, c.teacher_id, f.operation, f.lhs, f.rhs, SUM(f.answers),"
            " SUM(f.right_answers), COUNT(*), COALESCE(SUM(f.recall), 0), COUNT(f.recall)"
            " FROM pupil_facts f JOIN classes c ON c.id = f.class_id WHERE f.class_id = $1"
            " GROUP BY f.class_id, c.teacher_id, f.operation, f.lhs, f.rhs",
            {classId});
    }
}

} // namespace

ClassStore::ClassStore(Database& _database) : database(_database) {}

// Turns an assignment's goal into the two minimums that PupilsOf compares each day with. Only one
// of them is set from the goal; without an assignment or a goal kind the result is a default
// GoalNeed.
ClassStore::GoalNeed ClassStore::NeedOf(const std::optional<Assignment>& _assignment)
{
    if (!_assignment || !_assignment->goalKind) {
        return {};
    }
    GoalNeed need{.assignmentId = _assignment->id};
    if (*_assignment->goalKind == "minutes") {
        // Days are recorded in seconds, so a goal of 10 minutes becomes 600.
        need.seconds = _assignment->goalAmount * 60;
    } else {
        // Every goal kind other than "minutes" is taken as a number of answers, so a new kind
        // needs its own branch here.
        need.answers = _assignment->goalAmount;
    }
    return need;
}

std::vector<ClassStore::ClassInfo> ClassStore::ClassesOf(std::int64_t _teacherId)
{
    return Read(database, [&](SqlConnection& _connection) {
        std::vector<ClassInfo> classes;
        for (const SqlRow& row :
             _connection.Bind(std::string(CLASS_COLUMNS) + " WHERE c.teacher_id = $1 ORDER BY c.id", {_teacherId})) {
            classes.push_back(ClassOfRow(row));
        }
        return classes;
    });
}

std::optional<ClassStore::ClassInfo> ClassStore::ClassOf(std::int64_t _teacherId, std::int64_t _classId)
{
    return Read(database, [&](SqlConnection& _connection) -> std::optional<ClassInfo> {
        const auto rows =
            _connection.Bind(std::string(CLASS_COLUMNS) + " WHERE c.teacher_id = $1 AND c.id = $2", {_teacherId, _classId});
        return rows.empty() ? std::nullopt : std::optional(ClassOfRow(rows[0]));
    });
}

// Returns the new id, or nullopt when the insert hits a unique column, which is how a join code
// already in use shows itself. The conflict raises no error, so the caller can try again with
// another code.
std::optional<std::int64_t> ClassStore::AddClass(std::int64_t _teacherId, const std::string& _name,
                                                 const std::string& _joinCode, bool _showNames, bool _typedNames,
                                                 const std::string& _now)
{
    return Write(database, [&](SqlConnection& _connection) -> std::optional<std::int64_t> {
        const auto rows = _connection.Bind(
            "INSERT INTO classes(teacher_id, name, join_code, show_names, typed_names, created)"
            " VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING RETURNING id",
            {_teacherId, _name, _joinCode, std::int64_t{_showNames}, std::int64_t{_typedNames}, _now});
        return rows.empty() ? std::nullopt : std::optional(Number(rows[0][0]));
    });
}

// Changes only the fields that are given: a nullopt is bound as NULL, and COALESCE then keeps the
// stored value. Returns false when the teacher has no such class.
bool ClassStore::UpdateClass(std::int64_t _teacherId, std::int64_t _classId, const std::optional<std::string>& _name,
                             std::optional<bool> _showNames, std::optional<bool> _typedNames)
{
    const auto flag = [](std::optional<bool> _value) {
        // A given false is bound as 0, not NULL, so a flag can be switched off as well as left
        // alone.
        return _value ? SqlParam(std::int64_t{*_value}) : SqlParam(nullptr);
    };
    return Write(database, [&](SqlConnection& _connection) {
        return !_connection
                    .Bind("UPDATE classes SET name = COALESCE($3, name), show_names = COALESCE($4, show_names),"
                          " typed_names = COALESCE($5, typed_names) WHERE teacher_id = $1 AND id = $2 RETURNING id",
                          {_teacherId, _classId, Nullable(_name), flag(_showNames), flag(_typedNames)})
                    .empty();
    });
}

bool ClassStore::DeleteClass(std::int64_t _teacherId, std::int64_t _classId)
{
    return Write(database, [&](SqlConnection& _connection) {
        // Ownership is settled before anything is deleted, since the statements below go by class
        // id alone.
        if (_connection.Bind("SELECT id FROM classes WHERE teacher_id = $1 AND id = $2", {_teacherId, _classId}).empty()) {
            return false;
        }
        // Must come before the pupils are deleted, as it finds their rows through them. It also
        // removes the class's goal_days, which belong to its pupils.
        DeletePupilsWhere(_connection, "class_id = $1", _classId);
        _connection.Bind("DELETE FROM pupils WHERE class_id = $1", {_classId});
        _connection.Bind("DELETE FROM assignments WHERE class_id = $1", {_classId});
        _connection.Bind("DELETE FROM class_facts WHERE class_id = $1", {_classId});
        _connection.Bind("DELETE FROM classes WHERE id = $1", {_classId});
        return true;
    });
}

// Has three results: nullopt when the teacher has no such class, false when the code is in use,
// true when it is set. The class's own present code counts as in use too, so setting it again
// gives false.
std::optional<bool> ClassStore::SetJoinCode(std::int64_t _teacherId, std::int64_t _classId, const std::string& _joinCode)
{
    return Write(database, [&](SqlConnection& _connection) -> std::optional<bool> {
        if (_connection.Bind("SELECT id FROM classes WHERE teacher_id = $1 AND id = $2", {_teacherId, _classId}).empty()) {
            return std::nullopt;
        }
        if (!_connection.Bind("SELECT id FROM classes WHERE join_code = $1", {_joinCode}).empty()) {
            return false;
        }
        _connection.Bind("UPDATE classes SET join_code = $2 WHERE id = $1", {_classId, _joinCode});
        return true;
    });
}

// Lists a class by name_key, with each pupil's figures for _day and the number of days that met
// _goal, usually made by NeedOf for the class's current assignment.
std::vector<ClassStore::Pupil> ClassStore::PupilsOf(std::int64_t _classId, const std::string& _day,
                                                    const GoalNeed& _goal)
{
    return Read(database, [&](SqlConnection& _connection) {
        std::vector<Pupil> pupils;
        // A day counts only if it reaches both minimums, and a minimum of 0 is always met: for a
        // 10 minute goal, 0 answers and 600 seconds, a day of 5 answers in 620 seconds counts and
        // one of 80 answers in 500 seconds does not. goal_days has one row per pupil, assignment
        // and day, so the count is a number of days.
        const auto rows = _connection.Bind(
            "SELECT p.id, p.name, CASE WHEN p.pin_hash IS NULL THEN 0 ELSE 1 END, p.joined,"
            " (SELECT MAX(d.day) FROM pupil_days d WHERE d.pupil_id = p.id),"
            " (SELECT d.answers FROM pupil_days d WHERE d.pupil_id = p.id AND d.day = $2),"
            " (SELECT d.seconds FROM pupil_days d WHERE d.pupil_id = p.id AND d.day = $2),"
            " (SELECT COUNT(*) FROM goal_days g WHERE g.pupil_id = p.id AND g.assignment_id = $3"
            "  AND g.answers >= $4 AND g.seconds >= $5)"
            " FROM pupils p WHERE p.class_id = $1 ORDER BY p.name_key, p.id",
            {_classId, _day, _goal.assignmentId, _goal.answers, _goal.seconds});
        for (const SqlRow& row : rows) {
            // A pupil with no row for _day gets 0 answers and 0 seconds, while lastDay stays
            // nullopt for one who has no recorded day at all.
            pupils.push_back({.id = Number(row[0]),
                              .name = row[1].value_or(""),
                              .hasPin = Number(row[2]) != 0,
                              .joined = row[3].value_or(""),
                              .lastDay = row[4],
                              .dayAnswers = MaybeNumber(row[5]).value_or(0),
                              .daySeconds = MaybeNumber(row[6]).value_or(0),
                              .goalDays = Number(row[7])});
        }
        return pupils;
    });
}

std::int64_t ClassStore::PupilCount(std::int64_t _classId)
{
    return Read(database, [&](SqlConnection& _connection) {
        // COUNT(*) gives one row even for an empty or unknown class, so the first cell can be read
        // without a check for no rows.
        return Number(_connection.Bind("SELECT COUNT(*) FROM pupils WHERE class_id = $1", {_classId})[0][0]);
    });
}

// Returns nullopt when the class already has a pupil with this name_key; the same key may occur in
// other classes. The new pupil starts without a PIN.
std::optional<std::int64_t> ClassStore::AddPupil(std::int64_t _classId, const std::string& _name,
                                                 const std::string& _nameKey, const std::string& _now)
{
    return Write(database, [&](SqlConnection& _connection) -> std::optional<std::int64_t> {
        const auto rows = _connection.Bind("INSERT INTO pupils(class_id, name, name_key, pin_failures, joined)"
                                           " VALUES($1, $2, $3, 0, $4) ON CONFLICT DO NOTHING RETURNING id",
                                           {_classId, _name, _nameKey, _now});
        return rows.empty() ? std::nullopt : std::optional(Number(rows[0][0]));
    });
}

bool ClassStore::DeletePupil(std::int64_t _classId, std::int64_t _pupilId)
{
    return Write(database, [&](SqlConnection& _connection) {
        // The pupil must belong to the given class, as the deletes below go by pupil id alone.
        if (_connection.Bind("SELECT id FROM pupils WHERE class_id = $1 AND id = $2", {_classId, _pupilId}).empty()) {
            return false;
        }
        DeletePupilsWhere(_connection, "id = $1", _pupilId);
        _connection.Bind("DELETE FROM pupils WHERE id = $1", {_pupilId});
        return true;
    });
}

// Takes the pupil back to having no PIN, which is the state SetPin requires, and ends any pause.
// Tokens are left alone, so a device already joined still resolves in FindToken.
bool ClassStore::ClearPin(std::int64_t _classId, std::int64_t _pupilId)
{
    return Write(database, [&](SqlConnection& _connection) {
        return !_connection
                    .Bind("UPDATE pupils SET pin_hash = NULL, pin_failures = 0, pin_paused_until = NULL"
                          " WHERE class_id = $1 AND id = $2 RETURNING id",
                          {_classId, _pupilId})
                    .empty();
    });
}

std::optional<ClassStore::JoinClass> ClassStore::ClassByCode(const std::string& _joinCode)
{
    return Read(database, [&](SqlConnection& _connection) -> std::optional<JoinClass> {
        const auto rows =
            _connection.Bind("SELECT id, name, show_names, typed_names FROM classes WHERE join_code = $1", {_joinCode});
        if (rows.empty()) {
            return std::nullopt;
        }
        return JoinClass{.id = Number(rows[0][0]),
                         .name = rows[0][1].value_or(""),
                         .showNames = Number(rows[0][2]) != 0,
                         .typedNames = Number(rows[0][3]) != 0};
    });
}

// Asks for the class as well as the id, so a pupil id from another class finds nothing.
std::optional<ClassStore::JoinPupil> ClassStore::PupilById(std::int64_t _classId, std::int64_t _pupilId)
{
    return Read(database, [&](SqlConnection& _connection) -> std::optional<JoinPupil> {
        const auto rows = _connection.Bind(std::string(JOIN_PUPIL_COLUMNS) + " WHERE class_id = $1 AND id = $2",
                                           {_classId, _pupilId});
        return rows.empty() ? std::nullopt : std::optional(JoinPupilOfRow(rows[0]));
    });
}

// Finds at most one pupil, as name_key is unique within a class. The key must be made the same way
// as the one given to AddPupil.
std::optional<ClassStore::JoinPupil> ClassStore::PupilByName(std::int64_t _classId, const std::string& _nameKey)
{
    return Read(database, [&](SqlConnection& _connection) -> std::optional<JoinPupil> {
        const auto rows = _connection.Bind(std::string(JOIN_PUPIL_COLUMNS) + " WHERE class_id = $1 AND name_key = $2",
                                           {_classId, _nameKey});
        return rows.empty() ? std::nullopt : std::optional(JoinPupilOfRow(rows[0]));
    });
}

// Sets a first PIN only. The condition on pin_hash sits in the UPDATE itself, so of two requests
// for the same pupil the later one changes nothing and gets false, as does an unknown pupil.
bool ClassStore::SetPin(std::int64_t _pupilId, const std::string& _pinHash)
{
    return Write(database, [&](SqlConnection& _connection) {
        return !_connection
                    .Bind("UPDATE pupils SET pin_hash = $2, pin_failures = 0, pin_paused_until = NULL"
                          " WHERE id = $1 AND pin_hash IS NULL RETURNING id",
                          {_pupilId, _pinHash})
                    .empty();
    });
}

// Stores the count as given and adds nothing to it, so the caller works out the new number from
// JoinPupil's pinFailures. A nullopt _pausedUntil clears an earlier pause.
void ClassStore::NotePinFailure(std::int64_t _pupilId, int _failures, const std::optional<std::string>& _pausedUntil)
{
    Write(database, [&](SqlConnection& _connection) {
        _connection.Bind("UPDATE pupils SET pin_failures = $2, pin_paused_until = $3 WHERE id = $1",
                         {_pupilId, std::int64_t{_failures}, Nullable(_pausedUntil)});
        return true;
    });
}

void ClassStore::AddToken(std::int64_t _pupilId, const std::string& _tokenHash, const std::string& _now)
{
    Write(database, [&](SqlConnection& _connection) {
        // A right PIN ends the run of wrong ones.
        _connection.Bind("UPDATE pupils SET pin_failures = 0, pin_paused_until = NULL WHERE id = $1", {_pupilId});
        _connection.Bind("INSERT INTO pupil_tokens(token_hash, pupil_id, created) VALUES($1, $2, $3)",
                         {_tokenHash, _pupilId, _now});
        return true;
    });
}

// Follows a token to its pupil, class and teacher in one query. The inner joins mean that a token
// whose pupil or class is gone gives nullopt, just like an unknown one.
std::optional<ClassStore::PupilSession> ClassStore::FindToken(const std::string& _tokenHash)
{
    return Read(database, [&](SqlConnection& _connection) -> std::optional<PupilSession> {
        const auto rows = _connection.Bind("SELECT p.id, p.name, c.id, c.name, c.teacher_id FROM pupil_tokens t"
                                           " JOIN pupils p ON p.id = t.pupil_id JOIN classes c ON c.id = p.class_id"
                                           " WHERE t.token_hash = $1",
                                           {_tokenHash});
        if (rows.empty()) {
            return std::nullopt;
        }
        return PupilSession{.pupilId = Number(rows[0][0]),
                            .pupilName = rows[0][1].value_or(""),
                            .classId = Number(rows[0][2]),
                            .className = rows[0][3].value_or(""),
                            .teacherId = Number(rows[0][4])};
    });
}

// Removes this one token, so the pupil's other tokens go on working. An unknown hash changes
// nothing.
void ClassStore::RevokeToken(const std::string& _tokenHash)
{
    Write(database, [&](SqlConnection& _connection) {
        _connection.Bind("DELETE FROM pupil_tokens WHERE token_hash = $1", {_tokenHash});
        return true;
    });
}

std::optional<ClassStore::Assignment> ClassStore::AssignmentOf(std::int64_t _classId)
{
    return Read(database, [&](SqlConnection& _connection) -> std::optional<Assignment> {
        const auto rows = _connection.Bind(
            "SELECT id, set_code, due, goal_kind, goal_amount, created FROM assignments WHERE class_id = $1", {_classId});
        if (rows.empty()) {
            return std::nullopt;
        }
        return Assignment{.id = Number(rows[0][0]),
                          .setCode = rows[0][1].value_or(""),
                          .due = rows[0][2],
                          .goalKind = rows[0][3],
                          .goalAmount = MaybeNumber(rows[0][4]).value_or(0),
                          .created = rows[0][5].value_or("")};
    });
}

// Replaces the class's assignment and returns the stored one under its new id; the id passed in is
// not used.
ClassStore::Assignment ClassStore::SetAssignment(std::int64_t _classId, const Assignment& _assignment)
{
    return Write(database, [&](SqlConnection& _connection) {
        // Progress is found through the old assignment's id, so it goes before the assignment
        // does.
        _connection.Bind("DELETE FROM goal_days WHERE assignment_id IN (SELECT id FROM assignments WHERE class_id = $1)",
                         {_classId});
        // class_id is unique in assignments, so the insert below would fail while the old row is
        // still there.
        _connection.Bind("DELETE FROM assignments WHERE class_id = $1", {_classId});
        // Without a goal kind the amount is stored as NULL, whatever number the caller passed, and
        // reads back as 0.
        const auto rows = _connection.Bind(
            "INSERT INTO assignments(class_id, set_code, due, goal_kind, goal_amount, created)"
            " VALUES($1, $2, $3, $4, $5, $6) RETURNING id",
            {_classId, _assignment.setCode, Nullable(_assignment.due), Nullable(_assignment.goalKind),
             _assignment.goalKind ? SqlParam(_assignment.goalAmount) : SqlParam(nullptr), _assignment.created});
        Assignment stored = _assignment;
        stored.id = Number(rows[0][0]);
        return stored;
    });
}

// Returns whether there was an assignment to remove. As in SetAssignment, its progress rows go
// first.
bool ClassStore::ClearAssignment(std::int64_t _classId)
{
    return Write(database, [&](SqlConnection& _connection) {
        _connection.Bind("DELETE FROM goal_days WHERE assignment_id IN (SELECT id FROM assignments WHERE class_id = $1)",
                         {_classId});
        return !_connection.Bind("DELETE FROM assignments WHERE class_id = $1 RETURNING id", {_classId}).empty();
    });
}

// Returns how many pupils went. Times are compared as text, so _cutoff must be written in the same
// sortable form as the stored joined values; a pupil who joined exactly at the cutoff stays.
std::size_t ClassStore::DeletePupilsJoinedBefore(const std::string& _cutoff)
{
    return Write(database, [&](SqlConnection& _connection) {
        // This condition and the one in the DELETE below must stay the same, or pupils would go
        // without their records, or records without their pupils.
        DeletePupilsWhere(_connection, "joined < $1", _cutoff);
        return _connection.Bind("DELETE FROM pupils WHERE joined < $1 RETURNING id", {_cutoff}).size();
    });
}

// Measures each pupil from their last batch, or from joining if they never sent one, so someone
// who joined long ago but is still sending batches stays.
std::size_t ClassStore::DeletePupilsIdleSince(const std::string& _cutoff)
{
    return Write(database, [&](SqlConnection& _connection) {
        DeletePupilsWhere(_connection, "COALESCE(last_batch, joined) < $1", _cutoff);
        return _connection.Bind("DELETE FROM pupils WHERE COALESCE(last_batch, joined) < $1 RETURNING id", {_cutoff})
            .size();
    });
}

} // namespace Numora::Server
