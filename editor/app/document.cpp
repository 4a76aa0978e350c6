// SPDX-License-Identifier: GPL-3.0-or-later
// The document held in the editor: opening, saving, the save question, the caption, and
// what other programs did to its file meanwhile.
#include "editor/app/main_window.h"

#include "editor/app/file_format_panel.h"
#include "editor/app/pane_widgets.h"
#include "editor/app/recent_files_menu.h"
#include "editor/recovery/journal_writer.h"
#include "platform/busy_pump.h"
#include "editor/view/rich_edit.h"
#include "shared/app_paths.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <cstring>
#include <optional>

namespace {

constexpr const char* kFileFilter =
    "HTML Files(*.htm*)|*.htm*|Scripts(*.vbs,*.js)|*.vbs;*.js|Text Files(*.txt)|*.txt|All Files(*.*)|*.*";

// The whole path is searched, case ignored, so the template opened by any route becomes a new
// untitled page, and Save does not write back to it.
bool IsTemplate(const std::string& path) { return LowerCase(path).find("autotag.dat") != std::string::npos; }

// The Part's message, then the system's reason on a line of its own ("No space left on
// device", "Permission denied", "Read-only file system").
// A pipe or a device at the path is refused before anything is written; the system has no
// text of its own for that.
std::string WithCause(const std::string& message, int error, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    return message + "\r\nNot a regular file (a named pipe or a device)";
  return error == 0 ? message : message + "\r\n" + std::strerror(error);
}

}  // namespace

void MainWindow::UpdateCaption() {
  setWindowTitle(QString::fromStdString("Tamberly - " + (document_.Untitled() ? std::string("New File")
                                                                              : FileNameOfPath(document_.Path()))));
  fileFormat_->Show(document_, NewDocumentLineEnds());  // an open, a save and a new page all come here
}

// Covers the toolbar button only; UpdateFileMenu works out the menu entry from the document
// itself.
void MainWindow::SetSaveEnabled(bool on) { toolHold_[0]->button(2)->setEnabled(on); }

void MainWindow::WireDocument() {
  // Coming back from another program is when a change it made to the file is noticed.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    // Put off to the event loop so that the activation is handled before a modal question can
    // open.
    if (state == Qt::ApplicationActive) QTimer::singleShot(0, this, [this] { CheckDocumentOnDisk(); });
  });
}

void MainWindow::InstallDocument(const std::string& text, Document::Ends ends) {
  // The change this raises does not make the document dirty: the text shown is the saved
  // one, which undoing back to makes the page clean again.
  loadingDocument_ = true;
  colouring_->ShowDocument(text, settings.ColorText, ends);
  colouring_->SetPendingLine(-1);
  document_.SetDirty(false);
  dirtyShown_ = false;
  loadingDocument_ = false;
}

bool MainWindow::OpenDocument(const std::string& path) {
  std::string content;
  bool isTemplate = IsTemplate(path);
  // What an interrupted save left is put back first, so that the page reads whole.
  if (!isTemplate) OfferRescueCopy(path);
  // The window paints while a large file is read and shown; the pump ends before a question.
  std::optional<BusyPump> busy(std::in_place);
  Document::OpenResult opened = document_.Open(path, content, isTemplate, [&] { busy->Pump(); });
  if (opened != Document::OpenResult::Opened) busy.reset();
  switch (opened) {
    case Document::OpenResult::Missing:
      prompter_.Ask({"File doesn't exist!", "Open", Buttons::Ok, Icon::Critical, 0});
      return false;
    case Document::OpenResult::NotRegular:
      prompter_.Ask({FileNameOfPath(path) + " is not a regular file.\r\nFolders, named pipes and devices cannot be opened.",
                     "Open", Buttons::Ok, Icon::Critical, 0});
      return false;
    case Document::OpenResult::Unreadable:
      prompter_.Ask({"An error occured while trying to open this file.\r\nYou can not open files with any binary data.",
                     "Open", Buttons::Ok, Icon::Critical, 0});
      return false;
    case Document::OpenResult::Opened:
      break;
  }
  UpdateCaption();
  DiscardJournal();  // the journal of the page shown until now
  if (isTemplate) {
    InstallDocument(content, Document::Ends::New);  // a new page's line ends, as the option says
    SetSaveEnabled(true);
  } else {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rich_->setEnabled(false);
    SetStatus("Formatting... Please wait.");
    InstallDocument(content, Document::Ends::Own);
    rich_->setEnabled(true);
    // Disabling it sent the keyboard on to the folder tree; typing goes to the page again.
    rich_->setFocus();
    SetSaveEnabled(false);
    QApplication::restoreOverrideCursor();
  }
  document_.SetDirty(false);
  dirtyShown_ = false;
  // The question takes keys and clicks, which the pump holds back while it lives.
  busy.reset();
  if (!isTemplate) {
    recentFiles_->Note(document_.Path());
    OfferRecovery();
  }
  return true;
}

