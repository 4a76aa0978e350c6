// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

class SiteHost;

// Pages in the user's web browser, the desktop's program for web addresses: the document,
// the read-me and the web links. Never the program for HTML files, which is often an editor.

// The page to preview: `file` when given; else the document's file, saved first when it
// has changes; else the document's text written to "temp.htm" in the data folder. Empty
// when the document could not be saved or written.
std::string PreviewPage(SiteHost& host, const std::string& file);

// Shows the page, telling in the status bar what happened.
void PreviewInBrowser(SiteHost& host, const std::string& file = {});
void OpenUrlInBrowser(SiteHost& host, const std::string& address);
