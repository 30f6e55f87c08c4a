// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/services/WallClock.h"
#include "game/history/FactReport.h"
#include "game/history/HistoryRecords.h"
#include "game/history/HistoryReport.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace Numora::History {

// The game's side of history.db. The frame only pushes onto a queue; a worker thread owns
// the writing connection and commits each game start, answer and game end on its own, in
// order, so a killed process loses at most what was still queued (in practice the answer
// in flight). The front end that owns the runtime makes one before the first scene,
// registers it with the runtime's services (where Current() finds it) and keeps it past
// the runtime's end, so the games that the scenes end on the way down are written.
//
// With recording off (--no-history) nothing is written and no worker starts; the report
// still reads what an earlier run recorded. A history.db that could not be opened (a full
// disk) is said once on stderr and tried again when the next game begins; the games in
// between are not recorded.
class HistoryRecorder {
public:
    struct Options {
        std::filesystem::path file;
        bool recording = true;
        Engine::WallClock clock = Engine::SystemWallClock();
    };
    // A game as the recorder knows it before the worker has its row.
    using SessionToken = std::int64_t;

    explicit HistoryRecorder(Options _options);
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;
    // Writes what is queued, then stops the worker.
    ~HistoryRecorder();

    static constexpr const char* SERVICE_NAME = "history recorder (the front end registers it)";
    // The running runtime's recorder, or nullptr when there is none.
    static HistoryRecorder* Current();

    bool IsRecording() const { return options.recording; }
    const std::filesystem::path& File() const { return options.file; }
    UtcMillis Now() const;

    SessionToken BeginSession(const std::string& _mode);
    void RecordAnswer(SessionToken _session, AnswerRecord _answer);
    void EndSession(SessionToken _session, std::int32_t _finalScore, const std::string& _reason);

    // Blocks until the worker has opened the file and everything queued so far is
    // committed (or has failed): after it the worker allocates nothing until the next
    // command, so a leak check that follows sees no allocation in flight.
    void Flush();
    // Waits for the queue (normally empty: answers are seconds apart and a commit takes
    // well under a millisecond), then aggregates the file on the calling thread through
    // its own read connection.
    ProgressReport Report();
    // As Report: per fact, what the player did and what the learner model expects now.
    FactReport Facts();
    // As Report: the last _count finished games, the newest first.
    std::vector<FinishedGame> RecentGames(int _count);
    // The last write failure, empty when none.
    std::string WriteError() const;
    // Tests: how many answers the worker has committed.
    std::int64_t CommittedAnswers() const;

private:
    struct Begin {
        SessionToken token;
        SessionStart start;
    };
    struct Answer {
        SessionToken token;
        AnswerRecord answer;
    };
    struct End {
        SessionToken token;
        SessionEnd end;
    };
    using Command = std::variant<Begin, Answer, End>;

    void Enqueue(Command _command);
    void WorkerLoop();

    Options options;
    SessionToken nextToken = 1;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Command> queue;
    bool opened = false; // the worker has its store (open or refused)
    bool writing = false;
    bool stopping = false;
    std::string writeError;
    std::int64_t committedAnswers = 0;
    std::thread worker;
};

} // namespace Numora::History
