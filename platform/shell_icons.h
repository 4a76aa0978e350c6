// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>
#include <QPixmap>

#include <string>

// The icon of a file's type from the icon theme, at 16 or 32 pixels. A null pixmap for
// a name without extension (folders, the root "/" excepted) and for a type the desktop
// does not know.
QPixmap ShellSmallIcon(const std::string& path, int size);
// The theme icon for a folder.
QIcon FolderIcon();
