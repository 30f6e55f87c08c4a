// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "framework/SharedManager.h"

#include <string>
#include <vector>

namespace Groundwork {

// The application director: an object of the start-up scene that lives across every
// scene load. It registers and initialises the shared managers below it, polls the back
// key, deactivates the managers and flushes the preference store on pause and quit, and
// quits when an uncaught error reaches the log feed.
class AppDirector : public Engine::Component {
public:
    static constexpr const char* LOG_KEY = "AppDirector";
    static constexpr int DEFAULT_FPS = 60;

protected:
    bool IsDirectorReady() const { return isDirectorReady; }
    const std::vector<Managers::SharedManager<>*>& Managers() const { return managers; }

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPause(bool _isPaused) override;
    void OnQuit() override;
    virtual void OnLogReceived(const std::string& _logEntry, const std::string& _stackTrace, Engine::LogKind _logType);

private:
    void NotifyManagersAboutDeactivate();
    void ShutdownApp();

    std::vector<Managers::SharedManager<>*> managers;
    bool isDirectorReady = false;
    Engine::Subscription logListener;
};

} // namespace Groundwork
