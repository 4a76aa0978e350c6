// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

class QWidget;

// Keeps a main window's state and restored rectangle in the user profile (section named
// after the program, keys "State" 0 normal / 1 minimised / 2 maximised and "Pos" as
// "left,top,width,height" in twips).
void SaveWindowPlacement(QWidget* window, const std::string& section = "larkpad");
// Puts the window back where it was. Never saved: left 0, top 0, full screen width,
// half its height, maximised. A malformed record, or one that lies off every screen,
// centres the window instead.
void RestoreWindowPlacement(QWidget* window, const std::string& section = "larkpad");
