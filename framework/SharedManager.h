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
    // Empty until the director initialises the manager. Listed with the running
    // runtime's services, so each runtime finds its own.
    static S* Instance()
    {
        return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().Services().Find<S>() : nullptr;
    }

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
