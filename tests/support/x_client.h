// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct xcb_connection_t;

// A plain X client of the tests' own, for what xdotool does not tell: the stacking order
// of the windows and the startup-notification messages sent to the screen.
class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  bool Connected() const { return connection_ != nullptr; }

  // The window's place among the screen's top-level windows, 0 the bottom one; a frame a
  // window manager put it in counts as the window. -1 when it is not on the screen.
  int StackingIndex(uint32_t window);

  // From now on keeps the startup-notification messages sent to the screen.
  void ListenForStartupMessages();
  // The whole messages received so far ("remove: ID=..."), in order.
  std::vector<std::string> StartupMessages();

 private:
  uint32_t Atom(const char* name);
  xcb_connection_t* connection_ = nullptr;
  uint32_t root_ = 0;
  uint32_t begin_ = 0, more_ = 0;
  std::map<uint32_t, std::string> partial_;  // by sending window
  std::vector<std::string> messages_;
};
