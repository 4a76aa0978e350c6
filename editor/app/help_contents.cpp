// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/help_contents.h"

#include "platform/shell_open.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "shared/text_file.h"

// Finds the manual's first page under the installed data folder and shows it in the browser; an
// empty path stands for a missing manual and ends in an error message.
std::string ManualIndexPath() {
  std::string folder = InstalledDataFolder();
  if (folder.empty()) return {};
  std::string index = folder + "/help/index.html";
  return FileExists(index) ? index : std::string();
}

void ShowHelpContents(Prompter& prompter, const std::string& index) {
  if (index.empty()) {
    ShowError(prompter, "Help file not found!");
    return;
  }
  // Reached only with a path; a browser that fails to start is reported too.
  if (!ShowInWebBrowser(index)) ShowError(prompter, "Couldn't find browser...");
}
