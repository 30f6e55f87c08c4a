// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace EngineTest {

// Writes "<tag>.<Hook>" into a shared journal for every hook the engine calls.
class RecordingComponent : public Engine::Component {
public:
    RecordingComponent(std::vector<std::string>& _journal, std::string _tag) : journal(_journal), tag(std::move(_tag)) {}

    std::function<void(const std::string& _hook)> onHook;

protected:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFrame() override { Note("Frame"); }
    void OnDisable() override { Note("Disable"); }
    void OnPause(bool _isPaused) override { Note(_isPaused ? "Pause" : "Resume"); }
    void OnQuit() override { Note("Quit"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    void Note(const std::string& _hook)
    {
        journal.push_back(tag + "." + _hook);
        if (onHook) {
            onHook(_hook);
        }
    }
    std::vector<std::string>& journal;
    std::string tag;
};

} // namespace EngineTest
