// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/DriveCommand.h"

#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "app/drive/RequestLine.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/ui/UiCollector.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace Numora::App {

namespace {

std::string TooLongLineError()
{
    return "a request line may hold at most " + std::to_string(MAX_REQUEST_LINE_BYTES)
           + " bytes (1 MiB); this one was longer and was skipped unread";
}

// SIGTERM, SIGINT, SIGHUP (the terminal closed) and SIGQUIT end the run as the end of the
// input does: the record is saved and the process exits 0. The handler swaps stdin for
// /dev/null (dup2 is async-signal-safe), so a read about to start sees the end of the
// input; a read already waiting is interrupted, as the handler is installed without
// SA_RESTART. SIGPIPE is ignored: a reader that went away shows as a failed write, which
// ends the run the same way.
volatile std::sig_atomic_t stopSignal = 0;
int nullInput = -1;

extern "C" void OnDriveStopSignal(int _signal)
{
    stopSignal = _signal;
    if (nullInput >= 0) {
        dup2(nullInput, STDIN_FILENO);
    }
}

constexpr std::array<int, 4> STOP_SIGNALS{SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Installed for the life of one run; the previous handlers come back after it.
class StopSignals {
public:
    StopSignals()
    {
        stopSignal = 0;
        nullInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
        struct sigaction action {};
        action.sa_handler = OnDriveStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        for (std::size_t i = 0; i < STOP_SIGNALS.size(); ++i) {
            sigaction(STOP_SIGNALS[i], &action, &previous[i]);
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previousPipe);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals()
    {
        for (std::size_t i = 0; i < STOP_SIGNALS.size(); ++i) {
            sigaction(STOP_SIGNALS[i], &previous[i], nullptr);
        }
        sigaction(SIGPIPE, &previousPipe, nullptr);
        if (nullInput >= 0) {
            close(nullInput);
            nullInput = -1;
        }
    }
    bool Stopped() const { return stopSignal != 0; }

private:
    std::array<struct sigaction, STOP_SIGNALS.size()> previous{};
    struct sigaction previousPipe {};
};

// Writes the lines and flushes them; false when the reader is gone (or the output fails
// otherwise), after which nothing more is written.
bool WriteLines(std::ostream& _out, const std::vector<std::string>& _lines)
{
    for (const std::string& line : _lines) {
        _out << line << '\n';
    }
    _out.flush();
    return static_cast<bool>(_out);
}

} // namespace

int RunDrive(const AppOptions& _options, std::istream& _in, std::ostream& _out)
{
    GameHost host(_options);
    Engine::Runtime& runtime = host.Runtime();

    DriveSession session(runtime);
    // Frames draw nothing; the renderer is made (SDL started) only for the first screenshot.
    std::unique_ptr<Engine::OffscreenRenderer> renderer;
    session.SetScreenshotWriter([&](Engine::Runtime& _runtime, const std::filesystem::path& _file) {
        const Engine::Vector2 size = _runtime.GetApplication().ScreenSize();
        const int width = static_cast<int>(size.x);
        const int height = static_cast<int>(size.y);
        if (!renderer || renderer->Width() != width || renderer->Height() != height) {
            renderer = std::make_unique<Engine::OffscreenRenderer>(width, height, _options.assetsDir);
        }
        renderer->Render(Engine::BuildDrawList(_runtime.Scenes(), size));
        if (_file.has_parent_path()) {
            std::filesystem::create_directories(_file.parent_path());
        }
        renderer->SavePng(_file);
    });
    // The fonts only measure, so they need no renderer and no video driver.
    std::unique_ptr<Engine::SdlFonts> metrics;
    session.SetTextMetrics([&]() -> Engine::FontMetrics* {
        if (!metrics) {
            metrics = std::make_unique<Engine::SdlFonts>(nullptr);
        }
        return metrics.get();
    });
    // Only the process's own standard input can be cut short by a signal.
    std::unique_ptr<StopSignals> signals;
    if (&_in == &std::cin) {
        signals = std::make_unique<StopSignals>();
    }
    auto stopped = [&signals] { return signals && signals->Stopped(); };
    // After the game quit by itself every later line is answered "the application has
    // quit" until the input ends; only `quit`, a signal or a reader gone end the run sooner.
    bool quitAsked = false;
    bool readerGone = false;
    std::string line;
    RequestLine read = RequestLine::END;
    while (!quitAsked && !stopped() && (read = ReadRequestLine(_in, line)) != RequestLine::END) {
        if (stopped()) {
            break; // the line may be cut short; the player asked to stop
        }
        const bool wasFinished = session.IsFinished();
        const auto answers = read == RequestLine::TOO_LONG ? session.Refuse(TooLongLineError()) : session.Handle(line);
        if (!WriteLines(_out, answers)) {
            readerGone = true;
            break;
        }
        quitAsked = !wasFinished && session.IsFinished() && !session.QuitByItself();
    }
    const bool wasRunning = !session.IsFinished();
    // Saves the record when the game still runs.
    session.EndOfInput();
    // Asked after the save: a read cut short by a signal can return before the handler
    // has run where signals are delivered late (ThreadSanitizer delivers them at its next
    // call), and the save is what this run does next either way.
    const bool quitBySignal = stopped() && wasRunning;
    if (quitBySignal && !readerGone) {
        // Whoever sent the signal may still read: the record is saved and the game is over.
        WriteLines(_out, {R"({"event":"quit"})"});
    }
    // A game stopped by an error is not a clean run, even when the input ran out normally.
    return host.HasFailed() ? 1 : 0;
}

std::string DriveRequestsHelp()
{
    std::string text = "Requests (one JSON object a line, e.g. {\"cmd\":\"tap\",\"handler\":\"MainMenuUIC.OnQuizPressed\"};\n"
                       "every answer is one line {\"ok\":true,...} or {\"ok\":false,\"error\":\"...\"}):\n";
    for (const DriveSession::Request& request : DriveSession::Requests()) {
        std::string name = request.name;
        name.resize(std::max<std::size_t>(name.size() + 1, 16), ' ');
        text += "  " + name + request.summary + "\n";
    }
    return text;
}

} // namespace Numora::App
