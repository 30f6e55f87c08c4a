// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/Database.h"
#include "server/class/ClassFact.h"
#include "server/class/ClassStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Numora::Server {

// What pupils practised: per pupil and fact, per pupil and day, per pupil, assignment
// and day, and the keys of the batches already counted; and the reports read from them.
// Throws StoreError when the back end fails.
class PracticeStore {
public:
    struct FactState {
        ClassFact fact;
        std::int64_t answers = 0;
        std::int64_t right = 0;
        std::optional<std::int64_t> medianMs;
        // In thousandths.
        std::optional<std::int64_t> recall;
        std::string lastSeen;
    };
    // One session's batch, checked by the caller.
    struct Batch {
        std::string key;
        std::string day;
        std::int64_t seconds = 0;
        std::optional<std::int64_t> assignmentId;
        std::vector<FactState> facts;
    };
    enum class Outcome { STORED, DUPLICATE, NO_PUPIL };
    struct PupilFact {
        std::int64_t pupilId = 0;
        FactState state;
    };
    struct ClassFactSum {
        std::int64_t classId = 0;
        ClassFact fact;
        std::int64_t answers = 0;
        std::int64_t right = 0;
        std::int64_t pupils = 0;
        std::int64_t recallSum = 0;
        std::int64_t recallCount = 0;
    };
    struct Day {
        std::int64_t pupilId = 0;
        std::string day;
        std::int64_t answers = 0;
        std::int64_t seconds = 0;
        bool goalMet = false;
    };

    explicit PracticeStore(Database& _database);

    // Adds the batch's counts once per key (all of it or nothing): answers and right
    // answers add up, the median, recall and last seen of a fact are replaced by a batch
    // that saw it later. Its answers and seconds count toward the day, and toward the
    // assignment's goal when they trained the class's current one.
    Outcome Store(const ClassStore::PupilSession& _pupil, const Batch& _batch, const std::string& _now);
    // The pupil's progress toward an assignment on a day: answers and seconds.
    std::pair<std::int64_t, std::int64_t> Progress(std::int64_t _pupilId, std::int64_t _assignmentId,
                                                   const std::string& _day);

    std::vector<PupilFact> FactsOfClass(std::int64_t _classId);
    std::vector<FactState> FactsOfPupil(std::int64_t _pupilId);
    // Per class of the teacher and fact.
    std::vector<ClassFactSum> FactsOfTeacher(std::int64_t _teacherId);
    // Days with practice from _from to _to (both included), by pupil and day.
    std::vector<Day> DaysOfClass(std::int64_t _classId, const std::string& _from, const std::string& _to,
                                 const ClassStore::GoalNeed& _goal);

private:
    Outcome StoreCounts(SqlConnection& _connection, const ClassStore::PupilSession& _pupil, const Batch& _batch);

    Database& database;
};

} // namespace Numora::Server
