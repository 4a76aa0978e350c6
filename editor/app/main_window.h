// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/command_line.h"
#include "editor/document/document.h"
#include "editor/app/handover_queue.h"
#include "editor/app/layout.h"
#include "editor/app/settings.h"
#include "editor/colour/editor_colouring.h"
#include "editor/find/find_dialogs.h"
#include "editor/tags/tag_commands.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EventHook;
class FileFormatPanel;
class JournalWriter;
class ProjectView;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTimer;
class QTreeWidget;
class SiteLink;
class Prompter;
class RecentFilesMenu;
class RichEdit;
class SizerBar;
class TipWindow;
class ToolbarFrame;

// Dialogs opened after the menu that asked for them has closed.
enum class DeferredDialog { None, Options, About, GotoLine, AddBaseFolder, Find, Replace,
                            PageBuilder, ImageBuilder, FontBuilder, CustomTagEditor, BaseFolderProperties };

// The editor's one main window: the two toolbars, the project view, the editor `Rich` and
// the status bar, the menus, and the document held in the editor.
class MainWindow : public QMainWindow, public FindHost, public ColouringHost {
  Q_OBJECT
 public:
  // `commandLine` is the file the program was started with (empty for none).
  MainWindow(Prompter& prompter, std::string commandLine, double startTime, QWidget* splash = nullptr);
  ~MainWindow() override;

  // Document.
  bool OpenDocument(const std::string& path);
  bool QuerySaveChanges();
  bool SaveDocument();
  void FileNew();
  void FileOpen();
  void FileRevert();
  void FileInsert();
  void FileSaveAs();
  void ToolbarSave();
  // SaveDocument into `path`, which the document then belongs to; the old name stays when
  // saving fails.
  bool SaveDocumentAs(const std::string& path);
  const std::string& CurrentFile() const { return document_.Path(); }
  bool DocumentDirty() const { return document_.Dirty(); }
  const Document& document() const { return document_; }
  // Asks about what another program did to the document's file since the last look (on
  // coming back to the editor).
  void CheckDocumentOnDisk();
  // The project view moved or renamed a file or folder: the document follows it.
  void FollowMovedPath(const std::string& from, const std::string& to);

  // Editing.
  void EditUndo();
  void EditCut();
  void EditCopy();
  void EditPaste();
  void EditDelete();
  void EditSelectAll();
  void EditUpperCase();
  void EditLowerCase();
  void EditTimeDate();
  void ToggleWordWrap();
  void SyntaxReColor();
  // Selects the whole of the 1-based line (the Goto Line dialog's OK).
  void GotoLineNumber(int line);
  // Puts the caret at a line and column of the document (the last line or the end of the
  // line when they are shorter) and shows it; nothing for no place.
  void GoToPlace(TextPlace place);
  // Inserts text through the one insertion routine, coloured or pending as it should be.
  void InsertText(const std::string& text);
  // Tab and Shift+Tab on a selection of several lines.
  void IndentLines();
  void OutdentLines();

  // View.
  void ToggleFileToolbar();
  void ToggleTagToolbar();
  void ToggleStatusBar();
  void ToggleProjectView();
  void ToggleKeepOnTop();
  void PlaceVertical();
  void PlaceHorizontal();
  void LayoutMainWindow();
  // Moves the folder tree's sizer bars as a finished drag does (pixels in the form).
  void DragSizerTo(int left);
  void DragSizer2To(int top);
  void DragTagToolbarTo(int left);

  // Colouring.
  bool ColorActive() const { return colouring_->ColorActive(); }
  void SetColorActive(bool on) { colouring_->SetColorActive(on); }
  EditorColouring& Colouring() { return *colouring_; }
  ColorCodeOptions ColourSettings() const override;
  void SetColourSettings(const ColorCodeOptions& options) override;
  ColorScheme& Scheme() override { return scheme_; }
  void SetDocumentDirty(bool dirty);
  void ShowStatus(const std::string& text) override;
  void ShowProgressBar(int value, bool visible) override;

  // Find and replace.
  RichEdit& Editor() override { return *rich_; }
  Prompter& Prompts() override { return prompter_; }
  SearchState& Search() override { return search_; }
  void ShowPlain() override;
  void ShowColoured() override;
  void EditFindNext();
  // The Find in Site window, looking in `folder` (empty: the site of the page being edited).
  void OpenFindInSite(const std::string& folder);

  // A second copy's request on the single-instance channel, answered at once (one of the
  // kHandover answers): the window comes to the front and a file waits in the queue, which
  // is worked off from the event loop.
  std::string ReceiveHandover(const HandoverRequest& request);
  // Carries out one hand-over now: "activate" or a path, after the save question when the
  // document has changes. False when the user cancelled.
  bool HandleExecute(const std::string& command, TextPlace place = {});
  // Shown in the status bar once start-up is done (files named but not opened).
  void SetStartupNote(const std::string& note) { startupNote_ = note; }
  // Where the caret goes in the command line's file once start-up has opened it.
  void SetStartupPlace(TextPlace place) { startupPlace_ = place; }
  // The first document is a new one holding `text` (standard input's) instead of a file.
  void SetStartupText(std::string text) { startupText_ = std::move(text); }

