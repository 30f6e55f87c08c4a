// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Numora::App::Testing {

// The game under `numora drive`, as a child process spoken to one JSON line at a time.
// Every request waits for its one answer line; the process is told to quit (and waited
// for) when the client goes.
class DriveClient {
public:
    // _args go after "drive" (e.g. "--scene practice --seed 7 --data-dir /tmp/x").
    explicit DriveClient(const std::vector<std::string>& _args);
    DriveClient(const DriveClient&) = delete;
    DriveClient& operator=(const DriveClient&) = delete;
    ~DriveClient();

    // Sends one request; returns its answer. Throws std::runtime_error when the process
    // has gone or answered something that is not JSON.
    nlohmann::json Request(const nlohmann::json& _request);
    // Request, then throws with the answer when it is not {"ok":true,...}.
    nlohmann::json Ok(const nlohmann::json& _request);

    // Conveniences over the protocol.
    nlohmann::json Tree() { return Ok({{"cmd", "tree"}}).at("nodes"); }
    // The active objects with any of these names, as tree nodes: a few nodes instead of the
    // whole tree, which a test asking many times pays for in every request (most of all in
    // a sanitizer build).
    nlohmann::json FindNamed(const std::vector<std::string>& _names);
    nlohmann::json Events() { return Ok({{"cmd", "events"}}).at("events"); }
    void Advance(double _seconds) { Ok({{"cmd", "advance"}, {"seconds", _seconds}}); }
    void Frames(int _count) { Ok({{"cmd", "frames"}, {"n", _count}}); }
    nlohmann::json TapHandler(const std::string& _handler) { return Ok({{"cmd", "tap"}, {"handler", _handler}}); }
    nlohmann::json TapPath(const std::string& _path) { return Ok({{"cmd", "tap"}, {"path", _path}}); }
    void Back() { Ok({{"cmd", "key"}, {"key", "back"}}); }
    void Screenshot(const std::filesystem::path& _file) { Ok({{"cmd", "screenshot"}, {"file", _file.string()}}); }
    // Quits as the application would and waits for the process; returns its exit code.
    int Quit();
    // Ends the process at once with SIGKILL, as a crash or a power cut would, and waits.
    void Kill();

private:
    std::string ReadLine();

    int pid = -1;
    FILE* toChild = nullptr;
    FILE* fromChild = nullptr;
    bool finished = false;
    int exitCode = -1;
};

// A node of a tree answer by its path; throws naming the path when there is none.
const nlohmann::json& NodeAt(const nlohmann::json& _nodes, const std::string& _path);
// Whether a node of that path exists.
bool HasNode(const nlohmann::json& _nodes, const std::string& _path);
// The node whose path ends with _suffix (the one such node; throws otherwise).
const nlohmann::json& NodeEndingWith(const nlohmann::json& _nodes, const std::string& _suffix);

// A fresh empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path MakeTempDir(const std::string& _prefix);

} // namespace Numora::App::Testing
