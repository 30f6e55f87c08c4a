// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Runtime.h"
#include "framework/BaseObject.h"

namespace Groundwork::Managers {

template <class S = void>
class SharedManager;

// One application-wide manager, registered and initialised by the application director.
// SharedManager<> is the common base the director keeps; SharedManager<S> adds the typed
// Instance of the concrete manager S.
template <>
class SharedManager<void> : public BaseObject {
public:
    virtual void InitManager() = 0;
    virtual void OnAppDeactivate() = 0;
};

template <class S>
class SharedManager : public SharedManager<void> {
public:
    // The running runtime's manager, listed with its services once the director
    // initialises it (so each runtime finds its own); throws a std::logic_error naming
    // the manager before that.
    static S& Instance() { return Engine::Service<S>(); }
    // The manager, or nullptr before the director initialised it: for the callers that
    // also run without the managers (tools, tests of one screen).
    static S* Find() { return Engine::FindService<S>(); }

    // Overrides call this first.
    void InitManager() override
    {
        if (registeredWith == nullptr) {
            registeredWith = &Engine::Runtime::Current();
            registeredWith->Services().Register<S>(static_cast<S&>(*this), Identity());
        }
    }
    // Overrides persist their data first, then call this.
    void OnAppDeactivate() override {}

    ~SharedManager() override
    {
        // Found by the base's address: by now this object is no longer an S, and casting
        // it to one is undefined (the sanitizer build stops on it). The runtime is still
        // there: its scenes, and with them the managers, go before its services.
        if (registeredWith != nullptr) {
            registeredWith->Services().Unregister<S>(Identity());
        }
    }

private:
    const void* Identity() const { return static_cast<const SharedManager<void>*>(this); }
    Engine::Runtime* registeredWith = nullptr;
};

} // namespace Groundwork::Managers