// Counts only for a document without a style of its own: a file read with LF ends is saved with LF
// even when SaveUnix is off.
LineEnds MainWindow::NewDocumentLineEnds() const { return settings.SaveUnix ? LineEnds::Lf : LineEnds::CrLf; }

MainWindow::SaveOutcome MainWindow::WriteDocument(const std::string& path, bool showStatus) {
  if (showStatus)
    SetStatus(document_.SaveLineEnds(NewDocumentLineEnds()) == LineEnds::Lf ? "Saving file in unix format.."
                                                                           : "Saving file in DOS/WIN format..");
  // Another program may have changed, moved or deleted the file since it was read.
  if (path == document_.Path() && !ConfirmOverwriteOnDisk()) return SaveOutcome::Declined;
  saveError_ = 0;
  if (!document_.Save(NewDocumentLineEnds(), path, &saveError_)) return SaveOutcome::Failed;
  dirtyShown_ = false;
  DiscardJournal();
  SetSaveEnabled(false);
  UpdateCaption();
  recentFiles_->Note(document_.Path());
  return SaveOutcome::Saved;
}

bool MainWindow::ConfirmOverwriteOnDisk() {
  std::string name = FileNameOfPath(document_.Path());
  // CheckDisk rather than TakeDiskNews: a change already told, say after No to the reload
  // question, must still be confirmed before it is overwritten.
  switch (document_.CheckDisk()) {
    case DiskChange::None:
      return true;
    case DiskChange::Changed:
      return prompter_.Ask({name + " was changed by another program.\r\nOverwrite it with the text in the editor?",
                            "Save", Buttons::YesNo, Icon::Exclamation, 1}) == Answer::Yes;
    case DiskChange::Gone:
      return prompter_.Ask({name + " was deleted or moved by another program.\r\nSave it again as " +
                                document_.Path() + "?",
                            "Save", Buttons::YesNo, Icon::Exclamation, 0}) == Answer::Yes;
  }
  return true;
}

void MainWindow::CheckDocumentOnDisk() {
  // With a dialog open the question waits for the next return to the editor.
  if (Busy || !firstActivationDone_ || checkingDisk_ || QApplication::activeModalWidget()) return;
  checkingDisk_ = true;
  std::string name = FileNameOfPath(document_.Path());
  switch (document_.TakeDiskNews()) {
    case DiskChange::None:
      break;
    case DiskChange::Changed: {
      bool dirty = document_.Dirty();
      Message question{name + " was changed by another program.\r\n" +
                           (dirty ? "Reload it and lose your changes?" : "Reload it?"),
                       "Tamberly", Buttons::YesNo, Icon::Question, dirty ? 1 : 0};
      if (prompter_.Ask(question) == Answer::Yes) OpenDocument(document_.Path());
      break;
    }
    case DiskChange::Gone:
      prompter_.Ask({name + " was deleted or moved by another program.\r\nIts text stays in the editor; Save writes it again.",
                     "Tamberly", Buttons::Ok, Icon::Exclamation, 0});
      // Leaving now would lose the text: the save question is asked again.
      SetDocumentDirty(true);
      if (!journal_->Active()) journalFromFile_ = false;
      break;
  }
  checkingDisk_ = false;
}

std::string MainWindow::AskSaveName() {
  FileDialogRequest request{"Save As", kFileFilter, 1, settings.corvale, FileNameOfPath(document_.Path()), true, ".htm"};
  std::string name = prompter_.SaveFileName(request);
  if (name.empty()) return {};
  lastDialogFile = name;
  // "page" becomes "page.htm", while "page.txt" stays as typed.
  if (ExtensionOfPath(name).empty()) name += ".htm";
  return name;
}

std::string MainWindow::AskOpenName(const std::string& title) {
  FileDialogRequest request{title, kFileFilter, 1, settings.corvale, "", false, ""};
  std::string name = prompter_.OpenFileName(request);
  if (!name.empty()) lastDialogFile = name;
  return name;
}

