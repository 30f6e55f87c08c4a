// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Numora::Server {

// What numora-server was asked to do on its command line.
struct ServerOptions {
    // Loopback unless another address is asked for: a class server on a laptop is not
    // exposed to the whole network by accident.
    std::string host = "127.0.0.1";
    int port = 8080;
    // An SQLite file, or a postgresql:// address.
    std::string db = "leaderboards.db";
    // Request threads; 0 takes the HTTP library's default (one per core, at least 8).
    int threads = 0;
};

struct ListenAddress {
    std::string host;
    int port = 0;
};

// "127.0.0.1:8080", "0.0.0.0:80", "[::1]:8080", ":9000" (loopback); port 0 picks a free
// one. nullopt when malformed.
std::optional<ListenAddress> ParseListenAddress(std::string_view _text);

} // namespace Numora::Server
