// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The program's arguments (the program itself first) without the GUI toolkit's own
// options (-style NAME, -platform NAME, -reverse ...) and their values, which the toolkit
// takes out of the command line once it starts. A program parses this to answer --help or
// refuse a wrong option before it needs a display. "-sync" with one dash is the toolkit's
// (X11's synchronous mode); "--sync" is not. Everything after "--" is kept as it is.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments);
