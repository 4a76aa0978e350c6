// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// A key pressed and released on `widget` as the keyboard sends it; `text` is what it types.
inline void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}
