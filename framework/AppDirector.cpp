// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/AppDirector.h"

#include "engine/core/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "framework/SceneDirector.h"

namespace Groundwork {

void AppDirector::OnCreate()
{
    // The game writes no log lines; errors still reach the feed below.
    Engine::Runtime::Current().GetLog().SetOutputEnabled(false);
}

void AppDirector::OnEnable()
{
    logListener = Engine::Runtime::Current().GetLog().AddListener(
        [this](const std::string& _entry, const std::string& _stack, Engine::LogKind _kind) {
            OnLogReceived(_entry, _stack, _kind);
        });
}

void AppDirector::OnDisable()
{
    logListener.Reset();
}

void AppDirector::OnLogReceived(const std::string&, const std::string&, Engine::LogKind _logType)
{
    if (_logType == Engine::LogKind::Exception) {
        ShutdownApp();
    }
}

void AppDirector::OnStart()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Object().KeepAcrossLoads();
    runtime.GetApplication().SetTargetFrameRate(DEFAULT_FPS);
    runtime.GetApplication().SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
    managers = Object().GetComponentsInChildren<Managers::SharedManager<>>(false);
    for (auto* manager : managers) {
        manager->InitManager();
    }
    isDirectorReady = true;
}

void AppDirector::OnFrame()
{
    if (!Engine::Input::KeyDown(Engine::Key::Escape)) {
        return;
    }
    if (auto* director = Engine::Runtime::Current().Scenes().FindObjectOfType<SceneDirector>()) {
        director->OnUserBackPressed();
    }
}

void AppDirector::OnPause(bool _isPaused)
{
    if (!isDirectorReady) {
        return;
    }
    if (_isPaused) {
        NotifyManagersAboutDeactivate();
    }
    Engine::PreferenceStore::Instance().Save();
}

void AppDirector::OnQuit()
{
    if (!isDirectorReady) {
        return;
    }
    NotifyManagersAboutDeactivate();
    Engine::PreferenceStore::Instance().Save();
}

void AppDirector::NotifyManagersAboutDeactivate()
{
    for (auto* manager : managers) {
        manager->OnAppDeactivate();
    }
}

void AppDirector::ShutdownApp() { Engine::Runtime::Current().GetApplication().Quit(); }

} // namespace Groundwork
