// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The path of a file as every generated link writes it (Insert Link, the drag tags, the
// Image and Page Builders): the characters a URL path cannot hold as they are - controls,
// blank, " # % < > ? [ \ ] ^ ` { | }, and ":" (which would start a scheme) and "&" (which
// would start an entity in the attribute) - become %-escapes; "/" stays the separator and
// letters beyond ASCII stay as they are, as browsers take them.
std::string EscapeLinkPath(const std::string& path);
