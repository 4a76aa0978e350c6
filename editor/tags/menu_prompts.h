// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The status-bar description of a highlighted menu entry. `caption` is the entry's text as
// the menu shows it ("&Line Break (BR)\tCtrl+Enter"); `projectMenu` tells whether one of the
// project view's context menus is open, which changes the meaning of "Open" and "Delete".
// An entry without a prompt of its own is described by its caption without "&" and without
// the shortcut part; a separator (empty caption) gives an empty prompt.
// The prompt is in the user's language; the caption is looked up in English.
std::string MenuPrompt(const std::string& caption, bool projectMenu);
// Whether an entry of this (English) caption has a prompt of its own.
bool HasMenuPrompt(const std::string& caption);

// The key a caption is looked up by: every "&" (and ";") removed, cut at the first tab, lower case.
std::string MenuPromptKey(const std::string& caption);
