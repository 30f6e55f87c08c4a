// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

// "Numora::Managers::GameInfo" rather than the compiler's mangled name.
std::string ReadableTypeName(const std::type_info& _type);

// The name a sentence about a missing T gives it: T::SERVICE_NAME ("preference store")
// when T declares one, else its type's name.
template <class T>
std::string ServiceName()
{
    if constexpr (requires { T::SERVICE_NAME; }) {
        return T::SERVICE_NAME;
    } else {
        return ReadableTypeName(typeid(T));
    }
}

// The services of one runtime, at most one of each type: the one place where the engine
// and the game find their "current" instances (resources and online services, platform
// services, the preference store, the shared managers, the history recorder, the enabled
// toast and event system). A service is either owned (made by Attach, destroyed with the
// list, newest first) or registered by an object that keeps its own lifetime and
// unregisters before it goes. Get is the one way to reach one that must be there: a
// reference, or a std::logic_error whose sentence names the missing service.
class RuntimeServices {
public:
    RuntimeServices() = default;
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;
    ~RuntimeServices() { Clear(); }

    // Makes and owns a T; throws when one is already there.
    template <class T, class... Args>
    T& Attach(Args&&... _args)
    {
        RefuseSecond<T>();
        auto owned = std::make_unique<Owned<T>>(std::forward<Args>(_args)...);
        T& service = owned->value;
        slots.push_back({std::type_index(typeid(T)), &service, &service, std::move(owned)});
        return service;
    }
    // Lists a T owned elsewhere; _owner identifies the registration for Unregister
    // (by default the service itself). Throws when one is already there.
    template <class T>
    void Register(T& _service, const void* _owner = nullptr)
    {
        RefuseSecond<T>();
        slots.push_back({std::type_index(typeid(T)), &_service, _owner != nullptr ? _owner : &_service, nullptr});
    }
    // Lists one more T above those there (an enabled toast over an earlier one): Find and
    // Get give the newest until it is unregistered.
    template <class T>
    void Stack(T& _service, const void* _owner = nullptr)
    {
        slots.push_back({std::type_index(typeid(T)), &_service, _owner != nullptr ? _owner : &_service, nullptr});
    }
    // Removes the T registered by _owner; does nothing for another owner's T.
    template <class T>
    void Unregister(const void* _owner)
    {
        std::erase_if(slots, [&](const Slot& _s) { return _s.type == typeid(T) && _s.owner == _owner && !_s.owned; });
    }
    // Destroys the owned T, if there is one (a front end that restarts a service).
    template <class T>
    void Detach()
    {
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (it->type == typeid(T) && it->owned) {
                Slot slot = std::move(*it);
                slots.erase(it);
                slot.owned.reset();
                return;
            }
        }
    }
    // The T, newest first; nullptr when there is none.
    template <class T>
    T* Find() const
    {
        for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
            if (it->type == typeid(T)) {
                return static_cast<T*>(it->service);
            }
        }
        return nullptr;
    }
    // The T; throws std::logic_error naming it when there is none.
    template <class T>
    T& Get() const
    {
        if (T* service = Find<T>()) {
            return *service;
        }
        throw std::logic_error("The running runtime has no " + ServiceName<T>());
    }
    // Destroys the owned services, newest first, and forgets the registered ones.
    void Clear()
    {
        while (!slots.empty()) {
            // Taken out first, so a destructor that looks its neighbours up finds no half-gone one.
            Slot last = std::move(slots.back());
            slots.pop_back();
            last.owned.reset();
        }
    }

private:
    struct OwnedBase {
        virtual ~OwnedBase() = default;
    };
    template <class T>
    struct Owned : OwnedBase {
        template <class... Args>
        explicit Owned(Args&&... _args) : value(std::forward<Args>(_args)...)
        {
        }
        T value;
    };
    struct Slot {
        std::type_index type;
        void* service;
        const void* owner;
        std::unique_ptr<OwnedBase> owned;
    };
    template <class T>
    void RefuseSecond() const
    {
        if (Find<T>() != nullptr) {
            throw std::logic_error("The runtime already has " + ServiceName<T>());
        }
    }

    std::vector<Slot> slots;
};

} // namespace Engine
