/*
 * Sends one Notify call over a private session bus connection that lives only as long as the
 * function call. The texts are checked first, then the connection is opened, the message built,
 * queued and flushed, and the two owning pointers release everything on whichever path is taken.
 * Each failure ends in a quiet return, so callers learn nothing of the outcome.
 */
#include "platform/dbus/desktop_notification.hpp"

#include <dbus/dbus.h>

#include <memory>

namespace zuduzoze::window {

namespace {

// A private connection has to be closed before its last reference is dropped; libdbus does not
// close it on unref.
struct CloseConnection {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};

struct UnrefMessage {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};

// Notify's arguments: application, replaced id, icon, summary, body, actions, hints, expiry.
bool appendNotification(DBusMessage* message, const char* summary, const char* body) {
    const char* const application = "Zuduzoze";
    const char* const icon = "zuduzoze";
    // Zero asks for a new notification instead of replacing an earlier one, and the expiry of -1
    // leaves the duration to the service.
    const dbus_uint32_t replacesNone = 0;
    const dbus_int32_t servicesExpiry = -1;
    DBusMessageIter arguments;
    DBusMessageIter actions;
    DBusMessageIter hints;
    dbus_message_iter_init_append(message, &arguments);
    // Basic values are passed by address, strings as the address of their pointer, which is why
    // the constants are named locals. The chain stops at the first failed append. The actions and
    // hints are empty but still have to be opened and closed, since the call's signature includes
    // them.
    return dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &application) &&
           dbus_message_iter_append_basic(&arguments, DBUS_TYPE_UINT32, &replacesNone) &&
           dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &icon) &&
           dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &summary) &&
           dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &body) &&
           dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "s", &actions) &&
           dbus_message_iter_close_container(&arguments, &actions) &&
           dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
           dbus_message_iter_close_container(&arguments, &hints) &&
           dbus_message_iter_append_basic(&arguments, DBUS_TYPE_INT32, &servicesExpiry);
}

}  // namespace

void notifyDesktop(const std::string& summary, const std::string& body) {
    // libdbus takes a text that is not UTF-8 as the caller's mistake and complains on stderr.
    if (!dbus_validate_utf8(summary.c_str(), nullptr) ||
        !dbus_validate_utf8(body.c_str(), nullptr)) {
        return;
    }
    // SDL may use libdbus from its own threads too.
    dbus_threads_init_default();
    DBusError error;
    dbus_error_init(&error);
    // A connection of its own, which it may close: the shared one is SDL's.
    const std::unique_ptr<DBusConnection, CloseConnection> bus(
        dbus_bus_get_private(DBUS_BUS_SESSION, &error));
    dbus_error_free(&error);
    if (!bus) {
        return;
    }
    // A bus connection otherwise makes libdbus exit the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
    const std::unique_ptr<DBusMessage, UnrefMessage> call(dbus_message_new_method_call(
        "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify"));
    if (!call || !appendNotification(call.get(), summary.c_str(), body.c_str())) {
        return;
    }
    dbus_message_set_no_reply(call.get(), TRUE);
    // Sending only queues the message. The flush blocks until it is written out, which must happen
    // before the connection is closed on return.
    if (dbus_connection_send(bus.get(), call.get(), nullptr)) {
        dbus_connection_flush(bus.get());
    }
}

}  // namespace zuduzoze::window
