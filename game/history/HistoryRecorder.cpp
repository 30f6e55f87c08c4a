// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/history/HistoryRecorder.h"

#include "engine/core/Runtime.h"
#include "game/history/HistoryStore.h"

#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <utility>

namespace Numora::History {

HistoryRecorder::HistoryRecorder(Options _options) : options(std::move(_options))
{
    if (options.recording) {
        worker = std::thread([this] { WorkerLoop(); });
    }
}

HistoryRecorder::~HistoryRecorder()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

HistoryRecorder* HistoryRecorder::Current() { return Engine::FindService<HistoryRecorder>(); }

UtcMillis HistoryRecorder::Now() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(options.clock().time_since_epoch()).count();
}

HistoryRecorder::SessionToken HistoryRecorder::BeginSession(const std::string& _mode)
{
    const SessionToken token = nextToken++;
    Enqueue(Begin{token, SessionStart{_mode, Now()}});
    return token;
}

void HistoryRecorder::RecordAnswer(SessionToken _session, AnswerRecord _answer)
{
    Enqueue(Answer{_session, std::move(_answer)});
}

void HistoryRecorder::EndSession(SessionToken _session, std::int32_t _finalScore, const std::string& _reason)
{
    Enqueue(End{_session, SessionEnd{Now(), _finalScore, _reason}});
}

void HistoryRecorder::Enqueue(Command _command)
{
    if (!options.recording) {
        return;
    }
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(_command));
    }
    wake.notify_one();
}

void HistoryRecorder::Flush()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return (opened || !options.recording) && queue.empty() && !writing; });
}

ProgressReport HistoryRecorder::Report()
{
    Flush();
    const HistoryStore reader(options.file, HistoryStore::Access::READ_ONLY);
    return BuildReport(reader, Now());
}

FactReport HistoryRecorder::Facts()
{
    Flush();
    const HistoryStore reader(options.file, HistoryStore::Access::READ_ONLY);
    return BuildFactReport(reader, Now());
}

std::vector<FinishedGame> HistoryRecorder::RecentGames(int _count)
{
    Flush();
    const HistoryStore reader(options.file, HistoryStore::Access::READ_ONLY);
    return reader.RecentGames(_count);
}

std::string HistoryRecorder::WriteError() const
{
    std::lock_guard lock(mutex);
    return writeError;
}

std::int64_t HistoryRecorder::CommittedAnswers() const
{
    std::lock_guard lock(mutex);
    return committedAnswers;
}

void HistoryRecorder::WorkerLoop()
{
    std::optional<HistoryStore> file;
    file.emplace(options.file, HistoryStore::Access::READ_WRITE);
    if (!file->IsWritable() && !file->Error().empty()) {
        std::cerr << "History: " << file->Error() << "; play goes on without recording.\n";
    }
    std::map<SessionToken, std::int64_t> sessionIds;
    std::unique_lock lock(mutex);
    if (!file->IsWritable() && !file->Error().empty()) {
        writeError = file->Error();
    }
    opened = true;
    idle.notify_all();
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) {
            idle.notify_all();
            return; // stopping, and everything is written
        }
        Command command = std::move(queue.front());
        queue.pop_front();
        writing = true;
        lock.unlock();
        // A store that could not be opened (a full disk, a folder in the way) is tried
        // again for each game; one of a later game stays as it is.
        if (std::holds_alternative<Begin>(command) && !file->IsOpen()) {
            file.reset();
            file.emplace(options.file, HistoryStore::Access::READ_WRITE);
            if (file->IsWritable()) {
                std::cerr << "History: " << options.file.string() << " opened; play is recorded again.\n";
                std::lock_guard relock(mutex);
                writeError.clear();
            }
        }
        HistoryStore& store = *file;
        bool ok = true;
        bool answered = false;
        if (const auto* begin = std::get_if<Begin>(&command)) {
            std::int64_t id = 0;
            ok = store.BeginSession(begin->start, id);
            if (ok) {
                sessionIds[begin->token] = id;
            }
        } else if (const auto* answer = std::get_if<Answer>(&command)) {
            const auto it = sessionIds.find(answer->token);
            ok = it != sessionIds.end() && store.RecordAnswer(it->second, answer->answer);
            answered = ok;
        } else if (const auto* end = std::get_if<End>(&command)) {
            const auto it = sessionIds.find(end->token);
            ok = it != sessionIds.end() && store.EndSession(it->second, end->end);
        }
        lock.lock();
        writing = false;
        if (answered) {
            ++committedAnswers;
        }
        if (!ok && store.IsWritable()) {
            writeError = store.Error();
        }
        if (queue.empty()) {
            idle.notify_all();
        }
    }
}

} // namespace Numora::History