  // Keys: the menu entries take the desktop's shortcuts or their own, as the setting says.
  void ApplyShortcuts();
  // F6 and Shift+F6: the focus to the next (previous) shown pane of the editor, the folder
  // tree and the file list.
  void CycleFocus(bool forward);

  // Modal dialogs after the menu has closed.
  void ShowDeferredDialog(DeferredDialog dialog);
  // Runs a deferred dialog now (the timer's tick).
  void RunDeferredDialog();

  // Builders and custom tags.
  // The Page Builder with its file already given ("Page Builder Here"); empty for none.
  void OpenPageBuilder(const std::string& target);
  // The Custom menu made again from the custom tags.
  void BuildCustomMenu();
  // The Custom menu's entries after the first, when BuildCustomMenu left them for later.
  void AddCustomEntries();
  // The custom tag at `index` around the selection (its menu entry).
  void RunCustomTag(int index);

  // Tag help.
  // True when the last "<" before the caret comes after the last ">" before it.
  bool CaretInTag() const;
  // From the last "<" before the caret through the first ">" at or after it (through the
  // character before the caret when none follows); empty when the caret is not in a tag.
  std::string TagAtCaret() const;
  // Shows the help for a text starting with "<"; false (and nothing changed) when none.
  bool LookupTagHelp(const std::string& text);
  void ShowTagHelp(const std::string& help);
  // The tip timer's tick after a typed character, and the mouse's selection of a tag.
  void TagHelpTick();
  void SelectionTagHelp();

  // What the user sees.
  QString StatusText(int panel) const;
  void SetStatus(const QString& text);
  RichEdit* rich() const { return rich_; }
  QAction* Action(const std::string& name) const;
  QMenu* Menu(const std::string& name) const;
  QWidget* ToolButton(int toolbar, int index) const;
  QTreeWidget* project() const { return project_; }
  QWidget* plist() const { return plist_; }
  QWidget* Sizer() const;
  QWidget* Sizer2() const;
  QWidget* ToolHold(int index) const;
  QStatusBar* status() const { return status_; }
  FileFormatPanel* fileFormat() const { return fileFormat_; }
  RecentFilesMenu* recentFiles() const { return recentFiles_; }
  QMenu* EditorContextMenu() const { return contextMenu_; }
  TipWindow* tips() const { return tips_; }

  Settings settings;
  bool FirstRun = false;
  bool Busy = false;
  // The last file chosen in one of the file dialogs this run.
  std::string lastDialogFile;

  // The panes' places as the layout last left them.
  Box PaneBox(const QWidget* pane) const;
  // Runs the first activation at once (normally the first time the window is activated).
  void FirstActivation();
  bool FirstActivationDone() const { return firstActivationDone_; }
  // True while a close asks its questions (the publisher, unsaved changes).
  bool Closing() const { return closing_; }

  // The project view (site_wiring.cpp).
  ProjectView* projectView() const { return projectView_; }
  void OpenInBrowser();
  void ShowReadMe();
  void OpenWebLink(int index);
  void OpenHomePage();

