// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/ReaderStatus.h"

#include <dbus/dbus.h>

namespace Numora::App {

namespace {

constexpr int ANSWER_MS = 1000;

bool ReadFlag(DBusConnection* _bus, const char* _name)
{
    DBusMessage* call =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get");
    if (call == nullptr) {
        return false;
    }
    const char* interface = "org.a11y.Status";
    bool on = false;
    if (dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &_name, DBUS_TYPE_INVALID)) {
        DBusError error;
        dbus_error_init(&error);
        if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(_bus, call, ANSWER_MS, &error)) {
            DBusMessageIter answer;
            DBusMessageIter value;
            if (dbus_message_iter_init(reply, &answer) && dbus_message_iter_get_arg_type(&answer) == DBUS_TYPE_VARIANT) {
                dbus_message_iter_recurse(&answer, &value);
                if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_BOOLEAN) {
                    dbus_bool_t flag = FALSE;
                    dbus_message_iter_get_basic(&value, &flag);
                    on = flag != FALSE;
                }
            }
            dbus_message_unref(reply);
        }
        dbus_error_free(&error);
    }
    dbus_message_unref(call);
    return on;
}

} // namespace

bool IsReaderOn()
{
    DBusError error;
    dbus_error_init(&error);
    // A private connection: SDL's shared one keeps its own state, and a closed bus must
    // not end the game.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    dbus_error_free(&error);
    if (bus == nullptr) {
        return false;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    const bool on = ReadFlag(bus, "IsEnabled") || ReadFlag(bus, "ScreenReaderEnabled");
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return on;
}

} // namespace Numora::App
