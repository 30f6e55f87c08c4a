// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/DesktopMotion.h"

#include <dlfcn.h>

#include <cstdlib>

namespace Numora::App {

namespace {

constexpr const char* SCHEMA = "org.gnome.desktop.interface";
constexpr const char* KEY = "enable-animations";

// GIO's functions this needs, by their C types (pointers for GLib's own).
struct Gio {
    void* (*sourceDefault)() = nullptr;
    void* (*lookup)(void*, const char*, int) = nullptr;
    int (*hasKey)(void*, const char*) = nullptr;
    void (*schemaUnref)(void*) = nullptr;
    void* (*settingsNew)(const char*) = nullptr;
    int (*getBoolean)(void*, const char*) = nullptr;
    void (*objectUnref)(void*) = nullptr;

    template <class F>
    static bool Take(void* _library, const char* _name, F& _function)
    {
        _function = reinterpret_cast<F>(dlsym(_library, _name));
        return _function != nullptr;
    }
    bool Load(void* _library)
    {
        return Take(_library, "g_settings_schema_source_get_default", sourceDefault) &&
               Take(_library, "g_settings_schema_source_lookup", lookup) &&
               Take(_library, "g_settings_schema_has_key", hasKey) &&
               Take(_library, "g_settings_schema_unref", schemaUnref) &&
               Take(_library, "g_settings_new", settingsNew) &&
               Take(_library, "g_settings_get_boolean", getBoolean) && Take(_library, "g_object_unref", objectUnref);
    }
};

} // namespace

std::optional<bool> DesktopMotion::Read()
{
    // Kept loaded for the rest of the run: GIO does not support being unloaded.
    void* library = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    Gio gio;
    if (library == nullptr || !gio.Load(library)) {
        return std::nullopt;
    }
    // g_settings_new aborts the program for a schema that is not installed: look first.
    void* source = gio.sourceDefault();
    void* schema = source != nullptr ? gio.lookup(source, SCHEMA, 1) : nullptr;
    if (schema == nullptr) {
        return std::nullopt;
    }
    const bool hasKey = gio.hasKey(schema, KEY) != 0;
    gio.schemaUnref(schema);
    if (!hasKey) {
        return std::nullopt;
    }
    void* settings = gio.settingsNew(SCHEMA);
    if (settings == nullptr) {
        return std::nullopt;
    }
    const bool animates = gio.getBoolean(settings, KEY) != 0;
    gio.objectUnref(settings);
    return !animates;
}

DesktopMotion::~DesktopMotion()
{
    if (reader.joinable()) {
        reader.join();
    }
}

void DesktopMotion::Start()
{
    if (reader.joinable()) {
        return;
    }
    // Outside a desktop session (a bare X server, a kiosk, the tests' Xvfb) there is no
    // desktop setting to follow, and GIO would only add its 3 MiB to the game.
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    if (desktop == nullptr || *desktop == '\0') {
        state.store(NONE, std::memory_order_release);
        return;
    }
    reader = std::thread([this] {
        const std::optional<bool> reduces = Read();
        state.store(!reduces ? NONE : (*reduces ? STILL : ANIMATES), std::memory_order_release);
    });
}

std::optional<bool> DesktopMotion::Reduces() const
{
    const int now = state.load(std::memory_order_acquire);
    if (now == READING || now == NONE) {
        return std::nullopt;
    }
    return now == STILL;
}

} // namespace Numora::App
