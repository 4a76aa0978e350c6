// SPDX-License-Identifier: GPL-3.0-or-later
// Find in Site in the main window: what its window needs of the editor (the sites, the
// document, opening a page at a hit), and the commands that open it.
#include "editor/app/main_window.h"

#include "editor/find/site_search_window.h"
#include "editor/site/base_folders.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "editor/view/rich_edit.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>

namespace {

class SiteSearchLink : public QObject, public SiteSearchHost {
 public:
  explicit SiteSearchLink(MainWindow& window) : QObject(&window), w_(window) {}

  Prompter& Prompts() override { return w_.Prompts(); }

  std::vector<Folder> SiteFolders() override {
    std::vector<Folder> out;
    std::error_code error;
    for (const BaseFolder& site : w_.projectView()->BaseFolders().Entries())
      if (std::filesystem::is_directory(site.baseDir, error)) out.push_back({site.siteName, site.baseDir});
    return out;
  }
  std::string CurrentFile() override { return w_.CurrentFile(); }
  bool DocumentDirty() override { return w_.DocumentDirty(); }

  bool OpenPageAt(const std::string& path, int64_t line, size_t column, size_t length) override {
    if (path != w_.CurrentFile() && (!w_.QuerySaveChanges() || !w_.OpenDocument(path))) return false;
    RichEdit& rich = *w_.rich();
    int64_t start = rich.document().LineIndex(static_cast<int>(std::clamp<int64_t>(line - 1, 0, rich.document().LineCount() - 1)));
    if (start >= 0) {
      // The page may have changed since it was searched: the selection stays within the line.
      int64_t lineLength = rich.document().LineLength(start);
      int64_t at = std::min(static_cast<int64_t>(column), lineLength);
      rich.SetSelStart(start + at);
      rich.SetSelLength(std::min(static_cast<int64_t>(length), lineLength - at));
      rich.ensureCursorVisible();
    }
    w_.activateWindow();
    w_.raise();
    rich.setFocus();
    return true;
  }

  void ReloadCurrentPage() override {
    RichEdit& rich = *w_.rich();
    int64_t caret = rich.SelStart();
    int firstLine = rich.FirstVisibleLine();
    if (!w_.OpenDocument(w_.CurrentFile())) return;
    rich.SetSelStart(std::min(caret, rich.document().TextLength()));
    rich.LineScroll(firstLine - rich.FirstVisibleLine());
  }

 private:
  MainWindow& w_;
};

}  // namespace

void MainWindow::OpenFindInSite(const std::string& folder) {
  std::string lookIn = folder;
  // From the Edit menu: the site of the page being edited, else the folder the tree shows.
  if (lookIn.empty()) {
    for (const BaseFolder& site : projectView_->BaseFolders().Entries())
      if (!CurrentFile().empty() && PathWithin(CurrentFile(), site.baseDir)) lookIn = site.baseDir;
    if (lookIn.empty() && project_->currentItem()) lookIn = NodePath(ProjectTree::Key(project_->currentItem()));
  }
  auto* window = findChild<SiteSearchWindow*>();
  if (!window) {
    auto* link = new SiteSearchLink(*this);
    window = new SiteSearchWindow(*link, this);
    link->setParent(window);  // the window's host goes with it
  }
  window->LookIn(lookIn);
  window->show();
  window->raise();
  window->activateWindow();
  window->findWhat()->setFocus();
  // A selection within one line is what the user wants to find, as in Find.
  std::string selected = rich_->SelText();
  if (!selected.empty() && selected.find_first_of("\r\n") == std::string::npos)
    window->findWhat()->setEditText(QString::fromStdString(selected));
  window->findWhat()->lineEdit()->selectAll();
}
