// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeClassServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <stdexcept>

namespace Numora::Server::Tests {

using nlohmann::json;

namespace {

void Answer(httplib::Response& _response, int _status, const json& _body)
{
    _response.status = _status;
    if (!_body.is_null()) {
        _response.set_content(_body.dump(), "application/json");
    }
}

std::string Normalized(std::string _code)
{
    std::string code;
    for (const char character : _code) {
        if (character != '-' && character != ' ') {
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
        }
    }
    return code;
}

} // namespace

FakeClassServer::FakeClassServer() : http(std::make_unique<httplib::Server>())
{
    pins["8"] = BORIS_PIN;
    assignment = {{"id", 17}, {"set", "m3"}, {"due", "2027-01-15"}, {"goal", {{"kind", "answers"}, {"amount", 20}}}};
    Routes();
    port = http->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("the fake class server could not bind");
    }
    thread = std::thread([this] { http->listen_after_bind(); });
    // Until the loop runs, a stop would not reach it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http->is_running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
}

FakeClassServer::~FakeClassServer()
{
    http->stop();
    thread.join();
}

std::vector<json> FakeClassServer::Received()
{
    const std::lock_guard lock(mutex);
    return received;
}

std::vector<std::string> FakeClassServer::StoredKeys()
{
    const std::lock_guard lock(mutex);
    return stored;
}

int FakeClassServer::Leaves()
{
    const std::lock_guard lock(mutex);
    return leaves;
}

void FakeClassServer::SetAssignment(json _assignment)
{
    const std::lock_guard lock(mutex);
    assignment = std::move(_assignment);
}

void FakeClassServer::RemovePupil(const std::string& _id)
{
    const std::lock_guard lock(mutex);
    std::erase_if(tokens, [&](const auto& _token) { return _token.second == _id; });
}

void FakeClassServer::Routes()
{
    // The leaderboard client's check at sign-in.
    http->Get("/v1/health", [](const httplib::Request&, httplib::Response& _response) { Answer(_response, 200, {{"ok", true}}); });
    http->Post("/v1/join/lookup", [](const httplib::Request& _request, httplib::Response& _response) {
        const json body = json::parse(_request.body, nullptr, false);
        if (!body.is_object() || Normalized(body.value("code", "")) != CODE) {
            Answer(_response, 404, {{"error", "no such class"}});
            return;
        }
        Answer(_response, 200,
               {{"class", {{"name", "4B"}}},
                {"showNames", true},
                {"typedNames", false},
                {"pupils", json::array({{{"id", 7}, {"name", "Ada"}, {"hasPin", false}},
                                        {{"id", 8}, {"name", "Boris"}, {"hasPin", true}}})}});
    });
    http->Post("/v1/join", [this](const httplib::Request& _request, httplib::Response& _response) {
        const json body = json::parse(_request.body, nullptr, false);
        if (!body.is_object() || Normalized(body.value("code", "")) != CODE || !body.value("pupil", json()).is_number()) {
            Answer(_response, 404, {{"error", "no such pupil"}});
            return;
        }
        const std::string id = std::to_string(body["pupil"].get<int>());
        if (id != "7" && id != "8") {
            Answer(_response, 404, {{"error", "no such pupil"}});
            return;
        }
        const std::string pin = body.value("pin", "");
        const std::lock_guard lock(mutex);
        if (wrongTries[id] >= 5) {
            _response.set_header("Retry-After", "30");
            Answer(_response, 429, {{"error", "too many tries"}});
            return;
        }
        const bool setting = pins.find(id) == pins.end();
        if (!setting && pins[id] != pin) {
            ++wrongTries[id];
            Answer(_response, 403, {{"error", "wrong PIN"}, {"triesLeft", 5 - wrongTries[id]}});
            return;
        }
        pins[id] = pin;
        wrongTries[id] = 0;
        const std::string token = std::string(30, 'a') + std::to_string(tokens.size() % 10) + id;
        tokens[token] = id;
        Answer(_response, setting ? 201 : 200,
               {{"token", token},
                {"pupil", {{"id", std::stoi(id)}, {"name", id == "7" ? "Ada" : "Boris"}}},
                {"class", {{"id", 1}, {"name", "4B"}}},
                {"pinSet", setting}});
    });
    auto pupilOf = [this](const httplib::Request& _request) -> std::string {
        const std::string header = _request.get_header_value("Authorization");
        const std::lock_guard lock(mutex);
        const auto found = header.rfind("Bearer ", 0) == 0 ? tokens.find(header.substr(7)) : tokens.end();
        return found == tokens.end() ? "" : found->second;
    };
    http->Get("/v1/pupil", [this, pupilOf](const httplib::Request& _request, httplib::Response& _response) {
        const std::string id = pupilOf(_request);
        if (id.empty()) {
            Answer(_response, 401, {{"error", "who?"}});
            return;
        }
        const std::lock_guard lock(mutex);
        Answer(_response, 200,
               {{"pupil", {{"id", std::stoi(id)}, {"name", id == "7" ? "Ada" : "Boris"}}},
                {"class", {{"id", 1}, {"name", "4B"}}},
                {"assignment", assignment},
                {"progress", nullptr}});
    });
    http->Post("/v1/pupil/batches", [this, pupilOf](const httplib::Request& _request, httplib::Response& _response) {
        if (pupilOf(_request).empty()) {
            Answer(_response, 401, {{"error", "who?"}});
            return;
        }
        if (failing) {
            Answer(_response, 503, {{"error", "storage"}});
            return;
        }
        const json body = json::parse(_request.body, nullptr, false);
        if (!body.is_object() || !body.value("key", json()).is_string() || !body.value("facts", json()).is_array()) {
            Answer(_response, 400, {{"error", "malformed"}});
            return;
        }
        const std::lock_guard lock(mutex);
        received.push_back(body);
        const std::string key = body["key"];
        const bool isNew = std::find(stored.begin(), stored.end(), key) == stored.end();
        if (isNew) {
            stored.push_back(key);
        }
        Answer(_response, losing ? 503 : 200, {{"stored", isNew}});
    });
    http->Delete("/v1/pupil", [this, pupilOf](const httplib::Request& _request, httplib::Response& _response) {
        const std::string header = _request.get_header_value("Authorization");
        if (pupilOf(_request).empty()) {
            Answer(_response, 401, {{"error", "who?"}});
            return;
        }
        const std::lock_guard lock(mutex);
        tokens.erase(header.substr(7));
        ++leaves;
        Answer(_response, 204, nullptr);
    });
}

} // namespace Numora::Server::Tests
