// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/file_system.h"

#include <string>
#include <vector>

// Connects the core to this desktop: the event pump of long loops, the file-type view of
// the registry, the icon theme. Called once by each program after its QApplication exists.
void InstallDesktopServices();

// The number separators of the user's locale.
NumberSeparators LocaleSeparators();
// FormatSize with the locale's separators.
std::string FormatSize(int64_t count, int unit);

// The desktop's font families in the order it lists them, each once, by the name a page
// asks for: a family that several foundries provide is listed by the toolkit as
// "Nimbus Sans [urw]", "Nimbus Sans [UKWN]", which no browser would match.
std::vector<std::string> FontFamilies();
// The same for a given listing.
std::vector<std::string> FontFamilies(const std::vector<std::string>& listed);
