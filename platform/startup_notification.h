// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

class QWidget;

// Ends the desktop's startup notification `id` (DESKTOP_STARTUP_ID: the busy cursor or
// the task-bar entry a launcher shows for a program it started) with the X "remove"
// message, sent for `window`. The running editor does this for a second copy that handed
// over its file and ended without a window of its own. Nothing happens for an empty id, one
// holding control characters, or off X.
void CompleteStartupNotification(QWidget* window, const std::string& id);

// The message's text: "remove: ID=" and the id, quoted when it holds a blank, a quote or a
// backslash (as the notification's key-value syntax asks).
std::string StartupRemoveMessage(const std::string& id);
