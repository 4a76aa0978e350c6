// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/site_commands.h"

#include "editor/app/builder_commands.h"
#include "editor/app/document_commands.h"
#include "editor/app/edit_commands.h"
#include "editor/app/menu_prompt_watch.h"
#include "editor/app/settings.h"
#include "editor/app/small_windows.h"
#include "editor/app/window_host.h"
#include "editor/colour/editor_colouring.h"
#include "editor/site/browser_preview.h"
#include "editor/site/project_view.h"
#include "editor/site/web_links.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "shared/text_file.h"

#include <QDropEvent>
#include <QMenu>

// Stands between the project view and the rest of the main window. The view gets this object as
// its host and calls back through it; those calls go on to the window host, the shared Settings or
// the command objects. The menu commands run the other way, into the view or the browser.
// Construction makes only the view, so Link has to run before anything that uses the document,
// edit, colouring, builder or prompt objects.
SiteCommands::SiteCommands(WindowHost& host, Settings& settings, QWidget* form) : host_(host), settings_(settings) {
  projectView_ = new ProjectView(*this, form);
}

// Keeps plain pointers and owns none of these objects, so they have to outlive their use here. The
// fileCreated handler also captures this object, and setting it replaces any handler that was
// there.
void SiteCommands::Link(DocumentCommands& documents, EditCommands& edits, EditorColouring& colouring,
                        BuilderCommands& builders, MenuPromptWatch& prompts, QWidget& tips) {
  documents_ = &documents;
  edits_ = &edits;
  colouring_ = &colouring;
  builders_ = &builders;
  prompts_ = &prompts;
  tips_ = &tips;
  // A page the Page Builder wrote in the folder on show appears in the list.
  builders.fileCreated = [this](const std::string&) { projectView_->RefreshFiles(); };
  for (QMenu* menu : projectView_->Menus()) prompts.WatchProjectMenu(menu);
}

QWidget* SiteCommands::Window() { return host_.Owner(); }
Prompter& SiteCommands::Prompts() { return host_.Prompts(); }
void SiteCommands::SetStatus(const std::string& text) { host_.SetStatus(text); }

// Builds a fresh copy on each call, so a change to the settings shows only in the next call's
// result.
SiteSettings SiteCommands::Options() const {
  const Settings& s = settings_;
  SiteSettings o;
  o.safety = s.safety;
  o.PVFilter = s.PVFilter;
  o.Associations = s.Associations;
  o.OnlyShowRegTypes = s.OnlyShowRegTypes;
  o.AutoTagNew = s.AutoTagNew;
  // Filled by position: the order has to match the members of dragTags. The first five are all
  // booleans, so two swapped ones would still compile.
  o.dragTags = {s.StatusPrompt, s.ImgHeightWidth, s.AltFileSize, s.Border0, s.VidControls, s.AudioType};
  return o;
}

// Changes the shared record in memory; the store gets the filter when SaveSettings next runs with
// it.
void SiteCommands::SetFileFilter(const std::string& filter) { settings_.PVFilter = filter; }

// Hidden only: the first activation closes it once it is done.
void SiteCommands::CloseSplash() {
  // Calling an empty std::function throws, so an unset callback is skipped.
  if (closeSplash) closeSplash();
}

std::string SiteCommands::CurrentFile() const { return documents_->CurrentFile(); }
bool SiteCommands::DocumentDirty() const { return documents_->DocumentDirty(); }
std::string SiteCommands::DocumentText() const { return documents_->document().Text(); }
bool SiteCommands::QuerySaveChanges() { return documents_->QuerySaveChanges(); }
bool SiteCommands::OpenDocument(const std::string& path) { return documents_->OpenDocument(path); }
bool SiteCommands::SaveDocument() { return documents_->SaveDocument(); }
bool SiteCommands::SaveDocumentAs(const std::string& path) { return documents_->SaveDocumentAs(path); }
void SiteCommands::PathMoved(const std::string& from, const std::string& to) { documents_->FollowMovedPath(from, to); }
TagTarget SiteCommands::Tags() { return edits_->Target(); }
void SiteCommands::RecolorLine() { colouring_->RecolorLine(); }

void SiteCommands::HideTips() {
  // tips_ is null until Link has run, so an earlier call does nothing.
  if (tips_ && tips_->isVisible()) tips_->hide();
}

void SiteCommands::ShowDeferred(SiteDialog dialog) {
  // Every value other than AddBaseFolder leads to the properties dialog, so a new SiteDialog value
  // needs its own branch.
  if (dialog == SiteDialog::AddBaseFolder) AddBaseFolder();
  else BaseFolderProperties();
}

void SiteCommands::AddBaseFolder() {
  // The lambda holds this object's pointer, so the object has to exist when the host runs it.
  host_.Defer([this] { projectView_->RunAddBaseFolderWizard(); });
}

void SiteCommands::BaseFolderProperties() {
  host_.Defer([this] { projectView_->RunBaseFolderProperties(); });
}

void SiteCommands::FindInSite(const std::string& folder) {
  if (findInSite) findInSite(folder);
}

bool SiteCommands::OpenPageBuilder(const std::string& target) {
  builders_->OpenPageBuilder(target);
  // True says only that the request was passed on; no result is taken from the builder.
  return true;
}

void SiteCommands::ProjectMenuOpening() { prompts_->ProjectMenuOpening(); }

void SiteCommands::OpenInBrowser() { PreviewInBrowser(*this); }

// Read Me: the read-me page of the data folder, in the browser.
void SiteCommands::ShowReadMe() {
  std::string readMe = DataFile("readme.htm");
  if (!FileExists(readMe)) {
    ShowError(host_.Prompts(), "Readme.htm not found!");
    return;
  }
  PreviewInBrowser(*this, readMe);
}

void SiteCommands::OpenWebLink(int index) { OpenUrlInBrowser(*this, WebLinkAddress(index)); }

void SiteCommands::OpenHomePage() { OpenUrlInBrowser(*this, HomePageAddress()); }

// The event has to be a drag enter, drag move or drop, the Qt classes derived from QDropEvent; a
// drag leave is not one, and the cast would not hold for it. On false the event is left untouched
// for the caller.
bool SiteCommands::SiteDragEvent(QEvent* event) {
  // Only one drag runs at a time: while the file list's runs, this is it.
  auto* drag = static_cast<QDropEvent*>(event);
  if (!projectView_->ListDragActive()) return false;
  // The tag goes in where the selection is, once the drag has ended.
  drag->setDropAction(Qt::CopyAction);
  drag->accept();
  // Enter and move events are just accepted; a drop is also noted in the view.
  if (event->type() == QEvent::Drop) projectView_->NoteEditorDrop();
  return true;
}
