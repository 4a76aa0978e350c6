// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

class Prompter;

// The file operations of the project view. Delete sends items to the desktop's Trash
// after asking; copy and move never replace anything without asking; rename never
// replaces at all. Each answers true when everything asked for was done; what was done
// before a failure or a Cancel stays done.

bool ShellDelete(const std::vector<std::string>& paths, Prompter& prompter);
bool ShellMove(const std::vector<std::string>& sources, const std::string& destination, Prompter& prompter);
bool ShellCopy(const std::vector<std::string>& sources, const std::string& destination, Prompter& prompter);
bool ShellRename(const std::string& oldPath, const std::string& newPath, Prompter& prompter);
