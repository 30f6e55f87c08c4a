// SPDX-License-Identifier: GPL-3.0-or-later
// numora-server: the leaderboards a class, a school or everyone shares.
#include "server/LeaderboardServer.h"
#include "server/ServerOptions.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <optional>
#include <vector>
#include <pthread.h>

namespace {

constexpr const char* CONFIG_FILE = NUMORA_SERVER_CONFIG;

int UsageError(const std::string& _message)
{
    std::cerr << "numora-server: " << _message << "\nRun numora-server --help for the options.\n";
    return 2;
}

// --help and --version stop the parse where they stand; what else is on the line must
// still be right ("--help --bogus" and "--version extra" are mistakes, not requests).
std::optional<std::string> CheckTheRest(CLI::App& _cli, int _argc, char** _argv)
{
    std::vector<std::string> rest;
    for (int i = _argc - 1; i >= 1; --i) {
        const std::string argument = _argv[i];
        if (argument != "--help" && argument != "-h" && argument != "--version") {
            rest.push_back(argument);
        }
    }
    _cli.clear();
    try {
        _cli.parse(rest);
    } catch (const CLI::ParseError& error) {
        if (!dynamic_cast<const CLI::CallForHelp*>(&error) && !dynamic_cast<const CLI::CallForVersion*>(&error)) {
            return error.what();
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace Numora::Server;

    ServerOptions options;
    FrontSettings& front = options.front;
    std::string listen = FormatListenAddress(options.host, options.port);
    std::string db;
    bool accessLog = true;
    double headerSeconds = 10;
    double bodySeconds = 10;
    double idleSeconds = 60;
    double requestSeconds = 8;
    double healthSeconds = 2;
    double dbSeconds = 5;
    int postKeyDays = 7;
    CLI::App cli{"numora-server: shared leaderboards for Numora", "numora-server"};
    cli.set_version_flag("--version", std::string("numora-server ") + NUMORA_VERSION);
    cli.allow_config_extras(CLI::config_extras_mode::error);
    cli.set_config("--config", CONFIG_FILE,
                   "a file of \"name = value\" lines, a long option each; read when present");
    cli.add_option("--listen", listen, "address and port to serve on; port 0 picks a free one")->capture_default_str();
    cli.add_option("--db", db,
                   "an SQLite file, or a postgresql:// address (default: leaderboards.db in $STATE_DIRECTORY, "
                   "/var/lib/numora-server for root, else $XDG_STATE_HOME/numora-server)");
    cli.add_option("--threads", options.threads, "database workers, one connection each")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    cli.add_option("--queue", options.queue, "requests that may wait for a worker before 503")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    cli.add_option("--io-threads", front.ioThreads, "threads serving the connections")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    cli.add_option("--backlog", front.backlog, "the listen backlog")->check(CLI::Range(1, 65535))->capture_default_str();
    cli.add_option("--max-connections", front.maxConnections, "open connections in all")
        ->check(CLI::Range(1, 10000000))
        ->capture_default_str();
    cli.add_option("--max-connections-per-address", front.maxConnectionsPerAddress,
                   "open connections from one address (0: no cap)")
        ->capture_default_str();
    cli.add_option("--header-timeout", headerSeconds, "seconds a client may take to send a request's head")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--body-timeout", bodySeconds, "seconds a client may take to send a body or read an answer")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--idle-timeout", idleSeconds, "seconds a connection may wait for its next request")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--request-timeout", requestSeconds, "seconds before an unanswered request gets 503")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--health-timeout", healthSeconds, "seconds before /v1/health or /v1/ready answer 503")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--db-timeout", dbSeconds, "seconds a database statement or connection attempt may take")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--post-key-days", postKeyDays, "days a post's key is remembered")
        ->check(CLI::Range(1, 3650))
        ->capture_default_str();
    cli.add_option("--registrations-per-minute", options.registrationsPerMinute,
                   "new players one address may add a minute, and at once (0: no limit)")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    cli.add_option("--failed-auths-per-minute", options.failedAuthsPerMinute,
                   "requests with a wrong token one address may make a minute, and at once (0: no limit)")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    std::string sqliteSync = "full";
    cli.add_option("--sqlite-synchronous", sqliteSync,
                   "full: every SQLite commit on the disk before its answer; normal: faster, and a power cut may "
                   "lose the last posts")
        ->check(CLI::IsMember({"full", "normal"}))
        ->capture_default_str();
    cli.add_flag("--reuse-port", front.reusePort, "share the port with other numora-server processes (SO_REUSEPORT)");
    cli.add_flag("--trust-forwarded-for", front.trustForwardedFor,
                 "behind a reverse proxy on this machine: take the client's address from X-Forwarded-For");
    cli.add_flag("--access-log,!--no-access-log", accessLog, "one line per request on standard output")
        ->capture_default_str();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        if (const auto error = CheckTheRest(cli, argc, argv)) {
            return UsageError(*error);
        }
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        if (const auto error = CheckTheRest(cli, argc, argv)) {
            return UsageError(*error);
        }
        std::cout << cli.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        return UsageError(error.what());
    }
    const auto address = ParseListenAddress(listen);
    if (!address) {
        return UsageError("--listen takes HOST:PORT or [IPv6]:PORT, not \"" + listen + "\"");
    }
    options.host = address->host;
    options.port = address->port;
    options.db = db;
    const auto millis = [](double _seconds) { return std::chrono::milliseconds(static_cast<long>(_seconds * 1000)); };
    front.headerDeadline = millis(headerSeconds);
    front.bodyDeadline = millis(bodySeconds);
    front.idleDeadline = millis(idleSeconds);
    front.requestDeadline = millis(requestSeconds);
    front.healthDeadline = millis(healthSeconds);
    options.dbTimeout = millis(dbSeconds);
    options.sqliteSyncEveryCommit = sqliteSync == "full";
    options.postKeyWindow = std::chrono::hours(24 * postKeyDays);

    // SIGINT and SIGTERM are taken by one thread of ours, so a stop is never handled
    // inside a serving thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        LeaderboardServer server(options, {}, accessLog ? &std::cout : nullptr);
        const int port = server.Bind(address->host, address->port);
        std::cout << "numora-server: listening on " << FormatListenAddress(address->host, port) << " ("
                  << server.BackEnd() << ")" << std::endl;
        std::thread stopper([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        server.Run();
        // Run also ends when serving fails; wake the stopper then.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    } catch (const std::exception& error) {
        std::cerr << "numora-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
