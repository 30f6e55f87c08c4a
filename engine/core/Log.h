#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class LogKind { Log, Warning, Error, Exception };

// The engine's log: an output switch (stderr) and a feed of every message to its
// listeners. Listeners are called in the order added; adding or removing one during a
// call takes effect from the next message.
class Log {
public:
    using Listener = std::function<void(const std::string& _message, const std::string& _stackTrace, LogKind _kind)>;

    int AddListener(Listener _listener);
    void RemoveListener(int _id);

    void Write(const std::string& _message, const std::string& _stackTrace, LogKind _kind);
    void SetOutputEnabled(bool _isEnabled) { outputEnabled = _isEnabled; }
    bool IsOutputEnabled() const { return outputEnabled; }

    static void Message(const std::string& _message, LogKind _kind = LogKind::Log);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
    bool outputEnabled = true;
};

const char* ToString(LogKind _kind);

} // namespace Engine
