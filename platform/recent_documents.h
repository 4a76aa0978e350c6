// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The desktop's list of recently used files ($XDG_DATA_HOME/recently-used.xbel), which the
// file dialogs and launchers of the desktop show. With TAMBERLY_HOME set (tests, a portable
// copy) the list is the one in that folder, so that such runs leave the user's alone.
std::string RecentlyUsedListPath();

// Adds a page the editor opened or saved to that list, with its MIME type. Quiet: a
// damaged list or a failed write changes nothing and is not reported (the open or save
// it follows has succeeded). False when the list was not written.
bool AddToDesktopRecentFiles(const std::string& path);
