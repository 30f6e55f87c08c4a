// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Numora::Server {

// Classes, their pupils, the pupils' PINs and tokens, and each class's assignment. Every
// call a teacher makes names the teacher: a class of another is not found. Times are
// ClassTime moments, days ClassTime days. Throws StoreError when the back end fails.
class ClassStore {
public:
    struct Assignment {
        std::int64_t id = 0;
        std::string setCode;
        std::optional<std::string> due;
        std::optional<std::string> goalKind; // "minutes" or "answers"
        std::int64_t goalAmount = 0;
        std::string created;
    };
    struct ClassInfo {
        std::int64_t id = 0;
        std::string name;
        std::string joinCode;
        bool showNames = true;
        bool typedNames = false;
        std::string created;
        std::int64_t pupilCount = 0;
        std::optional<Assignment> assignment;
    };
    struct Pupil {
        std::int64_t id = 0;
        std::string name;
        bool hasPin = false;
        std::string joined;
        std::optional<std::string> lastDay;
        // On the day asked for.
        std::int64_t dayAnswers = 0;
        std::int64_t daySeconds = 0;
        // Days the daily goal of the assignment asked about was met.
        std::int64_t goalDays = 0;
    };
    // A daily goal in the form the queries compare: both must be reached.
    struct GoalNeed {
        std::int64_t assignmentId = 0;
        std::int64_t answers = 0;
        std::int64_t seconds = 0;
    };
    static GoalNeed NeedOf(const std::optional<Assignment>& _assignment);
    // What a join needs: the class a code names, and a pupil of it with their PIN state.
    struct JoinClass {
        std::int64_t id = 0;
        std::string name;
        bool showNames = true;
        bool typedNames = false;
    };
    struct JoinPupil {
        std::int64_t id = 0;
        std::string name;
        std::optional<std::string> pinHash;
        int pinFailures = 0;
        std::optional<std::string> pinPausedUntil;
    };
    // Who a pupil token names.
    struct PupilSession {
        std::int64_t pupilId = 0;
        std::string pupilName;
        std::int64_t classId = 0;
        std::string className;
        std::int64_t teacherId = 0;
    };

    explicit ClassStore(Database& _database);

    std::vector<ClassInfo> ClassesOf(std::int64_t _teacherId);
    std::optional<ClassInfo> ClassOf(std::int64_t _teacherId, std::int64_t _classId);
    // The new class's id; nullopt when _joinCode is taken already (draw another).
    std::optional<std::int64_t> AddClass(std::int64_t _teacherId, const std::string& _name,
                                         const std::string& _joinCode, bool _showNames, bool _typedNames,
                                         const std::string& _now);
    // False when the class is not the teacher's.
    bool UpdateClass(std::int64_t _teacherId, std::int64_t _classId, const std::optional<std::string>& _name,
                     std::optional<bool> _showNames, std::optional<bool> _typedNames);
    // The class, its pupils and all their data; false when the class is not the teacher's.
    bool DeleteClass(std::int64_t _teacherId, std::int64_t _classId);
    // Nullopt when the class is not the teacher's; false inside when the code is taken.
    std::optional<bool> SetJoinCode(std::int64_t _teacherId, std::int64_t _classId, const std::string& _joinCode);

    // The class's pupils by name, with their practice on _day; the class must be checked
    // by the caller.
    std::vector<Pupil> PupilsOf(std::int64_t _classId, const std::string& _day, const GoalNeed& _goal);
    std::int64_t PupilCount(std::int64_t _classId);
    // Nullopt when the name's key is taken in the class.
    std::optional<std::int64_t> AddPupil(std::int64_t _classId, const std::string& _name, const std::string& _nameKey,
                                         const std::string& _now);
    // The pupil and all their data; false when not in the class.
    bool DeletePupil(std::int64_t _classId, std::int64_t _pupilId);
    // Clears the PIN and its wrong tries; false when not in the class.
    bool ClearPin(std::int64_t _classId, std::int64_t _pupilId);

    std::optional<JoinClass> ClassByCode(const std::string& _joinCode);
    std::optional<JoinPupil> PupilById(std::int64_t _classId, std::int64_t _pupilId);
    std::optional<JoinPupil> PupilByName(std::int64_t _classId, const std::string& _nameKey);
    // Sets the PIN when the pupil has none yet (false when another set one first).
    bool SetPin(std::int64_t _pupilId, const std::string& _pinHash);
    void NotePinFailure(std::int64_t _pupilId, int _failures, const std::optional<std::string>& _pausedUntil);
    void AddToken(std::int64_t _pupilId, const std::string& _tokenHash, const std::string& _now);
    std::optional<PupilSession> FindToken(const std::string& _tokenHash);
    void RevokeToken(const std::string& _tokenHash);

    std::optional<Assignment> AssignmentOf(std::int64_t _classId);
    // Replaces the class's assignment (and the progress toward the old one).
    Assignment SetAssignment(std::int64_t _classId, const Assignment& _assignment);
    bool ClearAssignment(std::int64_t _classId);

    // Retention: pupils who joined before _cutoff, or (by days) whose last batch (or
    // join, without one) is before it, with all their data. The number deleted.
    std::size_t DeletePupilsJoinedBefore(const std::string& _cutoff);
    std::size_t DeletePupilsIdleSince(const std::string& _cutoff);

private:
    Database& database;
};

} // namespace Numora::Server
