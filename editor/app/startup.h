// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <string>

// Seconds with the "##.##" pattern the start-up time is shown in: ".43", "12.", "1.5".
std::string FormatLoadSeconds(double seconds);
double SecondsSinceMidnight();

// The channel on which a running editor takes "activate" or a path from a second copy on
// the same display: `scope` is the display's (DisplayScope, platform/single_instance.h).
QString EditorChannel(const std::string& scope);
// How long a second copy waits for the running editor to take its file: the answer comes
// from the editor's event loop within milliseconds, so only a stuck editor costs this long.
inline constexpr int kHandoverAnswerSeconds = 10;

// The whole program: hand-over to a running copy, or splash, main window and event loop.
int RunLarkpad(int argc, char** argv);
