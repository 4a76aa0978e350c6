// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/document.h"

#include <QObject>

#include <functional>
#include <string>

class DocumentJournal;
class EditorColouring;
class RichEdit;
struct Settings;
class WindowHost;

// The File menu's document commands and the document's life in the window: opening a page
// into the view, the save question, saving, the caption and the Save button, and what
// another program did to the page's file meanwhile.
class DocumentCommands : public QObject, private DocumentListener {
 public:
  DocumentCommands(WindowHost& host, Settings& settings, Document& document, RichEdit& view, EditorColouring& colouring,
                   DocumentJournal& journal);
  ~DocumentCommands() override;

  // Loads a file into the editor; reports its own failures.
  bool OpenDocument(const std::string& path);
  // Proceed (true) or cancel (false); may save the document.
  bool QuerySaveChanges();
  bool SaveDocument();
  // SaveDocument into `path`, which the document then belongs to; the old name stays when
  // saving fails.
  bool SaveDocumentAs(const std::string& path);
  void FileNew();
  void FileOpen();
  void FileRevert();
  void FileInsert();
  void FileSaveAs();
  // File toolbar button 2: Save with a name, Save As without.
  void ToolbarSave();

  // The first document of a start without a page: a new one holding `text` (standard
  // input's), untitled and not saved yet; or the template, clean.
  void StartWithText(const std::string& text);
  void StartFromTemplate();
  // A new untitled, empty document (the journal of the one before goes).
  void StartEmpty();

  // Asks about what another program did to the document's file since the last look (on
  // coming back to the editor).
  void CheckDocumentOnDisk();
  // The project view moved or renamed a file or folder: the document follows it.
  void FollowMovedPath(const std::string& from, const std::string& to);

  const Document& document() const { return document_; }
  const std::string& CurrentFile() const { return document_.Path(); }
  bool DocumentDirty() const { return document_.Dirty(); }
  // The flag set by a command, not by an edit: the Save button follows.
  void SetDocumentDirty(bool dirty);
  // "&Save" of the File menu: a titled document with changes.
  bool CanSave() const { return !document_.Untitled() && document_.Dirty(); }
  // The last file chosen in one of the file dialogs this run.
  const std::string& LastDialogFile() const { return lastDialogFile_; }
  // A new page's line ends, as the option says.
  LineEnds NewDocumentLineEnds() const;

  // Told after every open, save and new page (the status bar's file format follows them),
  // and with the path of every page opened or saved (the recent files follow those).
  std::function<void()> fileShown;
  std::function<void(const std::string&)> pageUsed;

 private:
  enum class SaveOutcome { Saved, Declined, Failed };
  void DirtyChanged(bool dirty) override;
  void UpdateCaption();
  void InstallDocument(const std::string& text, Document::Ends ends);
  SaveOutcome WriteDocument(const std::string& path, bool showStatus);
  bool ConfirmOverwriteOnDisk();
  std::string AskSaveName();
  std::string AskOpenName(const std::string& title);
  std::string DialogFolder() const;

  WindowHost& host_;
  Settings& settings_;
  Document& document_;
  RichEdit& view_;
  EditorColouring& colouring_;
  DocumentJournal& journal_;
  std::string lastDialogFile_;
  int saveError_ = 0;  // why the last save failed (an errno value)
  bool checkingDisk_ = false;
  bool loading_ = false;
  // The toolbar Save button as it was before the first change since the page was clean (a
  // page new from the template is clean with Save enabled); putting the flag back restores it.
  bool saveEnabledWhenClean_ = false;
};
