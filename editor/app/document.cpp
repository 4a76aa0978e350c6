// The document held in the editor: opening, saving, the save question, the caption.
#include "editor/app/main_window.h"

#include "editor/app/pane_widgets.h"
#include "platform/rich_edit.h"
#include "shared/app_paths.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

namespace {

constexpr const char* kFileFilter =
    "HTML Files(*.htm*)|*.htm*|Scripts(*.vbs,*.js)|*.vbs;*.js|Text Files(*.txt)|*.txt|All Files(*.*)|*.*";

bool IsTemplate(const std::string& path) { return LowerCase(path).find("autotag.dat") != std::string::npos; }

}  // namespace

void MainWindow::UpdateCaption() {
  setWindowTitle(QString::fromStdString("Tamberly - " + (currentFile_.empty() ? std::string("New File")
                                                                               : FileNameOfPath(currentFile_))));
}

void MainWindow::SetSaveEnabled(bool on) { toolHold_[0]->button(2)->setEnabled(on); }

void MainWindow::InstallDocument(const std::string& text) {
  // The change this raises does not make the document dirty.
  loadingDocument_ = true;
  if (settings.ColorText) rich_->SetTextRtf(colouring_->ColorCodeText(text));
  else rich_->SetText(text);
  colouring_->SetPendingLine(-1);
  loadingDocument_ = false;
}

bool MainWindow::OpenDocument(const std::string& path) {
  if (!FileExists(path)) {
    prompter_.Ask({"File doesn't exist!", "Open", Buttons::Ok, Icon::Critical, 0});
    return false;
  }
  TextEncoding encoding = TextEncoding::Utf8;
  std::string content = ReadTextFile(path, &encoding);
  if (content == kReadError) {
    prompter_.Ask({"An error occured while trying to open this file.\r\nYou can not open files with any binary data.",
                   "Open", Buttons::Ok, Icon::Critical, 0});
    return false;
  }
  encoding_ = encoding;
  if (IsTemplate(path)) {
    currentFile_.clear();
    UpdateCaption();
    InstallDocument(content);
    SetSaveEnabled(true);
  } else {
    currentFile_ = Trim(path);
    UpdateCaption();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rich_->setEnabled(false);
    SetStatus("Formatting... Please wait.");
    InstallDocument(content);
    rich_->setEnabled(true);
    SetSaveEnabled(false);
    QApplication::restoreOverrideCursor();
  }
  documentDirty_ = false;
  return true;
}

bool MainWindow::WriteDocument(const std::string& path, const std::string& text) {
  return WriteTextFile(path, text, encoding_);
}

std::string MainWindow::AskSaveName() {
  FileDialogRequest request{"Save As", kFileFilter, 1, settings.corvale, FileNameOfPath(currentFile_), true, ".htm"};
  std::string name = prompter_.SaveFileName(request);
  if (name.empty()) return {};
  lastDialogFile = name;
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
  std::string text = rich_->Text();
  if (!documentDirty_ || text.empty()) return true;
  if (!currentFile_.empty()) {
    Answer answer = prompter_.Ask({"Save Changes to " + FileNameOfPath(currentFile_) + "?", "Save Changes?",
                                   Buttons::YesNoCancel, Icon::Question, 0});
    if (answer == Answer::No) return true;
    if (answer == Answer::Cancel) return false;
    if (!WriteDocument(currentFile_, text)) {
      prompter_.Ask({"An error occured while trying to save.", "Save", Buttons::Ok, Icon::Critical, 0});
      return false;
    }
  } else {
    Answer answer = prompter_.Ask({"This file has not been saved, Save it now?", "Save File?", Buttons::YesNoCancel,
                                   Icon::Question, 0});
    if (answer == Answer::No) return true;
    if (answer == Answer::Cancel) return false;
    std::string name = AskSaveName();
    if (name.empty()) return false;
    if (!WriteDocument(name, text)) {
      prompter_.Ask({"An error occured while trying to save.", "Save", Buttons::Ok, Icon::Critical, 0});
      return false;
    }
    // The document now lives in the chosen file; keep it titled so that the next save goes there too.
    currentFile_ = name;
    UpdateCaption();
  }
  documentDirty_ = false;
  SetSaveEnabled(false);
  return true;
}

void MainWindow::FileNew() {
  if (!QuerySaveChanges()) return;
  encoding_ = TextEncoding::Utf8;
  if (settings.AutoTagNew) {
    std::string templatePath = DataFile("autotag.dat");
    if (FileExists(templatePath)) {
      OpenDocument(templatePath);  // which enables Save: the new page can be saved at once
    } else {
      prompter_.Ask({"AutoTag File was not found!\r\nYou can create a new one by clicking options.", "Error",
                     Buttons::Ok, Icon::Critical, 0});
      InstallDocument("");
      currentFile_.clear();
      documentDirty_ = false;
      SetSaveEnabled(false);
    }
  } else {
    InstallDocument("");
    currentFile_.clear();
    documentDirty_ = false;
    SetSaveEnabled(false);
  }
  UpdateCaption();
}

void MainWindow::FileOpen() {
  std::string name = AskOpenName("Open");
  if (name.empty()) return;
  if (documentDirty_ && !QuerySaveChanges()) return;
  OpenDocument(name);
}

void MainWindow::FileRevert() {
  if (prompter_.Ask({"Reload file and lose all changes?", "Revert", Buttons::YesNo, Icon::None, 0}) != Answer::Yes)
    return;
  OpenDocument(currentFile_);
}

void MainWindow::FileInsert() {
  std::string name = AskOpenName("Insert");
  if (name.empty()) return;
  std::string content = ReadTextFile(name);
  if (content == kReadError) return;
  rich_->SetSelText(content);
}

bool MainWindow::SaveDocument() {
  std::string text = rich_->Text();
  if (settings.SaveUnix) {
    ReplaceAll(text, "\r\n", "\n");
    SetStatus("Saving file in unix format..");
  } else {
    SetStatus("Saving file in DOS/WIN format..");
  }
  if (!WriteDocument(currentFile_, text)) {
    prompter_.Ask({"An error occured while saving file.", "Error", Buttons::Ok, Icon::Critical, 0});
    SetStatus("Could not save file..");
    return false;
  }
  documentDirty_ = false;
  SetSaveEnabled(false);
  UpdateCaption();
  return true;
}

void MainWindow::FileSaveAs() {
  std::string name = AskSaveName();
  if (name.empty()) return;
  std::string previous = currentFile_;
  currentFile_ = name;
  if (!SaveDocument()) {
    currentFile_ = previous;  // the document still belongs where it came from
    UpdateCaption();
  }
}

void MainWindow::ToolbarSave() {
  if (!currentFile_.empty()) SaveDocument();
  else FileSaveAs();
}

void MainWindow::OnTextChanged() {
  if (loadingDocument_ || documentDirty_) return;
  documentDirty_ = true;
  SetSaveEnabled(true);
}

void MainWindow::UpdateFileMenu() {
  Action("mnuReColor")->setEnabled(ColorActive());
  Action("mnuSave")->setEnabled(!currentFile_.empty() && documentDirty_);
}
