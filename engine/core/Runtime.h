// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/audio/Sounds.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Notices.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeServices.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// The running engine: it owns the core services (time, input, random, log, application,
// scenes) and the list of further services (resources and online services, platform
// services, the preference store, the shared managers), and runs frames. Exactly one
// exists while the game runs; it is the one "current" instance, and every static facade
// reaches its service through Current(). Runtimes nest in tests: the newest is current
// until it goes. On destruction the scenes go first, then the further services, newest
// first, while this runtime is still current.
//
// One frame: main-thread callbacks posted earlier, background-load step, pre-frame hooks
// (input routing), OnStart of components not yet started, OnFrame, OnLateFrame,
// post-frame hooks (drawing), deferred destruction, a pending scene load, and quit when
// asked for. Then the frame's input is cleared.
class Runtime {
public:
    struct Options {
        std::uint64_t seed = 0;
        Application::Settings application;
        // Where the preference store lives; empty keeps it in memory only.
        std::filesystem::path preferencesFile;
    };

    explicit Runtime(Options _options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static bool HasCurrent();

    Time& GetTime() { return time; }
    Input& GetInput() { return input; }
    Random& GetRandom() { return random; }
    Log& GetLog() { return log; }
    Application& GetApplication() { return application; }
    SceneManager& Scenes() { return scenes; }
    RuntimeServices& Services() { return services; }
    // The preference store's file (empty: kept in memory only).
    const std::filesystem::path& PreferencesFile() const { return preferencesFile; }
    Sounds& GetSounds() { return sounds; }
    // Short messages for the player (a refused save, a damaged record moved aside); the
    // engine also writes each to stderr.
    NoticeFeed& Notices() { return notices; }

    void RunFrame(double _unscaledDelta);
    bool IsInFrame() const { return inFrame; }
    std::uint64_t FrameIndex() const { return time.FrameCount(); }

    // Pause and resume notifications, as a phone sends them; repeated states are dropped.
    void SetPaused(bool _isPaused);
    bool IsPaused() const { return paused; }
    // True once the quit hooks have run; the front end then ends its loop.
    bool HasQuit() const { return quitDone; }

    // Runs _callback on the main thread at the start of the next frame.
    void Post(std::function<void()> _callback);

    // Frames on demand. The window runs no frame while nothing is due: whatever changes
    // with time (an animation, a fade, a countdown's next shown step, a timer) asks for a
    // frame no later than _inSeconds of unscaled time from now, during each frame in which
    // it still has something to do. Input, posted callbacks and scene loads need no ask.
    // Requests are forgotten when the next frame begins.
    void RequestFrame(double _inSeconds = 0.0);
    // After a frame: unscaled seconds until the earliest frame asked for (0: at once), or
    // nothing when no one asked and the picture only changes on input.
    std::optional<double> NextFrameDue() const;

    // Engine subsystems that work every frame outside any component. The hook runs until
    // the handle goes (one removed during a frame does not run again); a hook that throws
    // is logged as an exception and the frame goes on.
    Subscription AddPreFrameHook(std::function<void()> _hook);
    Subscription AddPostFrameHook(std::function<void()> _hook);

    // Runs a hook, turning an escaping exception into a log entry of kind exception.
    static void Guard(const Component& _component, const char* _hook, const std::function<void()>& _call);
    // What Guard does with a failure: the log, under "<Type>.<hook>".
    static void ReportHookFailure(const Component& _component, const char* _hook, const char* _what);
    static void GuardCall(const std::string& _where, const std::function<void()>& _call);

private:
    friend class SceneObject;
    void QueueDestroy(SceneObject& _object);
    void FlushDestroys();
    void ForEachLiveComponent(const std::function<void(Component&)>& _fn);
    void RunQuit();

    Time time;
    Input input;
    Random random;
    Log log;
    Application application;
    // Before the scenes: their objects, freed after the destructor's body, may still
    // unregister from it.
    RuntimeServices services;
    SceneManager scenes;
    Sounds sounds{time};
    NoticeFeed notices;
    std::filesystem::path preferencesFile;

    bool inFrame = false;
    bool paused = false;
    bool quitDone = false;
    std::vector<std::function<void()>> posted;
    std::optional<double> frameDue;
    std::vector<SceneObject*> pendingDestroys;
    Event<> preFrame;
    Event<> postFrame;
    // The frame's live components; kept between frames for its capacity.
    std::vector<Component*> frameComponents;
    Runtime* previous = nullptr;
};

// The one way to reach a current instance ("a glorified global variable", said plainly):
// the running runtime's T, or a std::logic_error whose sentence names what is missing.
template <class T>
T& Service()
{
    return Runtime::Current().Services().Get<T>();
}

// The running runtime's T, or nullptr when there is no runtime or no T: for the few
// callers to which a missing service is a normal case (a test without the managers).
template <class T>
T* FindService()
{
    return Runtime::HasCurrent() ? Runtime::Current().Services().Find<T>() : nullptr;
}

} // namespace Engine
