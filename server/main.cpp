// SPDX-License-Identifier: GPL-3.0-or-later
// numora-server: the leaderboards a class, a school or everyone shares.
#include "server/LeaderboardServer.h"
#include "server/ServerOptions.h"
#include "server/class/ClassApi.h"
#include "server/class/ClassTime.h"

#include <CLI/CLI.hpp>

#include <termios.h>
#include <unistd.h>

#include <charconv>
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

// A password from standard input: prompted for twice without echo on a terminal, else
// the first line (for scripts). Never from the command line, where other users see it.
std::optional<std::string> ReadPassword()
{
    const auto line = [] {
        std::string text;
        std::getline(std::cin, text);
        return std::cin ? std::optional(text) : std::nullopt;
    };
    if (::isatty(STDIN_FILENO) == 0) {
        return line();
    }
    termios saved{};
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::cerr << "Password: " << std::flush;
    const auto first = line();
    std::cerr << "\nAgain: " << std::flush;
    const auto second = line();
    std::cerr << "\n";
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (!first || !second) {
        return std::nullopt;
    }
    if (*first != *second) {
        std::cerr << "numora-server: the two passwords differ\n";
        return std::nullopt;
    }
    return first;
}

// numora-server teacher add NAME: a teacher account in the database the options name.
int AddTeacher(const Numora::Server::ServerOptions& _options, const std::string& _name, const std::string& _email)
{
    using namespace Numora::Server;
    const auto password = ReadPassword();
    if (!password) {
        std::cerr << "numora-server: no password given (one line on standard input)\n";
        return 1;
    }
    try {
        const auto database = Database::Open(_options.db.empty() ? DefaultDatabase().string() : _options.db,
                                             _options.dbTimeout, _options.sqliteSyncEveryCommit);
        const auto steady = [] { return std::chrono::steady_clock::now(); };
        RateLimiter limiter(steady);
        AddressLimits addressLimits(steady);
        ClassApi classes(*database, _options.classes, [] { return std::chrono::system_clock::now(); }, steady, limiter,
                         addressLimits);
        const auto id = classes.AddTeacher(_name, _email, *password);
        if (!id) {
            std::cerr << "numora-server: a teacher named \"" << _name << "\" exists already\n";
            return 1;
        }
        std::cout << "numora-server: teacher \"" << _name << "\" added\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "numora-server: " << error.what() << "\n";
        return 1;
    }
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
    ClassSettings& classes = options.classes;
    cli.add_flag("--teacher-signup", classes.teacherSignup,
                 "anyone who reaches the server may make a teacher account (off: use \"teacher add\")");
    std::string retention = "school-year";
    cli.add_option("--class-retention", retention,
                   "school-year: pupils are deleted when the school year they joined in ends; or a number of days "
                   "after a pupil's last practice")
        ->capture_default_str();
    std::string yearEnd = "07-31";
    cli.add_option("--school-year-end", yearEnd, "the last day of the school year, MM-DD (UTC)")->capture_default_str();
    std::string passwordCost = "moderate";
    cli.add_option("--password-cost", passwordCost,
                   "moderate: argon2id hashes for real servers; minimal: cheap hashes, for tests only")
        ->check(CLI::IsMember({"moderate", "minimal"}))
        ->capture_default_str();
    CLI::App* teacher = cli.add_subcommand("teacher", "manage teacher accounts");
    teacher->fallthrough();
    CLI::App* teacherAdd = teacher->add_subcommand("add", "add a teacher; the password is read from standard input");
    teacherAdd->fallthrough();
    std::string teacherName;
    std::string teacherEmail;
    teacherAdd->add_option("name", teacherName, "the teacher's name")->required();
    teacherAdd->add_option("--email", teacherEmail, "the teacher's e-mail address (optional)");
    teacher->require_subcommand(1);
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
    if (retention != "school-year") {
        int days = 0;
        const auto [end, error] = std::from_chars(retention.data(), retention.data() + retention.size(), days);
        if (retention.empty() || error != std::errc() || end != retention.data() + retention.size() || days < 1 ||
            days > 3650) {
            return UsageError("--class-retention takes school-year or a number of days from 1 to 3650, not \"" +
                              retention + "\"");
        }
        classes.retentionDays = days;
    }
    const auto end = ClassTime::ParseMonthDay(yearEnd);
    if (!end) {
        return UsageError("--school-year-end takes MM-DD (such as 07-31), not \"" + yearEnd + "\"");
    }
    classes.schoolYearEnd = *end;
    classes.passwordCost = passwordCost == "minimal" ? PasswordCost::MINIMAL : PasswordCost::MODERATE;
    if (teacherAdd->parsed()) {
        return AddTeacher(options, teacherName, teacherEmail);
    }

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
