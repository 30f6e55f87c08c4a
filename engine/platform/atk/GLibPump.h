// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/AssistiveOutput.h"

#include <glib.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Engine::AtkLayer {

// Runs GLib's default main context (where the AT-SPI bridge's D-Bus connection lives)
// from the game's loop without a loop of its own and without polling. Turn, on the
// game's thread, dispatches whatever is ready without waiting, then hands the context's
// file descriptors to a watcher thread that sleeps in poll() on them; the first message
// that arrives makes the watcher call the wake (which pushes an event to the window's
// wait) once, and the watcher sleeps until the next Turn. GLib's own timers are returned
// to the loop as the longest it may wait.
class GLibPump {
public:
    explicit GLibPump(AccessibilityBridge::Wake _wake);
    ~GLibPump();
    GLibPump(const GLibPump&) = delete;
    GLibPump& operator=(const GLibPump&) = delete;

    std::optional<double> Turn();
    // Whether a turn has dispatched something yet.
    bool HasDispatched() const { return hasDispatched; }

private:
    void Watch();

    AccessibilityBridge::Wake wake;
    std::vector<GPollFD> fds;
    std::mutex mutex;
    std::condition_variable armedChanged;
    std::vector<GPollFD> watched;
    bool armed = false;
    bool stopping = false;
    bool hasDispatched = false;
    // Cuts the watcher's poll short when the set changes or the pump goes.
    int interrupt = -1;
    std::thread watcher;
};

} // namespace Engine::AtkLayer
