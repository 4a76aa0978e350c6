// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/help_contents.h"

#include "platform/app_icon.h"
#include "platform/file_types.h"
#include "platform/shell_open.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "shared/text_file.h"

std::string ManualIndexPath() {
  std::string folder = InstalledDataFolder();
  if (folder.empty()) return {};
  std::string index = folder + "/help/index.html";
  return FileExists(index) ? index : std::string();
}

void OpenInWebBrowser(QObject* context, const std::string& page, std::function<void()> failed) {
  FileTypeApp browser = DefaultAppForType("x-scheme-handler/http");
  if (browser.id.empty()) browser = DefaultAppForType("text/html");
  if (browser.id == std::string(kLarkpadIcon) + ".desktop") return failed();
  if (!browser.id.empty() && LaunchAppWithFile(browser.id, page)) return;
  ShellOpen(context, page, std::move(failed));
}

void ShowHelpContents(Prompter& prompter, const std::string& index, const PageOpener& open) {
  if (index.empty()) {
    ShowError(prompter, "Help file not found!");
    return;
  }
  open(index, [&prompter] { ShowError(prompter, "Couldn't find browser..."); });
}
