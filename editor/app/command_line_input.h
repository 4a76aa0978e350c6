// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// The most of standard input "larkpad -" takes: text beyond it belongs in a file.
inline constexpr size_t kMostStandardInput = size_t{64} << 20;

// The text of `fd` (standard input for "larkpad -") as UTF-8, read to its end: a pipe or a
// file, up to `most` bytes, UTF-8 (a byte-order mark dropped) or else legacy 8-bit text.
// nullopt with `problem` saying why for a terminal (nobody would end it), a folder, more
// than `most` bytes, binary content or a read error.
std::optional<std::string> ReadStandardInput(int fd, std::string& problem, size_t most = kMostStandardInput);
