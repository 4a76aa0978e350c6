// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The encoding a page names for itself, found as browsers look before they read a page:
// the first <meta charset="..."> or <meta http-equiv="Content-Type" content="...;
// charset=..."> in the page's head, tag and attribute names in any letter case, comments
// and other tags stepped over. Plain C++.

// How far into a page the declaration is looked for: it belongs in the head, and a page
// that names it later is read as browsers would have started reading it.
inline constexpr size_t kDeclarationReach = 4096;

// The label the page's declaration gives ("Shift_JIS", "iso-8859-2"), as written; nothing
// when the first kDeclarationReach bytes hold none.
std::optional<std::string> DeclaredCharset(std::string_view bytes);

// The label in a Content-Type value ("text/html; charset=koi8-r"), quoted or not; nothing
// when it names none.
std::optional<std::string> CharsetOfContentType(std::string_view content);
