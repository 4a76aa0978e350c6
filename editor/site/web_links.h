// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The reference pages of Help > "On the &Web" (0 to 5): settings "Web1" ... "Web6" under
// the product's "about" key, with public reference pages as defaults.
std::string WebLinkAddress(int index);
