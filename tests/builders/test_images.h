// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Real image files for the builders' tests.

// Writes a one-colour GIF of the given size (Qt reads GIF but cannot write it) and
// returns true when the file was written.
bool WriteGif(const std::string& path, int width, int height);
// Writes a one-colour picture with Qt's writer in `format` ("PNG", "JPEG", "BMP", "TIFF").
bool WriteImage(const std::string& path, int width, int height, const char* format);
