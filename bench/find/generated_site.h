// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// A site of kFolders folders of kFilesPerFolder files each below `root`: pages of 2 to 8 KB
// with some accented text (seven in ten), style sheets, scripts and pictures.
inline constexpr int kFolders = 200;
inline constexpr int kFilesPerFolder = 100;
void MakeSite(const std::string& root);
