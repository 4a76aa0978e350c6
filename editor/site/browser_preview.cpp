// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/browser_preview.h"

#include "editor/site/site_host.h"
#include "platform/shell_open.h"
#include "shared/app_paths.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/text_file.h"


// Finds the page to show, brings its file up to date with the editor and hands it to the web
// browser. PreviewInBrowser takes the path from PreviewPage and opens nothing when that is empty.
// A given file is used as it is, without saving the document.
std::string PreviewPage(SiteHost& host, const std::string& file) {
  if (!file.empty()) return file;
  std::string current = host.CurrentFile();
  if (!current.empty()) {
    // The browser reads the file: it must hold what the editor shows.
    if (host.DocumentDirty() && !host.SaveDocument()) return {};
    return current;
  }
  // The same scratch file serves every untitled document, so each preview overwrites the one
  // before.
  std::string scratch = DataFile("temp.htm");
  if (!WriteTextFile(scratch, host.DocumentText())) {
    ShowError(host.Prompts(), "Could not write " + scratch + ".");
    return {};
  }
  return scratch;
}

void PreviewInBrowser(SiteHost& host, const std::string& file) {
  host.HideTips();
  host.RecolorLine();
  std::string page = PreviewPage(host, file);
  // A failed write has already been reported by PreviewPage, so no second message follows.
  if (page.empty()) return;
  if (std::optional<std::string> browser = ShowInWebBrowser(page)) {
    host.SetStatus("Opened " + FileNameOfPath(page) + " in " + *browser + "...");
    return;
  }
  host.SetStatus("Couldn't find browser...");
  ShowError(host.Prompts(), "Couldn't find browser...");
}

void OpenUrlInBrowser(SiteHost& host, const std::string& address) {
  host.RecolorLine();
  if (!ShowInWebBrowser(address)) ShowError(host.Prompts(), "Couldn't find browser...");
}
