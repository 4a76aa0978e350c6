// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/colour/color_code.h"

#include <string>
#include <vector>

// The colouring rules carried out literally: every piece really inserted into the
// chunk, every search run on the changed chunk. Slow, and kept only to check the
// one-pass engine against. `statusLog` receives the status texts shown.
std::string LiteralColorCodeText(const std::string& text, const ColorScheme& scheme, const ColorCodeOptions& options,
                                 std::vector<std::string>* statusLog = nullptr);
