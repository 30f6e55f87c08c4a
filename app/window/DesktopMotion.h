// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <optional>
#include <thread>

namespace Numora::App {

// The desktop's wish for less motion: GNOME's (and its kin's) setting
// org.gnome.desktop.interface enable-animations, read through GIO's GSettings where the
// schema is installed. GIO is loaded at run time (libgio-2.0.so.0), so neither the build
// nor a desktop without it needs GIO, and it is read on a thread of its own after the
// window opened, so the start-up path does not wait for GIO's modules or the settings
// backend. Read once: a change on the desktop is seen at the next start.
class DesktopMotion {
public:
    DesktopMotion() = default;
    ~DesktopMotion();
    DesktopMotion(const DesktopMotion&) = delete;
    DesktopMotion& operator=(const DesktopMotion&) = delete;

    // Starts the reading (once).
    void Start();
    // The answer once the reading has ended and found the setting: true when the desktop
    // turned animations off. Null while reading and where there is no such setting.
    std::optional<bool> Reduces() const;
    bool HasEnded() const { return state.load(std::memory_order_acquire) != READING; }

    // The reading itself, on the calling thread.
    static std::optional<bool> Read();

private:
    static constexpr int READING = 0;
    static constexpr int NONE = 1;
    static constexpr int ANIMATES = 2;
    static constexpr int STILL = 3;
    std::atomic<int> state{READING};
    std::thread reader;
};

} // namespace Numora::App
