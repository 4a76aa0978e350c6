// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Seconds with the "##.##" pattern the start-up time is shown in: ".43", "12.", "1.5".
std::string FormatLoadSeconds(double seconds);
double SecondsSinceMidnight();

// The channel on which a running editor takes "activate" or a path from a second copy.
inline const char* kEditorChannel = "larkpad";

// The whole program: hand-over to a running copy, or splash, main window and event loop.
int RunLarkpad(int argc, char** argv);
