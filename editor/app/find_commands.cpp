// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/find_commands.h"

#include "editor/app/document_commands.h"
#include "editor/app/menu_entries.h"
#include "editor/app/window_host.h"
#include "editor/colour/editor_colouring.h"
#include "editor/find/site_search_window.h"
#include "editor/site/base_folders.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "editor/view/rich_edit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

namespace {

// What the Find in Site window needs of the editor: the sites, the document, opening a page
// at a hit.
class SiteSearchLink : public QObject, public SiteSearchHost {
 public:
  SiteSearchLink(WindowHost& host, DocumentCommands& documents, RichEdit& view, ProjectView& projectView)
      : host_(host), documents_(documents), view_(view), projectView_(projectView) {}

  Prompter& Prompts() override { return host_.Prompts(); }

  std::vector<Folder> SiteFolders() override {
    std::vector<Folder> out;
    std::error_code error;
    for (const BaseFolder& site : projectView_.BaseFolders().Entries())
      if (std::filesystem::is_directory(site.baseDir, error)) out.push_back({site.siteName, site.baseDir});
    return out;
  }
  std::string CurrentFile() override { return documents_.CurrentFile(); }
  bool DocumentDirty() override { return documents_.DocumentDirty(); }

  bool OpenPageAt(const std::string& path, int64_t line, size_t column, size_t length) override {
    if (path != documents_.CurrentFile() && (!documents_.QuerySaveChanges() || !documents_.OpenDocument(path))) return false;
    const Document& doc = view_.document();
    int64_t start = doc.LineIndex(static_cast<int>(std::clamp<int64_t>(line - 1, 0, doc.LineCount() - 1)));
    if (start >= 0) {
      // The page may have changed since it was searched: the selection stays within the line.
      int64_t lineLength = doc.LineLength(start);
      int64_t at = std::min(static_cast<int64_t>(column), lineLength);
      view_.SetSelStart(start + at);
      view_.SetSelLength(std::min(static_cast<int64_t>(length), lineLength - at));
      view_.ensureCursorVisible();
    }
    host_.Owner()->activateWindow();
    host_.Owner()->raise();
    view_.setFocus();
    return true;
  }

  void ReloadCurrentPage() override {
    int64_t caret = view_.SelStart();
    int firstLine = view_.FirstVisibleLine();
    if (!documents_.OpenDocument(documents_.CurrentFile())) return;
    view_.SetSelStart(std::min(caret, view_.document().TextLength()));
    view_.LineScroll(firstLine - view_.FirstVisibleLine());
  }

 private:
  WindowHost& host_;
  DocumentCommands& documents_;
  RichEdit& view_;
  ProjectView& projectView_;
};

}  // namespace

FindCommands::FindCommands(WindowHost& host, RichEdit& view, EditorColouring& colouring, const ColorScheme& scheme,
                           DocumentCommands& documents, ProjectView& projectView, MenuEntries& menus)
    : host_(host), view_(view), colouring_(colouring), scheme_(scheme), documents_(documents), projectView_(projectView),
      menus_(menus) {}

Prompter& FindCommands::Prompts() { return host_.Prompts(); }

void FindCommands::ShowStatus(const std::string& text) { host_.SetStatus(text); }

void FindCommands::Find() {
  host_.Defer([this] { RunDialog(false); });
}

void FindCommands::Replace() {
  host_.Defer([this] { RunDialog(true); });
}

void FindCommands::RunDialog(bool replacing) {
  SearchDialog dialog(*this, replacing, host_.Owner());
  dialog.exec();
  // F3 works at once, without the Edit menu having been opened since.
  menus_.Action("mnuFindNext")->setEnabled(search_.CanFindAgain());
}

void FindCommands::FindNext() { FindNextAgain(*this); }

// While Find or Replace is open the document shows plain, so that the found text shows in
// the selection's colours. Only the colours change: the text, the selection, the view and
// the undo history stay.
void FindCommands::ShowPlain() {
  if (!colouring_.ColorActive()) return;
  view_.SetRedraw(false);
  // A colour number beyond six hex digits shows black, as in the colour table.
  int32_t normal = scheme_.Class(ColorClassId::Normal).color;
  view_.document().SetRangeStyle(0, view_.document().TextLength(),
                                 normal < 0 || normal > 0xFFFFFF ? 0 : static_cast<uint32_t>(normal), false, false);
  view_.SetRedraw(true);
  colouring_.SetPendingLine(-1);
}

void FindCommands::ShowColoured() {
  if (!colouring_.ColorActive()) return;
  int64_t start = view_.SelStart(), length = view_.SelLength();
  int firstLine = view_.FirstVisibleLine();
  colouring_.ColourInPlace();
  view_.SetSelStart(start);
  view_.SetSelLength(length);
  view_.LineScroll(firstLine - view_.FirstVisibleLine());
}

void FindCommands::OpenFindInSite(const std::string& folder) {
  std::string lookIn = folder;
  const std::string& current = documents_.CurrentFile();
  // From the Edit menu: the site of the page being edited, else the folder the tree shows.
  if (lookIn.empty()) {
    for (const BaseFolder& site : projectView_.BaseFolders().Entries())
      if (!current.empty() && PathWithin(current, site.baseDir)) lookIn = site.baseDir;
    QTreeWidget* tree = projectView_.tree();
    if (lookIn.empty() && tree->currentItem()) lookIn = NodePath(ProjectTree::Key(tree->currentItem()));
  }
  QWidget* owner = host_.Owner();
  auto* window = owner->findChild<SiteSearchWindow*>();
  if (!window) {
    auto* link = new SiteSearchLink(host_, documents_, view_, projectView_);
    window = new SiteSearchWindow(*link, owner);
    link->setParent(window);  // the window's host goes with it
  }
  window->LookIn(lookIn);
  window->show();
  window->raise();
  window->activateWindow();
  window->findWhat()->setFocus();
  // A selection within one line is what the user wants to find, as in Find.
  std::string selected = view_.SelText();
  if (!selected.empty() && selected.find_first_of("\r\n") == std::string::npos)
    window->findWhat()->setEditText(QString::fromStdString(selected));
  window->findWhat()->lineEdit()->selectAll();
}
