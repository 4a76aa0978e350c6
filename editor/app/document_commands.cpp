// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/document_commands.h"

#include "editor/app/document_journal.h"
#include "editor/app/settings.h"
#include "editor/app/window_host.h"
#include "editor/colour/editor_colouring.h"
#include "editor/view/rich_edit.h"
#include "platform/busy_pump.h"
#include "shared/app_paths.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/translation.h"

#include <QApplication>
#include <QTimer>

#include <sys/stat.h>

#include <cstring>
#include <optional>

namespace {

constexpr const char* kFileFilter =
    "HTML Files(*.htm*)|*.htm*|Scripts(*.vbs,*.js)|*.vbs;*.js|Text Files(*.txt)|*.txt|All Files(*.*)|*.*";

bool IsTemplate(const std::string& path) { return LowerCase(path).find("autotag.dat") != std::string::npos; }

// The editor's own message, then the system's reason on a line of its own ("No space left on
// device", "Permission denied", "Read-only file system").
// A pipe or a device at the path is refused before anything is written; the system has no
// text of its own for that.
std::string WithCause(const std::string& message, int error, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    return message + "\r\n" + Tr("Document", "Not a regular file (a named pipe or a device)");
  return error == 0 ? message : message + "\r\n" + std::strerror(error);
}

}  // namespace

DocumentCommands::DocumentCommands(WindowHost& host, Settings& settings, Document& document, RichEdit& view,
                                   EditorColouring& colouring, DocumentJournal& journal)
    : host_(host), settings_(settings), document_(document), view_(view), colouring_(colouring), journal_(journal) {
  document_.AddListener(this);
  // Coming back from another program is when a change it made to the file is noticed.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) QTimer::singleShot(0, this, [this] { CheckDocumentOnDisk(); });
  });
}

DocumentCommands::~DocumentCommands() { document_.RemoveListener(this); }

void DocumentCommands::UpdateCaption() {
  host_.SetCaption("Tamberly - " + (document_.Untitled() ? Tr("Document", "New File") : FileNameOfPath(document_.Path())));
  if (fileShown) fileShown();  // an open, a save and a new page all come here
}

void DocumentCommands::InstallDocument(const std::string& text, Document::Ends ends) {
  // The change this raises does not make the document dirty: the text shown is the saved
  // one, which undoing back to makes the page clean again.
  loading_ = true;
  journal_.SetLoading(true);
  colouring_.ShowDocument(text, settings_.ColorText, ends);
  colouring_.SetPendingLine(-1);
  document_.SetDirty(false);
  journal_.SetLoading(false);
  loading_ = false;
}

bool DocumentCommands::OpenDocument(const std::string& path) {
  std::string content;
  bool isTemplate = IsTemplate(path);
  // What an interrupted save left is put back first, so that the page reads whole.
  if (!isTemplate) journal_.OfferRescueCopy(path);
  // The window paints while a large file is read and shown; the pump ends before a question.
  std::optional<BusyPump> busy(std::in_place);
  Document::OpenResult opened = document_.Open(path, content, isTemplate, [&] { busy->Pump(); });
  if (opened != Document::OpenResult::Opened) busy.reset();
  switch (opened) {
    case Document::OpenResult::Missing:
      host_.Prompts().Ask({Tr("Document", "File doesn't exist!"), Tr("Document", "Open"), Buttons::Ok, Icon::Critical, 0});
      return false;
    case Document::OpenResult::NotRegular:
      host_.Prompts().Ask({Fill(Tr("Document", "%1 is not a regular file.\r\nFolders, named pipes and devices cannot be opened."),
                          {FileNameOfPath(path)}),
                     Tr("Document", "Open"), Buttons::Ok, Icon::Critical, 0});
      return false;
    case Document::OpenResult::Unreadable:
      host_.Prompts().Ask({Tr("Document", "An error occured while trying to open this file.\r\nYou can not open files with any binary data."),
                     Tr("Document", "Open"), Buttons::Ok, Icon::Critical, 0});
      return false;
    case Document::OpenResult::Opened:
      break;
  }
  UpdateCaption();
  journal_.Discard();  // the journal of the page shown until now
  if (isTemplate) {
    InstallDocument(content, Document::Ends::New);  // a new page's line ends, as the option says
    host_.SetSaveEnabled(true);
  } else {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    view_.setEnabled(false);
    host_.SetStatus(Tr("Document", "Formatting... Please wait."));
    InstallDocument(content, Document::Ends::Own);
    view_.setEnabled(true);
    // Disabling it sent the keyboard on to the folder tree; typing goes to the page again.
    view_.setFocus();
    host_.SetSaveEnabled(false);
    QApplication::restoreOverrideCursor();
  }
  // The question takes keys and clicks, which the pump holds back while it lives.
  busy.reset();
  if (!isTemplate) {
    if (pageUsed) pageUsed(document_.Path());
    journal_.OfferRecovery();
  }
  return true;
}

