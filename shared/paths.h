// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Path pieces on native "/" separators. A backslash is an ordinary character here.

// The text up to and including the last "/"; empty when there is none.
std::string FolderOfPath(const std::string& path);
// The text after the last "/"; the whole text when there is none.
std::string FileNameOfPath(const std::string& path);
// The lower-case text after the last dot when that dot follows the last "/"; else empty.
std::string ExtensionOfPath(const std::string& path);
// The path without a final separator ("/" here); unchanged when it has none.
std::string StripTrailingBackslash(const std::string& path);
// `folder` joined to `name` with exactly one separator between them.
std::string JoinPath(const std::string& folder, const std::string& name);
