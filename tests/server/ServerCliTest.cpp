// SPDX-License-Identifier: GPL-3.0-or-later
// The numora-server program's command line and config file, run as a process.
#include "ServerFixture.h"

#include "server/LeaderboardServer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

extern char** environ;

namespace Numora::Server::Tests {

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs numora-server with _args. With _stopWhenListening it is sent SIGTERM once its
// first line is out (a server that started), else it is expected to end by itself.
Outcome RunServer(const std::vector<std::string>& _args, bool _stopWhenListening = false)
{
    int outPipe[2];
    int errPipe[2];
    EXPECT_EQ(::pipe(outPipe), 0);
    EXPECT_EQ(::pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<std::string> all{NUMORA_SERVER_BINARY};
    all.insert(all.end(), _args.begin(), _args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, NUMORA_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    Outcome outcome;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << NUMORA_SERVER_BINARY;
        return outcome;
    }
    bool stopped = false;
    pollfd fds[2] = {{.fd = outPipe[0], .events = POLLIN, .revents = 0}, {.fd = errPipe[0], .events = POLLIN, .revents = 0}};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, 10000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) {
                continue;
            }
            char chunk[4096];
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n <= 0) {
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? outcome.out : outcome.err).append(chunk, static_cast<std::size_t>(n));
        }
        if (_stopWhenListening && !stopped && outcome.out.find('\n') != std::string::npos) {
            ::kill(pid, SIGTERM);
            stopped = true;
        }
    }
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

} // namespace

TEST(ServerCliTest, UsageErrorsExitTwoWithTheProgramsName)
{
    const std::vector<std::string> cases[] = {
        {"--bogus"}, {"--version", "extra"}, {"--help", "--bogus"}, {"--threads", "0"}, {"--listen", "::1:80"}, {"stray"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const Outcome outcome = RunServer(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.err.starts_with("numora-server: ")) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    const Outcome help = RunServer({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--reuse-port"), std::string::npos);
    const Outcome version = RunServer({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("numora-server ")) << version.out;
}

TEST(ServerCliTest, TheConfigFileTakesEveryOptionAndRefusesUnknownOnes)
{
    const ScratchDatabase scratch(BackEnd::SQLITE);
    const auto config = scratch.Folder() / "numora-server.conf";
    std::ofstream(config) << "# a comment\nlisten = \"127.0.0.1:0\"\ndb = \"" << scratch.Location()
                          << "\"\nthreads = 2\nheader-timeout = 3\nno-access-log = true\n";
    const Outcome started = RunServer({"--config", config.string()}, true);
    EXPECT_EQ(started.status, 0) << started.err;
    EXPECT_TRUE(started.out.starts_with("numora-server: listening on 127.0.0.1:")) << started.out;
    EXPECT_TRUE(std::filesystem::exists(scratch.Location()));

    std::ofstream(config) << "listen = \"127.0.0.1:0\"\nthreds = 2\n";
    const Outcome refused = RunServer({"--config", config.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("threds"), std::string::npos) << refused.err;
}

TEST(ServerCliTest, ABusyPortIsExitOneWithTheAddress)
{
    const ScratchDatabase scratch(BackEnd::SQLITE);
    LeaderboardServer first(scratch.Location());
    const int port = first.Bind("127.0.0.1", 0);
    const std::string address = "127.0.0.1:" + std::to_string(port);
    const Outcome second = RunServer({"--listen", address, "--db", scratch.Location()});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("numora-server: cannot listen on " + address), std::string::npos) << second.err;
}

TEST(ServerCliTest, AnIpv6AddressIsPrintedInBrackets)
{
    const ScratchDatabase scratch(BackEnd::SQLITE);
    const Outcome outcome = RunServer({"--listen", "[::1]:0", "--db", scratch.Location()}, true);
    if (outcome.status == 1 && outcome.err.find("cannot listen") != std::string::npos) {
        GTEST_SKIP() << "no IPv6 loopback here: " << outcome.err;
    }
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(outcome.out.starts_with("numora-server: listening on [::1]:")) << outcome.out;
}

TEST(ServerCliTest, TheDefaultDatabaseIsInTheStateDirectory)
{
    const ScratchDatabase scratch(BackEnd::SQLITE);
    const auto state = scratch.Folder() / "state";
    ::setenv("STATE_DIRECTORY", (state.string() + ":/elsewhere").c_str(), 1);
    EXPECT_EQ(DefaultDatabase(), state / "leaderboards.db");
    EXPECT_TRUE(std::filesystem::is_directory(state));
    ::unsetenv("STATE_DIRECTORY");
    // (As root the default is /var/lib/numora-server, which a test leaves alone.)
    if (::geteuid() != 0) {
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        EXPECT_EQ(DefaultDatabase(), state / "numora-server/leaderboards.db");
        ::unsetenv("XDG_STATE_HOME");
    }
}

} // namespace Numora::Server::Tests

namespace Numora::Server::Tests {

TEST(ServerCliTest, TheManualPageDescribesEveryOption)
{
    std::ifstream file(std::string(NUMORA_TEST_SOURCE_DIR) + "/data/server/numora-server.8");
    ASSERT_TRUE(file) << "data/server/numora-server.8 is missing";
    const std::string page((std::istreambuf_iterator<char>(file)), {});
    const Outcome help = RunServer({"--help"});
    std::size_t described = 0;
    for (std::size_t at = help.out.find("--"); at != std::string::npos; at = help.out.find("--", at + 2)) {
        const std::size_t end = help.out.find_first_of(" ,={\n", at);
        std::string option = help.out.substr(at, end - at);
        std::string escaped;
        for (const char c : option) {
            escaped += c == '-' ? "\\-" : std::string(1, c);
        }
        EXPECT_NE(page.find(escaped), std::string::npos) << option << " is not in the manual page";
        ++described;
    }
    EXPECT_GT(described, 20u);
}

} // namespace Numora::Server::Tests