LineEnds DocumentCommands::NewDocumentLineEnds() const { return settings_.SaveUnix ? LineEnds::Lf : LineEnds::CrLf; }

DocumentCommands::SaveOutcome DocumentCommands::WriteDocument(const std::string& path, bool showStatus) {
  if (showStatus)
    host_.SetStatus(document_.SaveLineEnds(NewDocumentLineEnds()) == LineEnds::Lf ? Tr("Document", "Saving file in unix format..")
                                                                                 : Tr("Document", "Saving file in DOS/WIN format.."));
  // Another program may have changed, moved or deleted the file since it was read.
  if (path == document_.Path() && !ConfirmOverwriteOnDisk()) return SaveOutcome::Declined;
  saveError_ = 0;
  if (!document_.Save(NewDocumentLineEnds(), path, &saveError_)) return SaveOutcome::Failed;
  journal_.Discard();
  host_.SetSaveEnabled(false);
  UpdateCaption();
  if (pageUsed) pageUsed(document_.Path());
  return SaveOutcome::Saved;
}

bool DocumentCommands::ConfirmOverwriteOnDisk() {
  std::string name = FileNameOfPath(document_.Path());
  switch (document_.CheckDisk()) {
    case DiskChange::None:
      return true;
    case DiskChange::Changed:
      return host_.Prompts().Ask({Fill(Tr("Document", "%1 was changed by another program.\r\nOverwrite it with the text in the editor?"), {name}),
                            Tr("Document", "Save"), Buttons::YesNo, Icon::Exclamation, 1}) == Answer::Yes;
    case DiskChange::Gone:
      return host_.Prompts().Ask({Fill(Tr("Document", "%1 was deleted or moved by another program.\r\nSave it again as %2?"),
                                 {name, document_.Path()}),
                            Tr("Document", "Save"), Buttons::YesNo, Icon::Exclamation, 0}) == Answer::Yes;
  }
  return true;
}

void DocumentCommands::CheckDocumentOnDisk() {
  // With a dialog open the question waits for the next return to the editor.
  if (host_.Busy() || !host_.Started() || checkingDisk_ || QApplication::activeModalWidget()) return;
  checkingDisk_ = true;
  std::string name = FileNameOfPath(document_.Path());
  switch (document_.TakeDiskNews()) {
    case DiskChange::None:
      break;
    case DiskChange::Changed: {
      bool dirty = document_.Dirty();
      Message question{Fill(dirty ? Tr("Document", "%1 was changed by another program.\r\nReload it and lose your changes?")
                                  : Tr("Document", "%1 was changed by another program.\r\nReload it?"),
                            {name}),
                       "Tamberly", Buttons::YesNo, Icon::Question, dirty ? 1 : 0};
      if (host_.Prompts().Ask(question) == Answer::Yes) OpenDocument(document_.Path());
      break;
    }
    case DiskChange::Gone:
      host_.Prompts().Ask({Fill(Tr("Document", "%1 was deleted or moved by another program.\r\nIts text stays in the editor; Save writes it again."), {name}),
                     "Tamberly", Buttons::Ok, Icon::Exclamation, 0});
      // Leaving now would lose the text: the save question is asked again.
      SetDocumentDirty(true);
      journal_.StartFromWholeText();
      break;
  }
  checkingDisk_ = false;
}

std::string DocumentCommands::AskSaveName() {
  FileDialogRequest request{"Save As", kFileFilter, 1, DialogFolder(), FileNameOfPath(document_.Path()), true, ".htm"};
  std::string name = host_.Prompts().SaveFileName(request);
  if (name.empty()) return {};
  lastDialogFile_ = name;
  if (ExtensionOfPath(name).empty()) name += ".htm";
  return name;
}

// The file dialogs start in the folder of the page being edited, where its neighbours are;
// a new page's dialogs start where the last one chose a file.
std::string DocumentCommands::DialogFolder() const {
  return document_.Untitled() ? settings_.corvale : FolderOfPath(document_.Path());
}

std::string DocumentCommands::AskOpenName(const std::string& title) {
  FileDialogRequest request{title, kFileFilter, 1, DialogFolder(), "", false, ""};
  std::string name = host_.Prompts().OpenFileName(request);
  if (!name.empty()) lastDialogFile_ = name;
  return name;
}

bool DocumentCommands::QuerySaveChanges() {
  if (!document_.Dirty() || document_.TextLength() == 0) return true;
  std::string path = document_.Path();
  if (!document_.Untitled()) {
    Answer answer = host_.Prompts().Ask({Fill(Tr("Document", "Save Changes to %1?"), {FileNameOfPath(path)}),
                                   Tr("Document", "Save Changes?"), Buttons::YesNoCancel, Icon::Question, 0});
    if (answer == Answer::No) return true;
    if (answer == Answer::Cancel) return false;
  } else {
    Answer answer = host_.Prompts().Ask({Tr("Document", "This file has not been saved, Save it now?"), Tr("Document", "Save File?"),
                                   Buttons::YesNoCancel, Icon::Question, 0});
    if (answer == Answer::No) return true;
    if (answer == Answer::Cancel) return false;
    path = AskSaveName();
    if (path.empty()) return false;
  }
  // The same writer as Save, so that the file keeps its line ends; no status texts here.
  SaveOutcome outcome = WriteDocument(path, false);
  if (outcome == SaveOutcome::Failed)
    host_.Prompts().Ask({WithCause(Tr("Document", "An error occured while trying to save."), saveError_, path), Tr("Document", "Save"),
                   Buttons::Ok, Icon::Critical, 0});
  return outcome == SaveOutcome::Saved;
}

