// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/site/drag_tags.h"
#include "editor/tags/tag_commands.h"

#include <string>

class Prompter;
class QMenu;
class QWidget;

// The settings the project view reads.
struct SiteSettings {
  std::string safety = "mcd";  // "m" move, "c" copy, "d" delete ask first
  std::string PVFilter = "*.*";
  std::string Associations = ".txt .vbs .js .css";
  bool OnlyShowRegTypes = false;
  bool AutoTagNew = true;
  DragTagOptions dragTags;
};

// The project view's dialogs that open after the menu asking for them has closed.
enum class SiteDialog { AddBaseFolder, BaseFolderProperties };

// What the project view needs of the main window: its document, its status bar, its
// questions and its deferred dialogs.
class SiteHost {
 public:
  virtual ~SiteHost() = default;

  virtual QWidget* Window() = 0;
  virtual Prompter& Prompts() = 0;
  virtual void SetStatus(const std::string& text) = 0;  // panel 1, painted at once
  virtual SiteSettings Options() const = 0;
  virtual void SetFileFilter(const std::string& filter) = 0;  // `PVFilter`
  virtual bool FirstRun() const = 0;
  virtual void CloseSplash() = 0;

  // The document.
  virtual std::string CurrentFile() const = 0;
  virtual bool DocumentDirty() const = 0;
  virtual std::string DocumentText() const = 0;
  virtual bool QuerySaveChanges() = 0;
  virtual bool OpenDocument(const std::string& path) = 0;
  virtual bool SaveDocument() = 0;
  // CurrentFile := path, then SaveDocument; the old name stays when saving fails.
  virtual bool SaveDocumentAs(const std::string& path) = 0;
  // The view moved or renamed a file or folder: a document at or below `from` follows it.
  virtual void PathMoved(const std::string& from, const std::string& to) = 0;
  virtual TagTarget Tags() = 0;
  virtual void RecolorLine() = 0;
  virtual void HideTips() = 0;

  virtual void ShowDeferred(SiteDialog dialog) = 0;
  // Find in Site, looking in `folder`.
  virtual void FindInSite(const std::string& folder) = 0;
  // Opens the Page Builder writing into `target`; false while there is none to open.
  virtual bool OpenPageBuilder(const std::string& target) = 0;
  virtual bool PageBuilderAvailable() const = 0;
  // One of the project view's context menus is about to open (menu prompts).
  virtual void ProjectMenuOpening() = 0;
};
