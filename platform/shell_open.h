// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/file_types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;

// Opens a file, a folder or an address with the desktop's opener (xdg-open), which runs on
// its own. `failed` is called, on this thread and while `context` exists, when there is
// nothing to open (a path that does not exist), when the opener cannot be started, or when
// it reports failure by exiting with an error soon after it started.
void ShellOpen(QObject* context, const std::string& pathOrAddress, std::function<void()> failed);

// The desktop's web browser: the program it opens http addresses with (else https ones),
// by its default applications (mimeapps.list) and desktop entries. Never its program for
// HTML files, which on many desktops is a text editor, nor this editor. Empty id when the
// desktop has none.
FileTypeApp WebBrowser();

// Shows a page (a file's path) or a web address in the web browser: the browser's name
// when it was started, nullopt when there is no browser or it cannot be started.
std::optional<std::string> ShowInWebBrowser(const std::string& pageOrAddress);
