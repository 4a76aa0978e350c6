#pragma once
#include "shared/file_system.h"

#include <string>

// Connects the core to this desktop: the event pump of long loops, the file-type view of
// the registry, the icon theme. Called once by each program after its QApplication exists.
void InstallDesktopServices();

// The number separators of the user's locale.
NumberSeparators LocaleSeparators();
// FormatSize with the locale's separators.
std::string FormatSize(int64_t count, int unit);
