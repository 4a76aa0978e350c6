// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

class Prompter;

// The manual's first page, installed beside the default data files (share/tamberly/help,
// also in the build); empty when it is not there.
std::string ManualIndexPath();

// Help > Contents: the manual (`index`, empty when missing) in the web browser.
void ShowHelpContents(Prompter& prompter, const std::string& index);
