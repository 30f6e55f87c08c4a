// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/atk/AtkNodes.h"
#include "engine/platform/atk/GLibPump.h"

#include <atk-bridge.h>
#include <gio/gio.h>

#include <map>
#include <memory>

namespace Engine::AtkLayer {

namespace {

// The one tree the desktop reads (ATK has one root per process).
AtkTree* currentTree = nullptr;

AtkObject* GetRoot() { return currentTree != nullptr ? currentTree->Root() : nullptr; }
const gchar* GetToolkitName() { return "Numora"; }
const gchar* GetToolkitVersion() { return NUMORA_VERSION; }

// The bridge subscribes to ATK's signals by name ("Gtk:AtkObject:state-change"): each
// becomes an emission hook on that signal.
std::map<guint, std::pair<guint, gulong>>& Listeners()
{
    static std::map<guint, std::pair<guint, gulong>> listeners;
    return listeners;
}

guint AddGlobalEventListener(GSignalEmissionHook _listener, const gchar* _eventType)
{
    gchar** parts = g_strsplit(_eventType, ":", 3);
    guint id = 0;
    // "window:activate" names AtkWindow's signal.
    const bool isWindow = g_strv_length(parts) == 2 && g_strcmp0(parts[0], "window") == 0;
    if (g_strv_length(parts) == 3 || isWindow) {
        const GType type = isWindow ? ATK_TYPE_WINDOW : g_type_from_name(parts[1]);
        const gchar* name = isWindow ? parts[1] : parts[2];
        if (type != G_TYPE_INVALID) {
            // Signals of an interface exist once its default vtable has been made.
            gpointer reference = G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_ref(type) : g_type_class_ref(type);
            const guint signal = g_signal_lookup(name, type);
            if (signal != 0) {
                static guint nextId = 1;
                const gulong hook = g_signal_add_emission_hook(signal, 0, _listener, g_strdup(_eventType), g_free);
                id = nextId++;
                Listeners()[id] = {signal, hook};
            }
            (void)reference;
        }
    }
    g_strfreev(parts);
    return id;
}

void RemoveGlobalEventListener(guint _id)
{
    const auto found = Listeners().find(_id);
    if (found != Listeners().end()) {
        g_signal_remove_emission_hook(found->second.first, found->second.second);
        Listeners().erase(found);
    }
}

void InstallUtil()
{
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    util->add_global_event_listener = AddGlobalEventListener;
    util->remove_global_event_listener = RemoveGlobalEventListener;
}

bool ReadFlag(GDBusConnection* _bus, const char* _property)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        _bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", "org.a11y.Status", _property), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
        500, nullptr, &error);
    if (reply == nullptr) {
        g_clear_error(&error);
        return false;
    }
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    const bool on = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value) != FALSE;
    g_variant_unref(value);
    g_variant_unref(reply);
    return on;
}

// Whether the session's accessibility bus says assistive technology is on.
bool IsReaderOn(std::string& _why)
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        _why = std::string("no session bus: ") + (error != nullptr ? error->message : "unknown reason");
        g_clear_error(&error);
        return false;
    }
    const bool on = ReadFlag(bus, "IsEnabled") || ReadFlag(bus, "ScreenReaderEnabled");
    g_object_unref(bus);
    if (!on) {
        _why = "the accessibility bus says no assistive technology is on";
    }
    return on;
}

class AtkBridge final : public AccessibilityBridge {
public:
    AtkBridge(const std::string& _appName, Activate _activate, Wake _wake)
        : tree(_appName, std::move(_activate)), pump(std::move(_wake))
    {
        currentTree = &tree;
    }
    ~AtkBridge() override
    {
        atk_bridge_adaptor_cleanup();
        currentTree = nullptr;
    }
    AtkBridge(const AtkBridge&) = delete;
    AtkBridge& operator=(const AtkBridge&) = delete;

    void Show(const std::vector<AccessibleNode>& _nodes) override
    {
        // The bridge drops events nobody listens to, and learns who listens from the
        // registry's first answer: the window's opening is told once that came in.
        if (!isWindowOpen && pump.HasDispatched()) {
            isWindowOpen = true;
            tree.OpenWindow();
        }
        if (_nodes != last) {
            tree.Show(_nodes);
            last = _nodes;
        }
    }
    void Announce(const std::string& _text, const std::string& _language) override { tree.Announce(_text, _language); }
    std::optional<double> Turn() override { return pump.Turn(); }

private:
    AtkTree tree;
    GLibPump pump;
    std::vector<AccessibleNode> last;
    bool isWindowOpen = false;
};

} // namespace

} // namespace Engine::AtkLayer

extern "C" Engine::AccessibilityBridge* NumoraAtkOpen(const char* _appName, Engine::AccessibilityBridge::Activate* _activate,
                                                      Engine::AccessibilityBridge::Wake* _wake, std::string* _why)
{
    using namespace Engine::AtkLayer;
    if (!IsReaderOn(*_why)) {
        return nullptr;
    }
    InstallUtil();
    auto bridge = std::make_unique<AtkBridge>(_appName, std::move(*_activate), std::move(*_wake));
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        *_why = "the AT-SPI bridge could not start";
        return nullptr;
    }
    return bridge.release();
}
