// SPDX-License-Identifier: GPL-3.0-or-later
#include "RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace Numora::Server::Tests {

RawClient::RawClient(int _port)
{
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the test server");
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RawClient::RawClient(RawClient&& _other) noexcept : fd(_other.fd), pending(std::move(_other.pending)) { _other.fd = -1; }

RawClient::~RawClient()
{
    if (fd >= 0) {
        ::close(fd);
    }
}

bool RawClient::Send(const std::string& _bytes)
{
    std::size_t sent = 0;
    while (sent < _bytes.size()) {
        const ssize_t n = ::send(fd, _bytes.data() + sent, _bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<RawClient::Response> RawClient::Read(std::chrono::milliseconds _wait)
{
    const auto deadline = std::chrono::steady_clock::now() + _wait;
    const auto more = [&]() {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{.fd = fd, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        pending.append(chunk, static_cast<std::size_t>(n));
        return true;
    };
    std::size_t headEnd = 0;
    while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
        if (!more()) {
            return std::nullopt;
        }
    }
    Response response;
    const std::string head = pending.substr(0, headEnd);
    response.status = std::stoi(head.substr(head.find(' ') + 1, 3));
    for (std::size_t line = head.find("\r\n"); line != std::string::npos;) {
        const std::size_t next = head.find("\r\n", line + 2);
        const std::string field = head.substr(line + 2, next == std::string::npos ? std::string::npos : next - line - 2);
        const std::size_t colon = field.find(':');
        if (colon != std::string::npos) {
            std::string name = field.substr(0, colon);
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            response.headers[name] = field.substr(field.find_first_not_of(' ', colon + 1));
        }
        line = next;
    }
    const std::size_t length = response.headers.count("content-length") ? std::stoul(response.headers["content-length"]) : 0;
    while (pending.size() < headEnd + 4 + length) {
        if (!more()) {
            return std::nullopt;
        }
    }
    response.body = pending.substr(headEnd + 4, length);
    pending.erase(0, headEnd + 4 + length);
    return response;
}

bool RawClient::ClosedWithin(std::chrono::milliseconds _wait)
{
    const auto deadline = std::chrono::steady_clock::now() + _wait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{.fd = fd, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[4096];
        if (::recv(fd, chunk, sizeof chunk, 0) <= 0) {
            return true;
        }
    }
}

std::optional<RawClient::Response> RawClient::Exchange(const std::string& _method, const std::string& _target,
                                                       const std::string& _body, const std::string& _token)
{
    std::string request = _method + " " + _target + " HTTP/1.1\r\nHost: test\r\n";
    if (!_token.empty()) {
        request += "Authorization: Bearer " + _token + "\r\n";
    }
    if (!_body.empty() || _method == "POST") {
        request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(_body.size()) + "\r\n";
    }
    request += "\r\n" + _body;
    if (!Send(request)) {
        return std::nullopt;
    }
    return Read();
}

} // namespace Numora::Server::Tests
