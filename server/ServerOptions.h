// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/HttpFront.h"
#include "server/class/ClassSettings.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Numora::Server {

// What numora-server was asked to do, on its command line or in its config file.
struct ServerOptions {
    // Loopback unless another address is asked for: a class server on a laptop is not
    // exposed to the whole network by accident.
    std::string host = "127.0.0.1";
    int port = 8080;
    // An SQLite file, or a postgresql:// address; empty takes DefaultDatabase().
    std::string db;
    // Database workers, one connection each: the most the server opens to its database.
    int threads = 8;
    // Requests that may wait for a worker; more get 503 with Retry-After.
    int queue = 256;
    // A database statement (or a connection attempt) taking longer fails the request.
    std::chrono::milliseconds dbTimeout{5000};
    // SQLite's synchronous=FULL; false takes NORMAL (see Database::Open).
    bool sqliteSyncEveryCommit = true;
    // How long a post's key is remembered (a report replayed within it counts once).
    std::chrono::hours postKeyWindow{24 * 7};
    // New players and requests with a wrong token per address and minute (also the
    // burst); 0 lifts the limit.
    int registrationsPerMinute = 30;
    int failedAuthsPerMinute = 60;
    FrontSettings front;
    ClassSettings classes;
    // The teacher's page's files; empty looks next to the running executable.
    std::filesystem::path teachDir;
};

struct ListenAddress {
    std::string host;
    int port = 0;
};

// "127.0.0.1:8080", "0.0.0.0:80", "[::1]:8080", ":9000" (loopback); port 0 picks a free
// one. nullopt when malformed.
std::optional<ListenAddress> ParseListenAddress(std::string_view _text);
// "127.0.0.1:8080", "[::1]:8080": the form the server prints and logs.
std::string FormatListenAddress(const std::string& _host, int _port);

// Where the database lives when --db is not given: $STATE_DIRECTORY (systemd's
// StateDirectory=), else /var/lib/numora-server for root, else the user's XDG state
// folder ($XDG_STATE_HOME or ~/.local/state) under numora-server/. The folder is created.
std::filesystem::path DefaultDatabase();

} // namespace Numora::Server
