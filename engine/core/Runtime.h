#pragma once
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Notices.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class PreferenceStore;

// The running engine: it owns the services (time, input, random, log, application,
// scenes, preference store) and runs frames. Exactly one exists while the game runs; the
// static facades of the services reach it through Current().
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
    PreferenceStore& Prefs();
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

    // Engine subsystems that work every frame outside any component.
    int AddPreFrameHook(std::function<void()> _hook);
    int AddPostFrameHook(std::function<void()> _hook);
    void RemoveFrameHook(int _id);

    // Runs a hook, turning an escaping exception into a log entry of kind exception.
    static void Guard(const Component& _component, const char* _hook, const std::function<void()>& _call);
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
    SceneManager scenes;
    NoticeFeed notices;
    std::filesystem::path preferencesFile;
    std::unique_ptr<PreferenceStore> prefs;

    bool inFrame = false;
    bool paused = false;
    bool quitDone = false;
    std::vector<std::function<void()>> posted;
    std::vector<SceneObject*> pendingDestroys;
    struct Hook {
        int id;
        bool pre;
        std::function<void()> call;
    };
    std::vector<Hook> hooks;
    int nextHookId = 1;
    Runtime* previous = nullptr;
};

} // namespace Engine
