#pragma once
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
    // Empty until the director initialises the manager; set once.
    static S* Instance() { return instance; }

    // Overrides call this first.
    void InitManager() override
    {
        instance = static_cast<S*>(this);
        registered = this;
    }
    // Overrides persist their data first, then call this.
    void OnAppDeactivate() override {}

    ~SharedManager() override
    {
        // A manager goes only with its process in the game; tests run several engines in
        // one process, where a stale Instance would point at freed memory.
        // Compared as the base: by now this object is no longer an S, and casting it to
        // one is undefined (the sanitizer build stops on it).
        if (registered == this) {
            instance = nullptr;
            registered = nullptr;
        }
    }

private:
    static inline S* instance = nullptr;
    static inline const SharedManager<void>* registered = nullptr;
};

} // namespace Groundwork::Managers
