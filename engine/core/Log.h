// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"

namespace Engine {

enum class LogKind { Log, Warning, Error, Exception };

// The engine's log: an output switch (stderr) and a feed of every message to its
// listeners. Listeners are called in the order added; adding or removing one during a
// call takes effect from the next message.
class Log {
public:
    using Listener = std::function<void(const std::string& _message, const std::string& _stackTrace, LogKind _kind)>;

    // The listener stays until the handle goes.
    Subscription AddListener(Listener _listener);

    void Write(const std::string& _message, const std::string& _stackTrace, LogKind _kind);
    void SetOutputEnabled(bool _isEnabled) { outputEnabled = _isEnabled; }
    bool IsOutputEnabled() const { return outputEnabled; }

    static void Message(const std::string& _message, LogKind _kind = LogKind::Log);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    void RemoveListener(int _id);
    std::vector<Entry> listeners;
    int nextId = 1;
    LifeToken alive;
    bool outputEnabled = true;
};

const char* ToString(LogKind _kind);

} // namespace Engine
