// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/AnalyticsSdk.h"

#include "engine/store/PrivateFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

bool IsGuid(const std::string& _text)
{
    if (_text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < _text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? _text[i] != '-' : std::isxdigit(static_cast<unsigned char>(_text[i])) == 0) {
            return false;
        }
    }
    return true;
}

bool IsSecret(const std::string& _text)
{
    if (_text.size() != 32) {
        return false;
    }
    for (char c : _text) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

Json ToJson(const AnalyticsSdk::Params& _params)
{
    Json object = Json::object();
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& entry : _params) {
        const std::string& key = entry.first;
        std::visit([&object, &key](const auto& _v) { object[key] = _v; }, entry.second);
    }
    return object;
}

// Bad UTF-8 in a game text must not cost the line: replace it instead of throwing.
std::string Dump(const Json& _line) { return _line.dump(-1, ' ', false, Json::error_handler_t::replace); }

} // namespace

AnalyticsSdk::AnalyticsSdk(std::filesystem::path _logFile, std::size_t _maxLogBytes)
    : logFile(std::move(_logFile)), maxLogBytes(_maxLogBytes)
{
}

AnalyticsSdk::~AnalyticsSdk()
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

void AnalyticsSdk::Initialize(const std::string& _applicationId, const std::string& _secret)
{
    if (initialized) {
        throw std::logic_error("The analytics SDK is initialised once per run");
    }
    if (!IsGuid(_applicationId)) {
        throw std::invalid_argument("The analytics application identifier must be a GUID of 36 characters");
    }
    if (!IsSecret(_secret)) {
        throw std::invalid_argument("The analytics application secret must be 32 letters and digits");
    }
    applicationId = _applicationId;
    initialized = true;
}

void AnalyticsSdk::RequireInitialized(const char* _what) const
{
    if (!initialized) {
        throw std::logic_error(std::string("The analytics SDK must be initialised before ") + _what);
    }
}

void AnalyticsSdk::SendEvent(const std::string& _name) { SendEvent(_name, {}); }

void AnalyticsSdk::SendEvent(const std::string& _name, Params _params)
{
    RequireInitialized("an event is sent");
    if (_name.empty()) {
        throw std::invalid_argument("An analytics event needs a name");
    }
    if (events.size() == MAX_KEPT_EVENTS) {
        // A few events an answer: moving the window's thousand entries down is cheap.
        events.erase(events.begin());
        ++droppedEvents;
    }
    events.push_back({_name, std::move(_params)});
    Enqueue(EventLine(FormatIsoUtc(clock()), events.back()));
}

void AnalyticsSdk::SetUserProperties(Params _properties)
{
    RequireInitialized("user properties are set");
    userProperties = std::move(_properties);
    ++userPropertiesUpdates;
    Enqueue(UserPropertiesLine(FormatIsoUtc(clock()), userProperties));
}

std::string AnalyticsSdk::EventLine(const std::string& _time, const Event& _event)
{
    Json line = Json::object();
    line["time"] = _time;
    line["event"] = _event.name;
    line["params"] = ToJson(_event.params);
    return Dump(line);
}

std::string AnalyticsSdk::UserPropertiesLine(const std::string& _time, const Params& _properties)
{
    Json line = Json::object();
    line["time"] = _time;
    line["userProperties"] = ToJson(_properties);
    return Dump(line);
}

void AnalyticsSdk::Enqueue(std::string _line)
{
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(_line));
        if (!worker.joinable()) {
            worker = std::thread([this] { WorkerLoop(); });
        }
    }
    wake.notify_one();
}

void AnalyticsSdk::Flush()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && !writing; });
}

std::string AnalyticsSdk::WriteError() const
{
    std::lock_guard lock(mutex);
    return writeError;
}

int AnalyticsSdk::FailedWrites() const
{
    std::lock_guard lock(mutex);
    return failedWrites;
}

void AnalyticsSdk::WorkerLoop()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) {
            // stopping, and everything is written
            return;
        }
        std::vector<std::string> batch = std::exchange(queue, {});
        writing = true;
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        writing = false;
        if (queue.empty()) {
            idle.notify_all();
        }
    }
}

// Runs on the worker, without the lock, except where it reports a failure.
void AnalyticsSdk::WriteBatch(const std::vector<std::string>& _lines)
{
    auto fail = [this, &_lines](const std::string& _message) {
        std::lock_guard lock(mutex);
        writeError = _message;
        failedWrites += static_cast<int>(_lines.size());
    };
    std::error_code error;
    if (logFile.has_parent_path()) {
        error = CreatePrivateFolder(logFile.parent_path());
        if (error) {
            fail("cannot create " + logFile.parent_path().string() + ": " + error.message());
            return;
        }
    }
    if (error = CreatePrivateFile(logFile); error) {
        fail("cannot create " + logFile.string() + ": " + error.message());
        return;
    }
    {
        std::ofstream out(logFile, std::ios::binary | std::ios::app);
        if (!out) {
            fail("cannot open " + logFile.string() + " for appending");
            return;
        }
        for (const std::string& line : _lines) {
            out << line << '\n';
        }
        out.flush();
        if (!out) {
            fail("cannot write " + logFile.string());
            return;
        }
    }
    const auto size = std::filesystem::file_size(logFile, error);
    if (!error && size > maxLogBytes) {
        CapFile();
    }
}

void AnalyticsSdk::CapFile()
{
    auto fail = [this](const std::string& _message) {
        std::lock_guard lock(mutex);
        writeError = _message;
    };
    std::ifstream in(logFile, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    // Keep whole lines: the newest ones that fit in half the cap. The file is streamed
    // through a small buffer, never read whole: a long run's memory stays flat.
    std::size_t keepFrom = size > maxLogBytes / 2 ? size - maxLogBytes / 2 : 0;
    if (keepFrom > 0) {
        in.seekg(static_cast<std::streamoff>(keepFrom - 1));
        for (char c = 0; in.get(c) && c != '\n';) {
        }
        keepFrom = in ? static_cast<std::size_t>(in.tellg()) : size;
    }
    in.clear();
    in.seekg(static_cast<std::streamoff>(keepFrom));
    if (!in) {
        fail("cannot read " + logFile.string() + " to trim it");
        return;
    }
    // Through a temporary file and a rename, so a failure leaves the old log whole.
    const std::filesystem::path temporary = logFile.string() + ".tmp";
    if (const std::error_code error = CreatePrivateFile(temporary)) {
        fail("cannot create " + temporary.string() + " to trim the log: " + error.message());
        return;
    }
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        char buffer[16384];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            out.write(buffer, in.gcount());
        }
        out.flush();
        if (!out || in.bad()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            fail("cannot write " + temporary.string() + " to trim the log");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, logFile, error);
    if (error) {
        fail("cannot replace " + logFile.string() + ": " + error.message());
    }
}

} // namespace Engine
