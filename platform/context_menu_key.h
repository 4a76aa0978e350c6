// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QKeyEvent>

// The keys that open the context menu of what has the focus: the Menu key and Shift+F10.
// (Where the window system itself turns the Menu key into a context-menu event, the key
// press arrives at the menu already open.)
inline bool IsContextMenuKey(const QKeyEvent* key) {
  Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Menu && mods == Qt::NoModifier) || (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}
