// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(Options _options)
    : random(_options.seed), application(std::move(_options.application)),
      preferencesFile(std::move(_options.preferencesFile)), previous(current)
{
    current = this;
}

Runtime::~Runtime()
{
    // Scenes go down with their hooks while the services are still here.
    scenes.TearDownAll();
    services.Clear();
    current = previous;
}

Runtime& Runtime::Current()
{
    if (current == nullptr) {
        throw std::logic_error("No engine runtime is running");
    }
    return *current;
}

bool Runtime::HasCurrent() { return current != nullptr; }

void Runtime::Guard(const Component& _component, const char* _hook, const std::function<void()>& _call)
{
    try {
        _call();
    } catch (const std::exception& e) {
        ReportHookFailure(_component, _hook, e.what());
    } catch (...) {
        ReportHookFailure(_component, _hook, "unknown exception");
    }
}

void Runtime::ReportHookFailure(const Component& _component, const char* _hook, const char* _what)
{
    Current().log.Write(_what, _component.TypeName() + "." + _hook, LogKind::Exception);
}

void Runtime::GuardCall(const std::string& _where, const std::function<void()>& _call)
{
    try {
        _call();
    } catch (const std::exception& e) {
        Current().log.Write(e.what(), _where, LogKind::Exception);
    } catch (...) {
        Current().log.Write("unknown exception", _where, LogKind::Exception);
    }
}

void Runtime::Post(std::function<void()> _callback) { posted.push_back(std::move(_callback)); }

void Runtime::RequestFrame(double _inSeconds)
{
    const double due = std::max(0.0, _inSeconds);
    if (!frameDue || due < *frameDue) {
        frameDue = due;
    }
}

std::optional<double> Runtime::NextFrameDue() const
{
    if (!posted.empty() || scenes.IsLoading()) {
        return 0.0;
    }
    return frameDue;
}

Subscription Runtime::AddPreFrameHook(std::function<void()> _hook)
{
    return preFrame.AddListener([call = std::move(_hook)] { GuardCall("pre-frame hook", call); });
}

Subscription Runtime::AddPostFrameHook(std::function<void()> _hook)
{
    return postFrame.AddListener([call = std::move(_hook)] { GuardCall("post-frame hook", call); });
}

namespace {
void Collect(SceneObject& _object, std::vector<Component*>& _out)
{
    if (!_object.IsActiveInHierarchy()) {
        return;
    }
    for (const auto& component : _object.Components()) {
        _out.push_back(component.get());
    }
    for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
        Collect(_object.Child(i), _out);
    }
}
} // namespace

void Runtime::RunFrame(double _unscaledDelta)
{
    if (quitDone) {
        return;
    }
    time.BeginFrame(_unscaledDelta);
    inFrame = true;
    frameDue.reset();

    const auto callbacks = std::exchange(posted, {});
    for (const auto& callback : callbacks) {
        GuardCall("posted callback", callback);
    }
    GuardCall("scene loading", [this] { scenes.StepAsync(); });
    preFrame.Invoke();

    // Taken, not borrowed, so a frame run from inside a hook gets a list of its own.
    std::vector<Component*> live = std::move(frameComponents);
    live.clear();
    for (SceneObject* root : scenes.AllRoots()) {
        Collect(*root, live);
    }
    // Destruction is deferred, so every pointer collected stays valid for the frame.
    for (Component* component : live) {
        if (!component->started && component->IsActiveAndEnabled()) {
            component->started = true;
            component->Invoke("OnStart", &Component::OnStart);
        }
    }
    for (Component* component : live) {
        if (component->started && component->IsActiveAndEnabled()) {
            component->Invoke("OnFrame", &Component::OnFrame);
        }
    }
    for (Component* component : live) {
        if (component->started && component->IsActiveAndEnabled()) {
            component->Invoke("OnLateFrame", &Component::OnLateFrame);
        }
    }
    postFrame.Invoke();
    frameComponents = std::move(live);

    FlushDestroys();
    GuardCall("scene loading", [this] { scenes.FlushPendingLoad(); });
    inFrame = false;
    if (application.IsQuitRequested()) {
        RunQuit();
    }
    input.EndFrame();
}

void Runtime::ForEachLiveComponent(const std::function<void(Component&)>& _fn)
{
    std::vector<Component*> live;
    for (SceneObject* root : scenes.AllRoots()) {
        Collect(*root, live);
    }
    for (Component* component : live) {
        if (component->created && component->owner->IsActiveInHierarchy()) {
            _fn(*component);
        }
    }
}

void Runtime::SetPaused(bool _isPaused)
{
    if (paused == _isPaused || quitDone) {
        return;
    }
    paused = _isPaused;
    ForEachLiveComponent([_isPaused](Component& _c) {
        Guard(_c, "OnPause", [&] { _c.OnPause(_isPaused); });
    });
    FlushDestroys();
}

void Runtime::RunQuit()
{
    if (quitDone) {
        return;
    }
    ForEachLiveComponent([](Component& _c) { _c.Invoke("OnQuit", &Component::OnQuit); });
    quitDone = true;
}

void Runtime::QueueDestroy(SceneObject& _object)
{
    pendingDestroys.push_back(&_object);
    if (!inFrame) {
        FlushDestroys();
    }
}

void Runtime::FlushDestroys()
{
    while (!pendingDestroys.empty()) {
        auto batch = std::exchange(pendingDestroys, {});
        // An object whose ancestor goes too is freed with that ancestor.
        std::vector<SceneObject*> tops;
        for (SceneObject* object : batch) {
            bool underAnother = false;
            for (SceneObject* p = object->Parent(); p != nullptr && !underAnother; p = p->Parent()) {
                underAnother = p->IsDestroyPending();
            }
            if (!underAnother) {
                tops.push_back(object);
            }
        }
        for (SceneObject* object : tops) {
            object->TearDown();
        }
        for (SceneObject* object : tops) {
            if (SceneObject* parent = object->Parent()) {
                parent->DetachChild(*object).reset();
            } else if (!scenes.ActiveScene().Release(*object) && !scenes.KeptScene().Release(*object)) {
                // A dormant object outside any scene: its owner frees it.
            }
        }
    }
}

} // namespace Engine