 signals:
  void Unloaded();
  // A builder wrote a new file (the project view shows it).
  void FileCreated(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void BuildMenus();
  void WireMenus();
  void BuildToolbars();
  void BuildEditorContextMenu();
  void ApplySettings();
  void ApplyPaneFonts();
  void UpdateFileMenu();
  void UpdateEditMenu();
  void UpdateCaption();
  void SetSaveEnabled(bool on);
  void OnTextChanged();
  void OnSelChange();
  void UpdateFormatPanel();
  void ReplaceSelection(const std::string& text);
  void InstallDocument(const std::string& text, Document::Ends ends);
  void Unload();
  enum class SaveOutcome { Saved, Declined, Failed };
  SaveOutcome WriteDocument(const std::string& path, bool showStatus);
  bool ConfirmOverwriteOnDisk();
  LineEnds NewDocumentLineEnds() const;
  void StartEmptyDocument();
  void WireDocument();
  // Crash recovery of unsaved work (document_recovery.cpp): the journal of the document's
  // edits, and what a crash left to offer back when a page opens or the editor starts.
  void WireRecovery();
  void JournalEdit(size_t at, size_t removed, std::string_view inserted);
  void ScheduleJournalFlush();
  void FlushJournal();
  void DiscardJournal(bool nextFromFile = true);
  void OfferRecovery();
  void OfferUntitledRecovery();
  void OfferRescueCopy(const std::string& path);
  bool RecoverText(const std::string& journal, const std::string& name, const std::string& now, const std::string& text,
                   const std::function<void()>& beforeRecovering);
  std::string AskSaveName();
  std::string AskOpenName(const std::string& title);
  LayoutInput CurrentLayoutInput() const;
  void ApplyLayout(const LayoutResult& result);
  void RecolorPendingLine();
  TagTarget MakeTagTarget();
  void WireTagCommands();
  void RunTagButton(int index);
  void BuildColorsMenu();
  void InsertPickedColor();
  void StartMenuPrompts();
  void ShowMenuPrompt(QAction* action);
  void WatchMenuPrompts(QMenu* menu, bool onlyWhileOpen = false);
  void PlainCaretLine(bool holdView);
  bool CaretInComment() const;
  void AutoIndent();
  bool EditorKeyDown(QKeyEvent* event);
  bool EditorCharacter(QKeyEvent* event);
  void EditorKeyUp(QKeyEvent* event);
  void EditorFocusLost();
  void ShowStatusHint(const QString& hint);
  void WireBuilders();
  void RunBuilderDialog(DeferredDialog dialog);
  bool CustomTagKey(QKeyEvent* event);
  void BuildProjectView();
  void RunSiteDialog(DeferredDialog dialog);
  void ClearIconCacheOnMinimise();
  void WireDesktopKeys();
  void WireFileDrops();
  void OpenDroppedFiles(const std::vector<std::string>& paths);
  void MaximiseWithoutWindowManager();
  bool WithoutWindowManager() const;
  void ScheduleHandovers();
  void RunHandovers();
  void ResumeHandoversAfter(QWidget* modal);
  // The window, and any dialog open on it above it, to the front with the keyboard.
  void BringToFront();
  void FirstExposure(QObject* watched, QEvent* event);
  // A drag from the file list over the editor or dropped on it; false for other drags.
  bool SiteDragEvent(QEvent* event);
  friend class SiteLink;

  Prompter& prompter_;
  std::string commandLine_;
  std::string startupNote_;
  TextPlace startupPlace_;
  std::optional<std::string> startupText_;
  double startTime_;
  QPointer<QWidget> splash_;

  Document document_;
  std::unique_ptr<JournalWriter> journal_;
  std::unique_ptr<DocumentListener> journalListener_;
  QTimer* journalTimer_ = nullptr;
  int64_t journalPendingSince_ = -1;  // when the first edit not yet on the disk came (ms)
  bool journalFromFile_ = true;       // the next journal's edits start from the file's text
  int saveError_ = 0;  // why the last save failed (an errno value)
  bool checkingDisk_ = false;
  bool firstActivationDone_ = false;
  bool loadingDocument_ = false;
  bool dirtyShown_ = false;  // the document's flag as the Save button last followed it
  // The toolbar Save button as it was before the first change since the page was clean (a
  // page new from the template is clean with Save enabled); putting the flag back restores it.
  bool saveEnabledWhenClean_ = false;
  bool unloaded_ = false;
  bool closing_ = false;
  DeferredDialog deferred_ = DeferredDialog::None;
  HandoverQueue handovers_;
  bool handoverScheduled_ = false;
  bool runningHandover_ = false;
  QPointer<QWidget> modalWatched_;  // the dialog the queue waits for
  EventHook* modalHook_ = nullptr;

  QWidget* form_ = nullptr;
  RichEdit* rich_ = nullptr;
  QTreeWidget* project_ = nullptr;
  QWidget* plist_ = nullptr;
  ProjectView* projectView_ = nullptr;
  SiteLink* siteLink_ = nullptr;  // what the project view needs of the window; a child of it
  SizerBar* sizer_ = nullptr;
  SizerBar* sizer2_ = nullptr;
  ToolbarFrame* toolHold_[2] = {nullptr, nullptr};
  QStatusBar* status_ = nullptr;
  QLabel* panels_[3] = {nullptr, nullptr, nullptr};
  FileFormatPanel* fileFormat_ = nullptr;  // the encoding and line ends, at the right end
  RecentFilesMenu* recentFiles_ = nullptr;  // File > Recent Files
  QProgressBar* progBar_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  TipWindow* tips_ = nullptr;
  QTimer* deferTimer_ = nullptr;   // Timer1
  QTimer* caretTimer_ = nullptr;   // Timer2
  QTimer* formatTimer_ = nullptr;  // the format panel follows the caret once typing pauses
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  bool openTags_[4] = {false, false, false, false};
  SearchState search_;
  ColorScheme scheme_;
  std::unique_ptr<EditorColouring> colouring_;
  std::string pageBuilderTarget_;
  std::vector<QAction*> customEntries_;  // the Custom menu's entries after the first
  bool customEntriesPending_ = false;
  bool projectMenuOpen_ = false;  // a context menu of the project view is open  // the line shown plain while it is edited, -1 for none
};
