// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace Numora::Server::Tests {

// The pupil's routes of the class API (docs/class.md) over real HTTP on 127.0.0.1, held
// in memory, for the game's class client: one class "4B" with the join code ABCD-EFGH,
// Ada (id 7, no PIN yet) and Boris (id 8, PIN 4321). Five wrong PINs, then 429 with
// Retry-After 30. Batches are deduplicated by key, as the real server does; a test can
// make the server take a batch and still answer 503 (the answer lost on the way back).
class FakeClassServer {
public:
    static constexpr const char* CODE = "ABCDEFGH";
    static constexpr const char* BORIS_PIN = "4321";

    FakeClassServer();
    ~FakeClassServer();
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Every batch body received, in order (retries included), and the keys stored.
    std::vector<nlohmann::json> Received();
    std::vector<std::string> StoredKeys();
    int Leaves();
    // While set, batches get 503 without being stored (the server is failing).
    void SetFailing(bool _failing) { failing = _failing; }
    // While set, a batch is stored but answered 503 (the acknowledgement is lost).
    void SetLosingAnswers(bool _losing) { losing = _losing; }
    void SetAssignment(nlohmann::json _assignment);
    // The teacher removes the pupil: every token of theirs stops working.
    void RemovePupil(const std::string& _id);

private:
    void Routes();

    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<nlohmann::json> received;
    std::vector<std::string> stored;
    std::map<std::string, std::string> pins; // pupil id -> PIN
    std::map<std::string, int> wrongTries;
    std::map<std::string, std::string> tokens; // token -> pupil id
    nlohmann::json assignment;
    int leaves = 0;
    std::atomic<bool> failing = false;
    std::atomic<bool> losing = false;
};

} // namespace Numora::Server::Tests
