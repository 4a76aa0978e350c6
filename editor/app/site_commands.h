// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/site/site_host.h"

#include <QObject>

#include <functional>
#include <string>

class BuilderCommands;
class DocumentCommands;
class EditCommands;
class EditorColouring;
class MenuPromptWatch;
class ProjectView;
class QEvent;
struct Settings;
class WindowHost;

// The project view in the main window (SiteHost: what it needs of the window, its document,
// its status bar, its questions and its deferred dialogs), the File and Help menus' entries
// that open the browser, and the drags from its file list onto the editor.
class SiteCommands : public QObject, public SiteHost {
 public:
  // The project view is made in `form` at once, before the editor, so that the keyboard goes
  // from its panes to the editor in that order; what it needs of the other commands is
  // linked once they are made.
  SiteCommands(WindowHost& host, Settings& settings, QWidget* form);
  void Link(DocumentCommands& documents, EditCommands& edits, EditorColouring& colouring, BuilderCommands& builders,
            MenuPromptWatch& prompts, QWidget& tips);

  ProjectView* projectView() const { return projectView_; }

  // File > Open in Browser (F4), Help > Read Me, the web links and the home page.
  void OpenInBrowser();
  void ShowReadMe();
  void OpenWebLink(int index);
  void OpenHomePage();
  // File > New Base Folder and the base folder properties, once the menu has closed.
  void AddBaseFolder();
  void BaseFolderProperties();
  // A drag from the file list over the editor or dropped on it; false for other drags.
  bool SiteDragEvent(QEvent* event);

  // What the window gives: Find in Site in a folder, the splash to close, whether this is
  // the first run.
  std::function<void(const std::string& folder)> findInSite;
  std::function<void()> closeSplash;
  std::function<bool()> firstRun;

  // SiteHost
  QWidget* Window() override;
  Prompter& Prompts() override;
  void SetStatus(const std::string& text) override;
  SiteSettings Options() const override;
  void SetFileFilter(const std::string& filter) override;
  bool FirstRun() const override { return firstRun && firstRun(); }
  void CloseSplash() override;
  std::string CurrentFile() const override;
  bool DocumentDirty() const override;
  std::string DocumentText() const override;
  bool QuerySaveChanges() override;
  bool OpenDocument(const std::string& path) override;
  bool SaveDocument() override;
  bool SaveDocumentAs(const std::string& path) override;
  void PathMoved(const std::string& from, const std::string& to) override;
  TagTarget Tags() override;
  void RecolorLine() override;
  void HideTips() override;
  void ShowDeferred(SiteDialog dialog) override;
  void FindInSite(const std::string& folder) override;
  bool OpenPageBuilder(const std::string& target) override;
  bool PageBuilderAvailable() const override { return true; }
  void ProjectMenuOpening() override;

 private:
  WindowHost& host_;
  Settings& settings_;
  ProjectView* projectView_ = nullptr;
  DocumentCommands* documents_ = nullptr;
  EditCommands* edits_ = nullptr;
  EditorColouring* colouring_ = nullptr;
  BuilderCommands* builders_ = nullptr;
  MenuPromptWatch* prompts_ = nullptr;
  QWidget* tips_ = nullptr;
};
