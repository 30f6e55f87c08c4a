// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/services/WallClock.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// The analytics service as the game sees it: initialised once with the application's
// identifier and secret, then custom events with typed parameters and the properties of
// the active user. There is no network: the last MAX_KEPT_EVENTS events sent are kept in
// memory, in order, for tests and the automation driver (older ones are counted, so a
// long run's memory stays flat), and every one is appended to a log file, one JSON
// object per line:
//   {"time":"<ISO 8601 UTC>","event":"NAME","params":{...}}
//   {"time":"<ISO 8601 UTC>","userProperties":{...}}
// with parameters and properties in the order given.
//
// The file is written by a worker thread, so a frame only ever waits for a queue push.
// When the file grows past its cap, its oldest lines are dropped until at most half the
// cap is left. A write that fails is counted and remembered (WriteError) and the line is
// lost from the file only; nothing is thrown into the game. The secret is checked for
// shape and then forgotten: it is never stored, logged or written.
class AnalyticsSdk {
public:
    using Value = std::variant<std::string, std::int32_t, std::int64_t, double>;
    using Params = std::vector<std::pair<std::string, Value>>;
    struct Event {
        std::string name;
        Params params;
        bool operator==(const Event&) const = default;
    };

    static constexpr const char* LOG_FILE_NAME = "analytics.jsonl";
    static constexpr std::size_t DEFAULT_MAX_LOG_BYTES = 1024 * 1024;
    static constexpr std::size_t MAX_KEPT_EVENTS = 1000;

    // _logFile's folder is created when the first line is written.
    explicit AnalyticsSdk(std::filesystem::path _logFile, std::size_t _maxLogBytes = DEFAULT_MAX_LOG_BYTES);
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;
    // Writes what is still queued, then stops the worker.
    ~AnalyticsSdk();

    // _applicationId: a GUID text of 36 characters (8-4-4-4-12 hex digits); _secret: 32
    // letters and digits. Throws std::invalid_argument otherwise (without echoing the
    // secret), std::logic_error when called a second time.
    void Initialize(const std::string& _applicationId, const std::string& _secret);
    bool IsInitialized() const { return initialized; }
    const std::string& ApplicationId() const { return applicationId; }

    // Each throws std::logic_error before Initialize.
    void SendEvent(const std::string& _name);
    void SendEvent(const std::string& _name, Params _params);
    // Replaces the active user's properties as a whole.
    void SetUserProperties(Params _properties);

    // The last MAX_KEPT_EVENTS events sent, in order.
    const std::vector<Event>& Events() const { return events; }
    // How many events were sent before the ones Events() still holds.
    std::size_t DroppedEvents() const { return droppedEvents; }
    // The properties of the last SetUserProperties, in their order; empty before one.
    const Params& UserProperties() const { return userProperties; }
    // How many times the user's properties were set.
    int UserPropertiesUpdates() const { return userPropertiesUpdates; }

    const std::filesystem::path& LogFile() const { return logFile; }
    // Blocks until every line sent so far has been written (or has failed). For tests and
    // for the driver before it reads the file; the game never calls it.
    void Flush();
    // The last write failure, empty when none happened.
    std::string WriteError() const;
    int FailedWrites() const;

    void SetClock(WallClock _clock) { clock = std::move(_clock); }

    // One log line, as written to the file, without the newline.
    static std::string EventLine(const std::string& _time, const Event& _event);
    static std::string UserPropertiesLine(const std::string& _time, const Params& _properties);

private:
    void RequireInitialized(const char* _what) const;
    void Enqueue(std::string _line);
    void WorkerLoop();
    void WriteBatch(const std::vector<std::string>& _lines);
    void CapFile();

    std::filesystem::path logFile;
    std::size_t maxLogBytes;
    WallClock clock = SystemWallClock();
    bool initialized = false;
    std::string applicationId;
    std::vector<Event> events;
    std::size_t droppedEvents = 0;
    Params userProperties;
    int userPropertiesUpdates = 0;

    // Shared with the worker, under `mutex`.
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<std::string> queue;
    bool writing = false;
    bool stopping = false;
    std::string writeError;
    int failedWrites = 0;
    std::thread worker;
};

} // namespace Engine
