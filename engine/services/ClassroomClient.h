// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Subscription.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Sqlite {
class Connection;
}

namespace Engine {

class Runtime;
class LeaderboardServerClient;

// The pupil's side of a class on numora-server: looking a class up by its join code,
// joining it under a name of its list (or a typed one) with a 4-digit PIN, leaving it,
// reading the class's current assignment, and sending the per-fact summaries of the
// pupil's games in batches.
//
// The pupil's token is kept in the preference store beside the server it belongs to
// (like the leaderboard's player token), sent only in the Authorization header and never
// logged; the PIN is sent once, when joining, and kept nowhere.
//
// A batch is written to the table class_uploads of services.db before it is sent and
// removed only when the server has acknowledged it: a batch whose answer was lost (no
// network, a crash, a kill) goes again with the same key, and the server counts a key
// once. A failed send waits 30 s, then twice as long each time, up to 15 min; a batch the
// server refuses as malformed is dropped with a notice so that it blocks none after it.
//
// Answers run on the main thread at the start of a later frame, like the game services'.
class ClassroomClient {
public:
    // Why a request did not succeed.
    enum class Problem {
        NONE,
        NO_SERVER,      // the game has no server address
        OFFLINE,        // no answer in time, or the server failed on its side
        WRONG_CODE,     // no class has that join code
        WRONG_PIN,      // the PIN does not match the pupil's
        TOO_MANY_TRIES, // the server asks for a pause (retryAfterSeconds)
        UNKNOWN_NAME,   // the name is not on the class list (and the class takes no new ones)
        NAME_REFUSED,   // a typed name the server does not take (empty, too long)
        REMOVED,        // the teacher removed the pupil: no longer in the class
        REFUSED,        // any other refusal
    };
    struct Outcome {
        Problem problem = Problem::NONE;
        int retryAfterSeconds = 0;
        int triesLeft = -1; // after a wrong PIN, when the server says
        bool Ok() const { return problem == Problem::NONE; }
    };
    struct Pupil {
        std::string id;
        std::string name;
        bool hasPin = false; // false: the pupil sets the PIN on joining
    };
    struct ClassInfo {
        std::string code;
        std::string name;
        std::vector<Pupil> pupils; // empty when the class does not show its names
        bool showNames = true;    // false: the pupil types their name
        bool typedNames = false;  // the teacher lets a pupil type a name not on the list
    };
    // A Training set the teacher set, with an optional due date and a daily goal.
    struct Assignment {
        std::int64_t id = 0;
        std::string set;   // the Training set's code
        std::string due;   // "YYYY-MM-DD", empty when none
        std::string goalKind = "answers"; // "answers" or "minutes"
        int goal = 0;
        std::string created; // "2026-12-31T10:15:00Z": progress toward the goal counts from it
        bool operator==(const Assignment&) const = default;
    };

    static constexpr const char* TOKEN_KEY = "ClassroomToken";
    static constexpr const char* SERVER_KEY = "ClassroomServer";
    static constexpr const char* CLASS_NAME_KEY = "ClassroomClassName";
    static constexpr const char* PUPIL_NAME_KEY = "ClassroomPupilName";
    static constexpr const char* ASSIGNMENT_KEY = "ClassroomAssignment";
        static constexpr std::size_t CODE_LENGTH = 8;
    static constexpr std::size_t PIN_LENGTH = 4;
    static constexpr double FIRST_RETRY_SECONDS = 30.0;
    static constexpr double LAST_RETRY_SECONDS = 900.0;

    ClassroomClient(Runtime& _runtime, std::filesystem::path _databaseFile);
    ClassroomClient(const ClassroomClient&) = delete;
    ClassroomClient& operator=(const ClassroomClient&) = delete;
    ~ClassroomClient();

    // The server the leaderboards use: "http://host:port". Once.
    void UseServer(const std::string& _url);
    bool HasServer() const { return server != nullptr; }

    // Joined on this server (a token is kept for it).
    bool IsJoined() const;
    std::string ClassName() const;
    std::string PupilName() const;
    // The assignment last read from the server (kept across runs), if any.
    std::optional<Assignment> CurrentAssignment() const;
    // Whether the server said during this run that the teacher removed the pupil (until a
    // new join): the class screen says so instead of only asking for a code.
    bool WasRemoved() const { return removed; }
    // Changes whenever the class, the pupil or the assignment may have: a screen that shows
    // them reads them again only then.
    int StateVersion() const { return stateVersion; }

    // A join code as typed: upper case, spaces and dashes dropped.
    static std::string NormalizedCode(const std::string& _typed);

    using LookUpDone = std::function<void(const Outcome& _outcome, const ClassInfo& _class)>;
    void LookUp(const std::string& _code, LookUpDone _onDone);
    using Done = std::function<void(const Outcome& _outcome)>;
    // _pupilId names a pupil of the list; empty: _typedName is a new pupil's name.
    void Join(const std::string& _code, const std::string& _pupilId, const std::string& _typedName,
              const std::string& _pin, Done _onDone);
    // Leaves the class on the server, then forgets the token, the assignment and the
    // batches not yet sent. When the server cannot be reached the pupil is still left here
    // (the teacher can remove the pupil), and the outcome says OFFLINE.
    void Leave(Done _onDone);
    // Reads the current assignment (none: cleared). _onDone may be empty.
    void FetchAssignment(Done _onDone);

    // Keeps a session's batch for sending, with its key, and in the same transaction the
    // mark _mark (what the caller has queued up to: the next batch starts after it); returns
    // the key (empty when it could not be written: the disk refused or nobody is joined).
    std::string QueueBatch(const nlohmann::json& _batch, const std::string& _mark);
    // The mark of the last batch queued in this class; empty before the first.
    std::string QueuedMark();
    // Sets the mark alone (on joining: what was played before is not the class's).
    void SetMark(const std::string& _mark);
    // Batches written and not yet acknowledged.
    int QueuedBatches() const;
    // Batches acknowledged by the server during this run.
    int DeliveredBatches() const { return delivered; }
    // Seconds until the next send of a waiting batch after a failure; none when not waiting.
    std::optional<double> RetryIn() const;
    // Sends the oldest batch now, whatever the back-off says.
    void SendNow();

    // Blocks until every request has its answer (at most its timeout each): the driver's
    // runs do not depend on the network's speed.
    void AwaitServer();
    const std::string& LastError() const { return lastError; }

private:
    void Complete(std::function<void()> _work);
    bool OpenDatabase();
    void StoreSession(const std::string& _token, const std::string& _className, const std::string& _pupilName);
    void Forget();
    void Removed();
    std::string Token() const;
    void PumpUploads();
    void SendOldest();
    void Delay();
    double Now() const;

    Runtime& runtime;
    std::filesystem::path databaseFile;
    std::unique_ptr<Sqlite::Connection> db;
    std::unique_ptr<LeaderboardServerClient> server;
    Subscription frameHook;
    bool sending = false;
    // False once the table was found empty, until a batch is queued: no read each frame.
    bool mayHaveBatches = true;
    std::optional<double> retryAt;
    double retryDelay = FIRST_RETRY_SECONDS;
    int delivered = 0;
    int stateVersion = 0;
    bool removed = false;
    std::string lastError;
    bool openFailureReported = false;
    std::shared_ptr<ClassroomClient*> alive;
};

} // namespace Engine