void DocumentCommands::StartEmpty() {
  journal_.Discard();
  document_.New();
  InstallDocument("", Document::Ends::New);
  UpdateCaption();
}

void DocumentCommands::StartWithText(const std::string& text) {
  // Standard input's text, like a page typed in: new, untitled and not saved yet.
  StartEmpty();
  InstallDocument(text, Document::Ends::New);
  SetDocumentDirty(true);
  host_.SetSaveEnabled(true);
}

void DocumentCommands::StartFromTemplate() {
  std::string templatePath = DataFile("autotag.dat");
  if (!FileExists(templatePath)) {
    host_.SetStatus(Tr("Startup", "AutoTag file was not found.."));
    return;
  }
  OpenDocument(templatePath);
  SetDocumentDirty(false);
  host_.SetSaveEnabled(false);
}

void DocumentCommands::FileNew() {
  if (!QuerySaveChanges()) return;
  if (settings_.AutoTagNew) {
    std::string templatePath = DataFile("autotag.dat");
    if (FileExists(templatePath)) {
      OpenDocument(templatePath);  // which enables Save: the new page can be saved at once
    } else {
      host_.Prompts().Ask({Tr("Document", "AutoTag File was not found!\r\nYou can create a new one by clicking options."), Tr("Document", "Error"),
                     Buttons::Ok, Icon::Critical, 0});
      StartEmpty();
      host_.SetSaveEnabled(false);
    }
  } else {
    StartEmpty();
    host_.SetSaveEnabled(false);
  }
  UpdateCaption();
}

void DocumentCommands::FileOpen() {
  std::string name = AskOpenName("Open");
  if (name.empty()) return;
  if (document_.Dirty() && !QuerySaveChanges()) return;
  OpenDocument(name);
}

void DocumentCommands::FileRevert() {
  if (host_.Prompts().Ask({Tr("Document", "Reload file and lose all changes?"), Tr("Document", "Revert"), Buttons::YesNo, Icon::None, 0}) !=
      Answer::Yes)
    return;
  OpenDocument(document_.Path());
}

void DocumentCommands::FileInsert() {
  std::string name = AskOpenName("Insert");
  if (name.empty()) return;
  std::string content = ReadTextFile(name);
  if (content == kReadError) return;
  view_.SetSelText(content);
}

bool DocumentCommands::SaveDocument() { return SaveDocumentAs(document_.Path()); }

bool DocumentCommands::SaveDocumentAs(const std::string& path) {
  saveError_ = 0;
  SaveOutcome outcome = path.empty() ? SaveOutcome::Failed : WriteDocument(path, true);
  if (outcome == SaveOutcome::Failed) {
    host_.Prompts().Ask({WithCause(Tr("Document", "An error occured while saving file."), saveError_, path), Tr("Document", "Error"),
                   Buttons::Ok, Icon::Critical, 0});
    host_.SetStatus(Tr("Document", "Could not save file.."));
  } else if (outcome == SaveOutcome::Declined) {
    host_.SetStatus(Tr("Document", "File not saved.."));
  }
  return outcome == SaveOutcome::Saved;
}

void DocumentCommands::FileSaveAs() {
  std::string name = AskSaveName();
  if (!name.empty()) SaveDocumentAs(name);
}

void DocumentCommands::ToolbarSave() {
  if (!document_.Untitled()) SaveDocument();
  else FileSaveAs();
}

void DocumentCommands::FollowMovedPath(const std::string& from, const std::string& to) {
  if (!document_.FollowMove(from, to)) return;
  UpdateCaption();
  // The journal is named after the old path; the next edit starts one under the new name
  // with the whole text.
  if (document_.Dirty()) journal_.Discard(false);
}

// The page is dirty exactly while its text differs from the saved one by the undo history:
// typing a character and undoing it leaves it clean. Colours never count.
void DocumentCommands::DirtyChanged(bool dirty) {
  if (loading_) return;
  if (dirty) saveEnabledWhenClean_ = host_.SaveEnabled();
  else journal_.Discard();  // undone back to the saved text: nothing to recover
  host_.SetSaveEnabled(dirty || saveEnabledWhenClean_);
}

void DocumentCommands::SetDocumentDirty(bool dirty) {
  // Putting the flag back as it was changes nothing: the saved place in the undo history
  // must stay where it is.
  if (document_.Dirty() != dirty) document_.SetDirty(dirty);
  host_.SetSaveEnabled(dirty || saveEnabledWhenClean_);
}
