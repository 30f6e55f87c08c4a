// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on a real X server (Xvfb): what only a desktop sees of it, the title,
// the class a desktop entry matches, the icon and the minimum size.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A child process started with execvp and stopped (SIGTERM) when this goes.
class Child {
public:
    // Descriptors without close-on-exec stay open in the child (Xvfb's -displayfd).
    Child(std::vector<std::string> _args, const std::string& _display)
    {
        pid = fork();
        if (pid == 0) {
            if (!_display.empty()) {
                setenv("DISPLAY", _display.c_str(), 1);
            }
            std::FILE* null = std::fopen("/dev/null", "w");
            if (null != nullptr) {
                dup2(fileno(null), STDOUT_FILENO);
                dup2(fileno(null), STDERR_FILENO);
            }
            std::vector<char*> argv;
            for (auto& arg : _args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Child() { Stop(); }
    // _signal (SIGTERM unless told), then the exit status (-1 when it did not exit normally).
    int Stop(int _signal = SIGTERM)
    {
        if (pid <= 0) {
            return status;
        }
        kill(pid, _signal);
        int raw = 0;
        waitpid(pid, &raw, 0);
        pid = -1;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status;
    }

private:
    pid_t pid = -1;
    int status = -1;
};

std::string Output(const std::string& _command)
{
    std::string text;
    if (std::FILE* pipe = popen((_command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            text += buffer;
        }
        pclose(pipe);
    }
    return text;
}

// Starts Xvfb on a free display; empty when it cannot start (not installed, no sockets).
std::string StartXvfb(std::unique_ptr<Child>& _server)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    _server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten",
                                                               "tcp", "-screen", "0", "1024x768x24"},
                                      "");
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    // Xvfb writes the display number and a newline once it accepts clients.
    while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

// The properties of the top-level window named "Numora" once the game has finished
// making it (an OpenGL renderer replaces the first X window by a new one, and the size
// hints come last), waiting up to a minute; the last ones seen otherwise, empty when no such
// window appeared.
std::string WindowProperties(const std::string& _display)
{
    std::string props;
    // Up to a minute: a sanitizer build on a loaded two-core machine can take many seconds
    // to its first window; the loop ends as soon as the window is there.
    for (int attempt = 0; attempt < 1200; ++attempt) {
        const std::string tree = Output("DISPLAY=" + _display + " xwininfo -root -tree");
        const auto at = tree.find("\"Numora\"");
        if (at != std::string::npos) {
            const auto start = tree.rfind("0x", at);
            props = Output("DISPLAY=" + _display + " xprop -id " + tree.substr(start, tree.find(' ', start) - start));
            if (props.find("minimum size") != std::string::npos) {
                break;
            }
        }
        usleep(50'000); // the game is starting in another process
    }
    return props;
}

// Whether prefs.db holds the player record of a first start.
bool RecordHasRunCountOne(const std::filesystem::path& _prefs)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(_prefs.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    int found = 0;
    sqlite3_exec(
        db, "SELECT count(*) FROM prefs WHERE value LIKE '%\"runCount\":1,%'",
        [](void* _found, int, char** _v, char**) {
            *static_cast<int*>(_found) = std::atoi(_v[0]);
            return 0;
        },
        &found, nullptr);
    sqlite3_close(db);
    return found > 0;
}

} // namespace

TEST(WindowX11Test, TheWindowShowsItsTitleClassIconAndMinimumSize)
{
    std::unique_ptr<Child> server;
    const std::string display = StartXvfb(server);
    if (display.empty()) {
        GTEST_SKIP() << "Xvfb cannot start here";
    }
    const auto dataDir = std::filesystem::temp_directory_path() / ("numora-x11-" + std::to_string(getpid()));
    // In the sanitizer build, the X11, D-Bus and OpenGL libraries SDL loads keep memory
    // until exit (some unloaded by then, so no suppression can name them); the game's own
    // leaks are checked by every other test.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":detect_leaks=0").c_str(), 1);
    Child game({NUMORA_BINARY, "--data-dir", dataDir.string(), "--seed", "3"}, display);
    const std::string props = WindowProperties(display);
    ASSERT_FALSE(props.empty()) << "no window named Numora appeared";
    EXPECT_NE(props.find("_NET_WM_NAME(UTF8_STRING) = \"Numora\""), std::string::npos) << props;
    // The desktop entry's StartupWMClass.
    EXPECT_NE(props.find("WM_CLASS(STRING) = \"numora\", \"numora\""), std::string::npos) << props;
    EXPECT_NE(props.find("Icon (128 x 128)"), std::string::npos) << "no icon on the window";
    EXPECT_NE(props.find("program specified minimum size: 270 by 480"), std::string::npos) << props;

    EXPECT_EQ(game.Stop(), 0) << "SIGTERM ends the game as closing the window does";
    std::filesystem::remove_all(dataDir);
}

TEST(WindowX11Test, TheTerminalClosedOrAQuitKeySavesAndExitsLikeAClose)
{
    std::unique_ptr<Child> server;
    const std::string display = StartXvfb(server);
    if (display.empty()) {
        GTEST_SKIP() << "Xvfb cannot start here";
    }
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":detect_leaks=0").c_str(), 1);
    for (const int signal : {SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        const auto dataDir = std::filesystem::temp_directory_path() / ("numora-x11-signal-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        Child game({NUMORA_BINARY, "--data-dir", dataDir.string(), "--seed", "3"}, display);
        ASSERT_FALSE(WindowProperties(display).empty()) << "no window named Numora appeared";
        EXPECT_EQ(game.Stop(signal), 0);
        // The quit save wrote the start's run count, which waits in memory until then.
        EXPECT_TRUE(RecordHasRunCountOne(dataDir / "prefs.db")) << "the record was saved";
        std::filesystem::remove_all(dataDir);
    }
}
