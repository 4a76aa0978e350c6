// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

// The programs' own icons, installed in the hicolor icon theme under these names, which
// are also the names of their desktop entries.
inline constexpr const char* kLarkpadIcon = "org.example.tamberly.larkpad";
inline constexpr const char* kPublishIcon = "org.example.tamberly.publish";

// The icon of that name from the icon theme; when the theme lacks it (a build, or a
// prefix the desktop does not search), the icon files of the share folder beside the
// program. A null icon when neither has it.
QIcon AppIcon(const char* name);

// Gives every window of the program that icon and tells the desktop which of its entries
// the program belongs to (task bars, window switchers, Wayland).
void UseAppIcon(const char* name);
