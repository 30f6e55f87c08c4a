// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Log.h"

#include "engine/core/Runtime.h"

#include <iostream>

namespace Engine {

void Log::Write(const std::string& _message, const std::string& _stackTrace, LogKind _kind)
{
    if (outputEnabled) {
        std::cerr << "[" << ToString(_kind) << "] " << _message << "\n";
        if (!_stackTrace.empty()) {
            std::cerr << "  at " << _stackTrace << "\n";
        }
    }
    messages.Invoke(_message, _stackTrace, _kind);
}

void Log::Message(const std::string& _message, LogKind _kind)
{
    Runtime::Current().GetLog().Write(_message, "", _kind);
}

const char* ToString(LogKind _kind)
{
    switch (_kind) {
    case LogKind::Log: return "log";
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    case LogKind::Exception: return "exception";
    }
    return "log";
}

} // namespace Engine
