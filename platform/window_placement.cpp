// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_placement.h"

#include "platform/window_helpers.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <charconv>

namespace {

// Stores a window's state and restored rectangle in the user profile and puts the window back from
// them. The rectangle travels in twips through the window helpers, so it follows the primary
// screen's resolution at the time of each call. Restoring takes one of three ways: the first-run
// layout when no state is stored, the stored rectangle fitted into a screen when the record holds
// up, and a centred window otherwise.
bool ToInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The number must fill the whole text: "12x" stops early, and std::from_chars takes neither a
  // leading blank nor a plus sign.
  return error == std::errc() && end == text.data() + text.size();
}

// A single shared pixel is enough here; WithinScreen() then pulls the rest of the rectangle in.
bool OnSomeScreen(const QRect& rect) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(rect)) return true;
  return false;
}

// The rectangle moved and cut so that it lies within the available area of the screen it
// is on (the primary one when it is on none): a stored size larger than the screen (a
// damaged store, a screen since replaced by a smaller one) would make a window of gigabytes.
QRect WithinScreen(const QRect& rect) {
  QScreen* screen = QGuiApplication::screenAt(rect.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return rect;
  QRect area = screen->availableGeometry();
  int width = std::min(rect.width(), area.width()), height = std::min(rect.height(), area.height());
  // The width was cut first, so the upper bound cannot fall below the lower one, which std::clamp
  // requires. In an area from 0 to 1920, a window 800 wide at 1500 moves to 1120.
  int left = std::clamp(rect.left(), area.left(), area.left() + area.width() - width);
  int top = std::clamp(rect.top(), area.top(), area.top() + area.height() - height);
  return QRect(left, top, width, height);
}

}  // namespace

void SaveWindowPlacement(QWidget* window, const std::string& section) {
  if (!window) return;
  // A window minimised from the maximised state has both flags; minimised is asked first and wins.
  int state = window->isMinimized() ? 1 : window->isMaximized() ? 2 : 0;
  WinIniWrite(section, "State", std::to_string(state));
  // The restored rectangle, whatever the state now.
  QRect normal = state == 0 ? QRect(window->pos(), window->size()) : window->normalGeometry();
  if (normal.isEmpty()) normal = QRect(window->pos(), window->size());
  WinIniWrite(section, "Pos",
              std::to_string(PixelsToTwipsX(normal.left())) + "," + std::to_string(PixelsToTwipsY(normal.top())) +
                  "," + std::to_string(PixelsToTwipsX(normal.width())) + "," +
                  std::to_string(PixelsToTwipsY(normal.height())));
}

void RestoreWindowPlacement(QWidget* window, const std::string& section) {
  if (!window) return;
  std::string state = WinIniRead(section, "State");
  if (state.empty()) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    window->move(area.left(), area.top());
    // This is the size the window takes once the user leaves the maximised state.
    window->resize(area.width(), area.height() / 2);
    window->setWindowState(Qt::WindowMaximized);
    return;
  }
  std::string pos = WinIniRead(section, "Pos");
  int twips[4];
  bool ok = true;
  for (int& t : twips) ok = ToInt(TakeField(pos, ","), t) && ok;
  int savedState = 0;
  ok = ok && ToInt(state, savedState) && savedState >= 0 && savedState <= 2;
  QRect rect(TwipsToPixelsX(twips[0]), TwipsToPixelsY(twips[1]), TwipsToPixelsX(twips[2]), TwipsToPixelsY(twips[3]));
  if (!ok || rect.width() < 100 || rect.height() < 80 || !OnSomeScreen(rect)) {
    // A well-formed record that lies off every screen loses only its place: the size is kept, cut
    // to the screen.
    if (ok && rect.width() >= 100 && rect.height() >= 80) window->resize(WithinScreen(QRect(QPoint(0, 0), rect.size())).size());
    CenterOnScreen(window);
    return;
  }
  rect = WithinScreen(rect);
  window->move(rect.topLeft());
  window->resize(rect.size());
  // The state comes after the rectangle, so that the rectangle is what the window returns to when
  // restored.
  window->setWindowState(savedState == 2 ? Qt::WindowMaximized : savedState == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
}
