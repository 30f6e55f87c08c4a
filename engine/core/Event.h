// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"

namespace Engine {

template <class... Args>
class Event;

// The listening side of an Event: what a holder that only listens is given, so that it
// cannot raise the event itself.
template <class... Args>
class EventSink {
public:
    using Listener = std::function<void(Args...)>;
    explicit EventSink(Event<Args...>& _event) : event(&_event) {}

    Subscription AddListener(Listener _listener) { return event->AddListener(std::move(_listener)); }
    Subscription AddListener(std::string _handlerName, Listener _listener)
    {
        return event->AddListener(std::move(_handlerName), std::move(_listener));
    }
    void Bind(std::string _handlerName, Listener _listener) { event->Bind(std::move(_handlerName), std::move(_listener)); }
    std::size_t ListenerCount() const { return event->ListenerCount(); }
    std::vector<std::string> HandlerNames() const { return event->HandlerNames(); }

private:
    Event<Args...>* event;
};

// An observer list with one listener signature. Listeners are called in the order they
// were added. A listener bound in the scene carries the name of its handler
// ("ClassName.MethodName"), which automation can list; listeners added in code may go
// unnamed. Adding or removing during Invoke is safe: the call in progress goes to the
// listeners present when it began, minus any removed meanwhile.
//
// Lifetimes: AddListener returns a Subscription that removes the listener when it is
// destroyed; a listener must not outlive what it captures, so keep the handle beside the
// captured object. Bind is for scene bindings that last as long as the event itself.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Subscription AddListener(Listener _listener) { return AddListener({}, std::move(_listener)); }
    // A removable listener that automation lists by its handler name.
    Subscription AddListener(std::string _handlerName, Listener _listener)
    {
        const int id = Add(std::move(_handlerName), std::move(_listener));
        return Subscription(alive.Watch(), [this, id] { Remove(id); });
    }
    // A listener bound in the scene for the life of the event, listed by its handler name.
    void Bind(std::string _handlerName, Listener _listener) { Add(std::move(_handlerName), std::move(_listener)); }
    void RemoveAllListeners() { entries.clear(); }

    void Invoke(Args... _args)
    {
        std::vector<int> ids;
        ids.reserve(entries.size());
        for (const Entry& entry : entries) {
            ids.push_back(entry.id);
        }
        for (int id : ids) {
            auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& _e) { return _e.id == id; });
            if (it != entries.end()) {
                Listener call = it->listener; // the entry may go while it runs
                call(_args...);
            }
        }
    }

    EventSink<Args...> Sink() { return EventSink<Args...>(*this); }
    std::size_t ListenerCount() const { return entries.size(); }
    // Handler names of the scene-bound listeners, in order.
    std::vector<std::string> HandlerNames() const
    {
        std::vector<std::string> names;
        for (const Entry& entry : entries) {
            if (!entry.name.empty()) {
                names.push_back(entry.name);
            }
        }
        return names;
    }

private:
    struct Entry {
        int id;
        std::string name;
        Listener listener;
    };
    int Add(std::string _name, Listener _listener)
    {
        entries.push_back({nextId, std::move(_name), std::move(_listener)});
        return nextId++;
    }
    void Remove(int _id)
    {
        std::erase_if(entries, [_id](const Entry& _e) { return _e.id == _id; });
    }
    std::vector<Entry> entries;
    int nextId = 1;
    LifeToken alive;
};

} // namespace Engine
