// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/x_client.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Keeps one xcb connection and uses it to find a window's place in the stack and to collect
// startup-notification messages. StackingIndex asks the server anew at each call, while
// StartupMessages drains the events queued since the last call and adds to what it already has.
// ListenForStartupMessages must come before it, as it fetches the atoms and asks for the events.
// Replies and events from xcb are malloc memory owned by the caller, hence std::free as the
// deleter here.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

XClient::XClient(const std::string& display) {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
  if (xcb_connection_has_error(connection)) {
    // xcb_connect returns an object even on failure, and it must be released. connection_ stays
    // null, which the public methods check.
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // The display name can choose a screen: \":5.1\" gives screen 1, so the iterator steps once.
  for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
  root_ = it.data->root;
}

XClient::~XClient() {
  if (connection_) xcb_disconnect(connection_);
}

uint32_t XClient::Atom(const char* name) {
  // The 0 has the server create an atom it does not know yet, so listening can begin before any
  // program has sent a message.
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : 0;
}

int XClient::StackingIndex(uint32_t window) {
  if (!connection_) return -1;
  // Up to the top-level window (or frame) that holds it.
  for (;;) {
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr),
                                       &std::free);
    if (!tree) return -1;
    // For a window inside a frame, the first round moves up to the frame; the second finds the
    // root as its parent and stops with the frame.
    if (tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) break;
    window = tree->parent;
  }
  Reply<xcb_query_tree_reply_t> top(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr),
                                    &std::free);
  if (!top) return -1;
  xcb_window_t* children = xcb_query_tree_children(top.get());
  // The server lists children from bottom to top, so the position is the index.
  for (int i = 0; i < xcb_query_tree_children_length(top.get()); ++i)
    if (children[i] == window) return i;
  return -1;
}

void XClient::ListenForStartupMessages() {
  if (!connection_) return;
  begin_ = Atom("_NET_STARTUP_INFO_BEGIN");
  more_ = Atom("_NET_STARTUP_INFO");
  // The messages go to the root window for whoever watches its property changes.
  uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  // xcb buffers requests; unflushed, this one could reach the server after the messages have
  // passed.
  xcb_flush(connection_);
}

std::vector<std::string> XClient::StartupMessages() {
  if (!connection_) return messages_;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    // The top bit marks events sent by another client, as these are: 161 & 0x7f is 33, a client
    // message.
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
      auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      if (message->format == 8 && (message->type == begin_ || message->type == more_)) {
        std::string& text = partial_[message->window];
        if (message->type == begin_) text.clear();
        const char* bytes = reinterpret_cast<const char*>(message->data.data8);
        size_t length = strnlen(bytes, 20);
        text.append(bytes, length);
        // A text of 45 bytes comes as 20, 20 and 5; one of 40 needs a third message with just the
        // NUL. Until then the part waits in partial_, also across calls.
        if (length < 20) {  // the closing NUL
          messages_.push_back(text);
          partial_.erase(message->window);
        }
      }
    }
    std::free(event);
  }
  return messages_;
}
