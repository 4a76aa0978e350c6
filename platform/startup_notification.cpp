// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/startup_notification.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Turns a startup id into X client messages and sends them to the root window.
// CompleteStartupNotification checks the id, takes the connection from Qt, asks the server for the
// root window and two atoms, then cuts the text built by StartupRemoveMessage into pieces. Both
// lookups wait for the server's reply and answer with a NONE value when there is none, so one test
// ahead of the first send covers their failures.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                       &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
  return reply ? reply->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

}  // namespace

std::string StartupRemoveMessage(const std::string& id) {
  // Only a quoted value needs escapes: a"b becomes "a\"b", while ab goes out bare.
  bool quote = id.find_first_of(" \"\\") != std::string::npos;
  std::string value;
  for (char c : id) {
    if (quote && (c == '"' || c == '\\')) value += '\\';
    value += c;
  }
  return "remove: ID=" + (quote ? "\"" + value + "\"" : value);
}

void CompleteStartupNotification(QWidget* window, const std::string& id) {
  // An id comes from the environment of the copy that handed over: a few dozen characters.
  if (!window || id.empty() || id.size() > 1024) return;
  // The cast keeps the bytes of UTF-8 letters, negative where char is signed, from counting as
  // control characters.
  if (std::any_of(id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) return;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  auto from = static_cast<xcb_window_t>(window->winId());
  xcb_window_t root = RootOf(connection, from);
  xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
  xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
  if (root == XCB_WINDOW_NONE || begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) return;
  // The text goes in pieces of 20 bytes, its closing NUL included; listeners put together
  // the pieces of one window.
  std::string message = StartupRemoveMessage(id);
  message += '\0';
  // A message of 45 bytes goes as 20, 20 and 5; each event starts zeroed, so the last one is
  // filled up with NULs.
  for (size_t sent = 0; sent < message.size(); sent += 20) {
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = from;
    event.type = sent == 0 ? begin : more;
    std::memcpy(event.data.data8, message.data() + sent, std::min<size_t>(20, message.size() - sent));
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
  }
  // xcb only buffers the events; without the flush they could wait for some later request.
  xcb_flush(connection);
}
