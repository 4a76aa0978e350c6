// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Where the editor keeps what lets it give back work a crash would lose: the journals of
// unsaved edits and the complete copies of pages being written in place. They lie in a
// private folder of the user's data folder (never beside a page: a site folder is
// published, and may be shared), named after the page's path.

// DataFolder() + "/recovery", made (mode 0700) when missing; empty when it cannot be made.
std::string RecoveryFolder();

// 64-bit FNV-1a: a short, stable name for a path, and a check of a text's bytes.
uint64_t Fnv1a64(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ULL);
std::string HexOf(uint64_t value);

// The file of `folder` that belongs to `page` with `suffix` (".journal", ".rescue"): the
// page's file name (to tell the files apart by eye) and a hash of its whole path.
std::string RecoveryFileFor(const std::string& folder, const std::string& page, const std::string& suffix);

// The page's path as these files name it: absolute, links resolved where the file exists.
std::string CanonicalPagePath(const std::string& page);