bool MainWindow::QuerySaveChanges() {
  if (!document_.Dirty() || document_.TextLength() == 0) return true;
  std::string path = document_.Path();
  if (!document_.Untitled()) {
    Answer answer = prompter_.Ask({"Save Changes to " + FileNameOfPath(path) + "?", "Save Changes?",
                                   Buttons::YesNoCancel, Icon::Question, 0});
    if (answer == Answer::No) return true;
    if (answer == Answer::Cancel) return false;
  } else {
    Answer answer = prompter_.Ask({"This file has not been saved, Save it now?", "Save File?", Buttons::YesNoCancel,
                                   Icon::Question, 0});
    if (answer == Answer::No) return true;
    if (answer == Answer::Cancel) return false;
    path = AskSaveName();
    if (path.empty()) return false;
  }
  // The same writer as Save, so that the file keeps its line ends; no status texts here.
  SaveOutcome outcome = WriteDocument(path, false);
  if (outcome == SaveOutcome::Failed)
    prompter_.Ask({WithCause("An error occured while trying to save.", saveError_, path), "Save", Buttons::Ok, Icon::Critical, 0});
  return outcome == SaveOutcome::Saved;
}

void MainWindow::StartEmptyDocument() {
  DiscardJournal();
  document_.New();
  InstallDocument("", Document::Ends::New);
}

void MainWindow::FileNew() {
  if (!QuerySaveChanges()) return;
  if (settings.AutoTagNew) {
    std::string templatePath = DataFile("autotag.dat");
    if (FileExists(templatePath)) {
      OpenDocument(templatePath);  // which enables Save: the new page can be saved at once
    } else {
      prompter_.Ask({"AutoTag File was not found!\r\nYou can create a new one by clicking options.", "Error",
                     Buttons::Ok, Icon::Critical, 0});
      StartEmptyDocument();
      SetSaveEnabled(false);
    }
  } else {
    StartEmptyDocument();
    SetSaveEnabled(false);
  }
  // Needed for the empty starts, which leave the caption alone; OpenDocument has already set it.
  UpdateCaption();
}

void MainWindow::FileOpen() {
  std::string name = AskOpenName("Open");
  if (name.empty()) return;
  // Asked only once a file is chosen, so a cancelled dialog raises no save question.
  if (document_.Dirty() && !QuerySaveChanges()) return;
  OpenDocument(name);
}

void MainWindow::FileRevert() {
  if (prompter_.Ask({"Reload file and lose all changes?", "Revert", Buttons::YesNo, Icon::None, 0}) != Answer::Yes)
    return;
  // No QuerySaveChanges here, since the question above already covers the loss.
  OpenDocument(document_.Path());
}

void MainWindow::FileInsert() {
  std::string name = AskOpenName("Insert");
  if (name.empty()) return;
  std::string content = ReadTextFile(name);
  // A failed read ends without a message and leaves the selection as it was.
  if (content == kReadError) return;
  rich_->SetSelText(content);
}

bool MainWindow::SaveDocument() { return SaveDocumentAs(document_.Path()); }

bool MainWindow::SaveDocumentAs(const std::string& path) {
  saveError_ = 0;
  SaveOutcome outcome = path.empty() ? SaveOutcome::Failed : WriteDocument(path, true);
  if (outcome == SaveOutcome::Failed) {
    prompter_.Ask({WithCause("An error occured while saving file.", saveError_, path), "Error", Buttons::Ok, Icon::Critical, 0});
    SetStatus("Could not save file..");
  } else if (outcome == SaveOutcome::Declined) {
    SetStatus("File not saved..");
  }
  return outcome == SaveOutcome::Saved;
}

void MainWindow::FileSaveAs() {
  std::string name = AskSaveName();
  if (!name.empty()) SaveDocumentAs(name);
}

void MainWindow::ToolbarSave() {
  // An untitled document has no path to write to, so it goes through the name dialog.
  if (!document_.Untitled()) SaveDocument();
  else FileSaveAs();
}

void MainWindow::FollowMovedPath(const std::string& from, const std::string& to) {
  if (!document_.FollowMove(from, to)) return;
  UpdateCaption();
  // The journal is named after the old path; the next edit starts one under the new name
  // with the whole text.
  if (document_.Dirty()) DiscardJournal(false);
}

// The page is dirty exactly while its text differs from the saved one by the undo history:
// typing a character and undoing it leaves it clean. Colours never count.
void MainWindow::OnTextChanged() {
  bool modified = document_.Dirty();
  if (loadingDocument_ || modified == dirtyShown_) return;
  if (modified) saveEnabledWhenClean_ = toolHold_[0]->button(2)->isEnabled();
  else DiscardJournal();  // undone back to the saved text: nothing to recover
  dirtyShown_ = modified;
  SetSaveEnabled(modified || saveEnabledWhenClean_);
}

void MainWindow::UpdateFileMenu() {
  Action("mnuReColor")->setEnabled(ColorActive());
  // Stays disabled for an untitled document, unlike the toolbar button, which can lead to Save As.
  Action("mnuSave")->setEnabled(!document_.Untitled() && document_.Dirty());
}
