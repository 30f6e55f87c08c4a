#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// An observer list with one listener signature. Listeners are called in the order they
// were added. A listener bound in the scene carries the name of its handler
// ("ClassName.MethodName"), which automation can list; listeners added in code may go
// unnamed. Adding or removing during Invoke is safe: the call in progress goes to the
// listeners present when it began, minus any removed meanwhile.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener _listener) { return Add({}, std::move(_listener)); }
    // A listener bound in the scene, listed by its handler name.
    int Bind(std::string _handlerName, Listener _listener) { return Add(std::move(_handlerName), std::move(_listener)); }
    void RemoveListener(int _id)
    {
        std::erase_if(entries, [_id](const Entry& _e) { return _e.id == _id; });
    }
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
    std::vector<Entry> entries;
    int nextId = 1;
};

} // namespace Engine
