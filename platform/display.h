// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// Whether a window can come up: a display named in the environment (DISPLAY,
// WAYLAND_DISPLAY, QT_QPA_PLATFORM) or in Qt's own options among `arguments`
// (-platform, -display), so that a program without one says so instead of aborting in Qt.
bool HasDisplay(const std::vector<std::string>& arguments);
