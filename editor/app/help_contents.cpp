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

bool OpenInWebBrowser(QWidget* owner, const std::string& page) {
  FileTypeApp browser = DefaultAppForType("x-scheme-handler/http");
  if (browser.id.empty()) browser = DefaultAppForType("text/html");
  if (browser.id == std::string(kLarkpadIcon) + ".desktop") return false;
  if (!browser.id.empty() && LaunchAppWithFile(browser.id, page)) return true;
  return ShellOpen(owner, page) > 32;
}

void ShowHelpContents(Prompter& prompter, const std::string& index,
                      const std::function<bool(const std::string&)>& open) {
  if (index.empty()) {
    ShowError(prompter, "Help file not found!");
    return;
  }
  if (!open(index)) ShowError(prompter, "Couldn't find browser...");
}
