// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/atk/GLibPump.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Engine::AtkLayer {

namespace {

// Dispatch rounds per turn: enough to drain a burst of messages, bounded so that a source
// that is always ready cannot hold the game's frame.
constexpr int MAX_ROUNDS = 16;

} // namespace

GLibPump::GLibPump(AccessibilityBridge::Wake _wake) : wake(std::move(_wake)), interrupt(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (interrupt < 0) {
        throw std::runtime_error("no eventfd for the accessibility bridge's watcher");
    }
    watcher = std::thread([this] { Watch(); });
}

GLibPump::~GLibPump()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(interrupt, &one, sizeof one);
    armedChanged.notify_all();
    watcher.join();
    close(interrupt);
}

std::optional<double> GLibPump::Turn()
{
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context)) {
        return std::nullopt;
    }
    gint timeout = -1;
    gint count = 0;
    for (int round = 0; round < MAX_ROUNDS; ++round) {
        gint priority = 0;
        g_main_context_prepare(context, &priority);
        if (fds.size() < 8) {
            fds.resize(8);
        }
        while ((count = g_main_context_query(context, priority, &timeout, fds.data(), static_cast<gint>(fds.size()))) >
               static_cast<gint>(fds.size())) {
            fds.resize(static_cast<std::size_t>(count));
        }
        g_poll(fds.data(), static_cast<guint>(count), 0);
        if (!g_main_context_check(context, priority, fds.data(), count)) {
            break;
        }
        g_main_context_dispatch(context);
        hasDispatched = true;
    }
    g_main_context_release(context);
    bool changed = false;
    bool polling = false;
    {
        const std::lock_guard lock(mutex);
        const auto same = [](const GPollFD& _a, const GPollFD& _b) { return _a.fd == _b.fd && _a.events == _b.events; };
        changed = !std::equal(fds.begin(), fds.begin() + count, watched.begin(), watched.end(), same);
        if (changed) {
            watched.assign(fds.begin(), fds.begin() + count);
        }
        polling = armed;
        armed = true;
    }
    // A watcher still polling the same set goes on; only a new set cuts its poll short (a
    // turn that wrote every time would wake the watcher every frame).
    if (polling && changed) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(interrupt, &one, sizeof one);
    }
    if (!polling) {
        armedChanged.notify_all();
    }
    return timeout < 0 ? std::nullopt : std::optional<double>(timeout / 1000.0);
}

void GLibPump::Watch()
{
    std::vector<pollfd> set;
    while (true) {
        {
            std::unique_lock lock(mutex);
            armedChanged.wait(lock, [this] { return armed || stopping; });
            if (stopping) {
                return;
            }
            set.assign(1, pollfd{interrupt, POLLIN, 0});
            for (const GPollFD& fd : watched) {
                set.push_back(pollfd{fd.fd, static_cast<short>(fd.events), 0});
            }
        }
        if (poll(set.data(), set.size(), -1) < 0) {
            continue;
        }
        if ((set[0].revents & POLLIN) != 0) {
            // A new set (or the end): read the count and start over.
            std::uint64_t count = 0;
            [[maybe_unused]] const auto got = read(interrupt, &count, sizeof count);
            continue;
        }
        {
            const std::lock_guard lock(mutex);
            armed = false;
        }
        wake();
    }
}

} // namespace Engine::AtkLayer
