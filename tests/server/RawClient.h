// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace Numora::Server::Tests {

// A TCP client that sends exactly the bytes it is given, to play slow, idle or broken
// clients against the server.
class RawClient {
public:
    struct Response {
        int status = 0;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
    };

    explicit RawClient(int _port);
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    RawClient(RawClient&& _other) noexcept;
    ~RawClient();

    // False when the server closed the connection (or refused it).
    bool Send(const std::string& _bytes);
    // The next response, or nullopt when the connection closes or _wait passes first.
    std::optional<Response> Read(std::chrono::milliseconds _wait = std::chrono::milliseconds(5000));
    // Whether the server closes the connection within _wait (reading and dropping bytes).
    bool ClosedWithin(std::chrono::milliseconds _wait);
    // One request on this connection and its answer.
    std::optional<Response> Exchange(const std::string& _method, const std::string& _target,
                                     const std::string& _body = "", const std::string& _token = "");

private:
    int fd = -1;
    std::string pending;
};

} // namespace Numora::Server::Tests
