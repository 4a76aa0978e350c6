// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/command_line.h"
#include "editor/app/handover_queue.h"
#include "editor/app/menu_entries.h"
#include "editor/app/settings.h"
#include "editor/app/window_host.h"
#include "editor/colour/color_scheme.h"
#include "editor/document/document.h"
#include "shared/prompter.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

class BuilderCommands;
class DesktopKeyRouter;
class DocumentCommands;
class DocumentJournal;
class EditCommands;
class EditorColouring;
class EditorEvents;
class FileDrops;
class FindCommands;
class Handovers;
class MenuPromptWatch;
class Prompter;
class QAction;
class QMenu;
class RichEdit;
class SiteCommands;
class TagHelpTips;
class TagMenu;
class ViewCommands;
class WindowFrame;

// What the start-up hands the window before its first activation: a note to show once it is
// done (files named but not opened), where the caret goes in the command line's file, and
// the text of a first document read from standard input instead of a file.
struct StartupRequest {
  std::string note;
  TextPlace place;
  std::optional<std::string> text;
};

// The editor's one main window. It builds the form (the two toolbars, the project view, the
// editor `Rich` over the document, the status bar) and the menus, and routes each menu entry
// and button to the command group that carries it out; each group sees only the narrow
// WindowHost of the window's frame and the document and view it works on.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `commandLine` is the file the program was started with (empty for none).
  MainWindow(Prompter& prompter, std::string commandLine, double startTime, QWidget* splash = nullptr);
  ~MainWindow() override;

  void SetStartup(StartupRequest startup) { startup_ = std::move(startup); }
  // Runs the first activation at once (normally the first time the window is shown).
  void FirstActivation();
  // Opens a deferred dialog by its name (the menu entries' and the project view's).
  void ShowDeferredDialog(DeferredDialog dialog);

  // The command groups.
  DocumentCommands& Documents() const { return *documents_; }
  EditCommands& Edits() const { return *edits_; }
  ViewCommands& Views() const { return *views_; }
  TagMenu& Tags() const { return *tags_; }
  BuilderCommands& Builders() const { return *builders_; }
  SiteCommands& Site() const { return *site_; }
  FindCommands& Find() const { return *find_; }
  Handovers& Handover() const { return *handovers_; }
  TagHelpTips& TagHelp() const { return *tagHelp_; }
  WindowFrame& Frame() const { return *frame_; }
  EditorColouring& Colouring() const { return *colouring_; }

  // The document and its view.
  const Document& document() const { return document_; }
  RichEdit* rich() const { return rich_; }
  QAction* Action(const std::string& name) const { return menus_.Action(name); }
  QMenu* Menu(const std::string& name) const { return menus_.Menu(name); }

  // What the Configuration dialog reaches.
  Prompter& Prompts() { return prompter_; }
  ColorScheme& Scheme() { return scheme_; }
  void ToggleWordWrap();
  void ApplyShortcuts();

  Settings settings;
  bool FirstRun = false;

 signals:
  // The window has saved what it keeps and is going.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void WireMenus();
  void BuildToolbars();
  void ApplySettings();
  void Unload();

  TimedPrompter prompter_;  // the caller's, timed: the start-up leaves out the time questions waited
  std::string commandLine_;
  StartupRequest startup_;
  double startTime_;
  QPointer<QWidget> splash_;

  Document document_;
  ColorScheme scheme_;
  MenuEntries menus_;
  QWidget* form_ = nullptr;
  RichEdit* rich_ = nullptr;
  std::unique_ptr<WindowFrame> frame_;
  std::unique_ptr<EditorColouring> colouring_;
  std::unique_ptr<DocumentJournal> journal_;
  std::unique_ptr<DocumentCommands> documents_;
  std::unique_ptr<EditCommands> edits_;
  std::unique_ptr<ViewCommands> views_;
  std::unique_ptr<BuilderCommands> builders_;
  std::unique_ptr<TagMenu> tags_;
  std::unique_ptr<MenuPromptWatch> prompts_;
  std::unique_ptr<TagHelpTips> tagHelp_;
  std::unique_ptr<SiteCommands> site_;
  std::unique_ptr<FindCommands> find_;
  std::unique_ptr<Handovers> handovers_;
  EditorEvents* events_ = nullptr;  // a child of the view
  DesktopKeyRouter* keys_ = nullptr;  // children of the window
  FileDrops* drops_ = nullptr;
};
