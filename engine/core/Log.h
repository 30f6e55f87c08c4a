// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Engine {

enum class LogKind { Log, Warning, Error, Exception };

// The engine's log: an output switch (stderr) and a feed of every message to its
// listeners, an Event like any other: called in the order added; one added during a call
// hears from the next message, one removed during a call is not called again.
class Log {
public:
    using Listener = std::function<void(const std::string& _message, const std::string& _stackTrace, LogKind _kind)>;

    // The listener stays until the handle goes.
    Subscription AddListener(Listener _listener) { return messages.AddListener(std::move(_listener)); }

    void Write(const std::string& _message, const std::string& _stackTrace, LogKind _kind);
    void SetOutputEnabled(bool _isEnabled) { outputEnabled = _isEnabled; }
    bool IsOutputEnabled() const { return outputEnabled; }

    static void Message(const std::string& _message, LogKind _kind = LogKind::Log);

private:
    Event<const std::string&, const std::string&, LogKind> messages;
    bool outputEnabled = true;
};

const char* ToString(LogKind _kind);

} // namespace Engine
