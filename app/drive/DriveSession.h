// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Runtime.h"
#include "engine/render/TextLayout.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Numora::App {

// The automation protocol over one running engine: one JSON request in, the lines to
// print out (exactly one answer, `{"ok":true,...}` or `{"ok":false,"error":"..."}`,
// followed by `{"event":"quit"}` when the application quit by itself meanwhile). Frames
// run on the manual clock (1/60 s each) and only when a request asks for them. Bad
// requests get an error answer and change nothing.
//
// The analytics, game-services and platform commands read the engine's services when they
// exist for the runtime; without them those commands answer an error.
class DriveSession {
public:
    using ScreenshotWriter = std::function<void(Engine::Runtime&, const std::filesystem::path&)>;

    // Raised when a request or an answer changes shape, so clients can check with `hello`.
    static constexpr int PROTOCOL_VERSION = 1;
    // The largest screen `screen` sets: a side, and the whole, so that a screenshot's
    // picture in memory stays within 64 MiB.
    static constexpr long long MAX_SCREEN_SIDE = 8192;
    static constexpr long long MAX_SCREEN_PIXELS = 4096LL * 4096LL;
    struct Request {
        const char* name;
        const char* summary; // its members and what it does, for `numora drive --help`
    };
    // Every request the driver knows, in the order `drive --help` lists them.
    static const std::vector<Request>& Requests();

    explicit DriveSession(Engine::Runtime& _runtime);

    // Without one, `screenshot` answers an error.
    void SetScreenshotWriter(ScreenshotWriter _writer) { screenshotWriter = std::move(_writer); }
    // Measures texts for `tree` (made on first use); without one, `tree` leaves out how
    // texts are drawn.
    using MetricsSource = std::function<Engine::FontMetrics*()>;
    void SetTextMetrics(MetricsSource _source) { metricsSource = std::move(_source); }

    std::vector<std::string> Handle(const std::string& _line);
    // The answer to a line the reader refused unread (too long): an error saying _why.
    std::vector<std::string> Refuse(const std::string& _why);
    // True once the session should end: after `quit` or when the application quit.
    bool IsFinished() const { return finished; }
    // True when the session ended because the application quit by itself (the back key
    // in the menu, an uncaught error), not through `quit` or the end of the input.
    bool QuitByItself() const { return quitByItself; }
    // The end of the input: quits as `quit` does, without an answer.
    void EndOfInput();

private:
    using Json = nlohmann::ordered_json;

    Json Dispatch(const nlohmann::json& _request);
    Json Hello();
    Json Find(const nlohmann::json& _request);
    Json Advance(const nlohmann::json& _request);
    Json Frames(const nlohmann::json& _request);
    Json Tap(const nlohmann::json& _request);
    Json Key(const nlohmann::json& _request);
    Json TypeText(const nlohmann::json& _request);
    Json Quit();
    Json Events();
    Json UserProperties();
    Json ServicesCommand(const nlohmann::json& _request);
    Json Leaderboards();
    Json Classroom();
    // What the engine told the player (refused saves, stores moved aside), oldest first.
    Json Notices();
    Json Opened();
    Json Screenshot(const nlohmann::json& _request);
    // Resizes the screen as a window resize would (`{"cmd":"screen","width":450,"height":800}`).
    Json Screen(const nlohmann::json& _request);
    // The sound cues played since the last call, with their game time.
    Json Sounds();

    // Runs up to _count frames, stopping early when the application quits.
    int RunFrames(long _count);
    void QuitApplication();

    Engine::Runtime& runtime;
    ScreenshotWriter screenshotWriter;
    MetricsSource metricsSource;
    bool finished = false;
    bool quitByItself = false;
};

} // namespace Numora::App
