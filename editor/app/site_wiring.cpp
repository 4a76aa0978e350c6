// SPDX-License-Identifier: GPL-3.0-or-later
// The project view in the main window: what it needs of the window (document, status bar,
// questions, deferred dialogs), the menu entries of the site manager, and the drags from
// the file list onto the editor.
#include "editor/app/main_window.h"

#include "editor/app/small_windows.h"
#include "editor/site/browser_preview.h"
#include "editor/site/file_list.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "editor/site/site_host.h"
#include "editor/site/web_links.h"
#include "editor/view/rich_edit.h"
#include "shared/app_paths.h"
#include "shared/event_pump.h"
#include "shared/prompter.h"
#include "shared/text_file.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>

class SiteLink : public QObject, public SiteHost {
 public:
  explicit SiteLink(MainWindow& window) : QObject(&window), w_(window) {}

  QWidget* Window() override { return &w_; }
  Prompter& Prompts() override { return w_.prompter_; }
  void SetStatus(const std::string& text) override { w_.SetStatus(QString::fromStdString(text)); }

  SiteSettings Options() const override {
    const Settings& s = w_.settings;
    SiteSettings o;
    o.safety = s.safety;
    o.PVFilter = s.PVFilter;
    o.Associations = s.Associations;
    o.OnlyShowRegTypes = s.OnlyShowRegTypes;
    o.AutoTagNew = s.AutoTagNew;
    o.dragTags = {s.StatusPrompt, s.ImgHeightWidth, s.AltFileSize, s.Border0, s.VidControls, s.AudioType};
    return o;
  }
  void SetFileFilter(const std::string& filter) override { w_.settings.PVFilter = filter; }
  bool FirstRun() const override { return w_.FirstRun; }
  // Hidden only: the first activation closes it once it is done.
  void CloseSplash() override {
    if (!w_.splash_) return;
    w_.splash_->hide();
    LetEventsRun();
  }

  std::string CurrentFile() const override { return w_.CurrentFile(); }
  bool DocumentDirty() const override { return w_.DocumentDirty(); }
  std::string DocumentText() const override { return w_.document_.Text(); }
  bool QuerySaveChanges() override { return w_.QuerySaveChanges(); }
  bool OpenDocument(const std::string& path) override { return w_.OpenDocument(path); }
  bool SaveDocument() override { return w_.SaveDocument(); }
  bool SaveDocumentAs(const std::string& path) override { return w_.SaveDocumentAs(path); }
  void PathMoved(const std::string& from, const std::string& to) override { w_.FollowMovedPath(from, to); }
  TagTarget Tags() override { return w_.MakeTagTarget(); }
  void RecolorLine() override { w_.RecolorPendingLine(); }
  void HideTips() override {
    if (w_.tips_ && w_.tips_->isVisible()) w_.tips_->hide();
  }

  void ShowDeferred(SiteDialog dialog) override {
    w_.ShowDeferredDialog(dialog == SiteDialog::AddBaseFolder ? DeferredDialog::AddBaseFolder
                                                              : DeferredDialog::BaseFolderProperties);
  }
  bool OpenPageBuilder(const std::string& target) override {
    w_.OpenPageBuilder(target);
    return true;
  }
  bool PageBuilderAvailable() const override { return true; }
  void FindInSite(const std::string& folder) override { w_.OpenFindInSite(folder); }
  void ProjectMenuOpening() override { w_.projectMenuOpen_ = true; }

 private:
  MainWindow& w_;
};

void MainWindow::BuildProjectView() {
  siteLink_ = new SiteLink(*this);
  projectView_ = new ProjectView(*siteLink_, form_);
  project_ = projectView_->tree();
  plist_ = projectView_->list();
  // A page the Page Builder wrote in the folder on show appears in the list.
  connect(this, &MainWindow::FileCreated, projectView_, [this] { projectView_->RefreshFiles(); });
  for (QMenu* menu : projectView_->Menus()) {
    WatchMenuPrompts(menu);
    connect(menu, &QMenu::aboutToHide, this, [this] {
      if (!Busy) SetStatus("");
    });
  }
}

void MainWindow::RunSiteDialog(DeferredDialog dialog) {
  if (dialog == DeferredDialog::AddBaseFolder) projectView_->RunAddBaseFolderWizard();
  else if (dialog == DeferredDialog::BaseFolderProperties) projectView_->RunBaseFolderProperties();
}

void MainWindow::ClearIconCacheOnMinimise() { projectView_->ClearIconCacheOnMinimise(); }

void MainWindow::OpenInBrowser() { PreviewInBrowser(*siteLink_); }

// Read Me: the read-me page of the data folder, in the browser.
void MainWindow::ShowReadMe() {
  std::string readMe = DataFile("readme.htm");
  if (!FileExists(readMe)) {
    ShowError(prompter_, "Readme.htm not found!");
    return;
  }
  PreviewInBrowser(*siteLink_, readMe);
}

void MainWindow::OpenWebLink(int index) { OpenUrlInBrowser(*siteLink_, WebLinkAddress(index)); }

void MainWindow::OpenHomePage() { OpenUrlInBrowser(*siteLink_, HomePageAddress()); }

bool MainWindow::SiteDragEvent(QEvent* event) {
  // Only one drag runs at a time: while the file list's runs, this is it.
  auto* drag = static_cast<QDropEvent*>(event);
  if (!projectView_->ListDragActive()) return false;
  // The tag goes in where the selection is, once the drag has ended.
  drag->setDropAction(Qt::CopyAction);
  drag->accept();
  if (event->type() == QEvent::Drop) projectView_->NoteEditorDrop();
  return true;
}
