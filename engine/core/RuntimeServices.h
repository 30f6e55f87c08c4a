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

// The services of one runtime, at most one of each type: the one place where the engine
// and the game find their "current" instances (resources and online services, platform
// services, the preference store, the shared managers). A service is either owned (made
// by Attach, destroyed with the list, newest first) or registered by an object that
// keeps its own lifetime and unregisters before it goes.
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
    template <class T>
    T* Find() const
    {
        for (const Slot& slot : slots) {
            if (slot.type == typeid(T)) {
                return static_cast<T*>(slot.service);
            }
        }
        return nullptr;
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
            throw std::logic_error(std::string("The runtime already has a service of type ") + typeid(T).name());
        }
    }

    std::vector<Slot> slots;
};

} // namespace Engine
