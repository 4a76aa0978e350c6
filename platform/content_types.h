// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The content types (MIME types) of the desktop's shared MIME database: all that a
// program without windows asks of the desktop's file types.

// The MIME type registered for a file extension ("htm" or ".htm"), "text/html"; empty
// when the database does not know the extension.
std::string ContentTypeOf(const std::string& extension);
// The MIME type's description ("HTML document"), empty when unknown.
std::string TypeNameOf(const std::string& extension);

// Installs an HKEY_CLASSES_ROOT view that answers only ".ext" "Content Type" (and its
// default value) from the MIME database: for the publisher's runs without a window,
// which need nothing else and should not load the desktop's program associations.
void InstallContentTypeView();
