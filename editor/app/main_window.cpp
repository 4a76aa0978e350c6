// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's form, menus and toolbars, and which command group each entry runs.
#include "editor/app/main_window.h"

#include "editor/app/accessible_names.h"
#include "editor/app/builder_commands.h"
#include "editor/app/desktop_keys.h"
#include "editor/app/document_commands.h"
#include "editor/app/document_journal.h"
#include "editor/app/edit_commands.h"
#include "editor/app/editor_events.h"
#include "editor/app/file_drops.h"
#include "editor/app/find_commands.h"
#include "editor/app/handovers.h"
#include "editor/app/file_format_panel.h"
#include "editor/app/help_contents.h"
#include "editor/app/menu_prompt_watch.h"
#include "editor/app/options_dialog.h"
#include "editor/app/pane_widgets.h"
#include "editor/app/recent_files_menu.h"
#include "editor/app/site_commands.h"
#include "editor/app/small_windows.h"
#include "editor/app/tag_help_tips.h"
#include "editor/app/tag_menu.h"
#include "editor/app/view_commands.h"
#include "editor/app/window_frame.h"
#include "editor/colour/editor_colouring.h"
#include "editor/site/file_list.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "editor/view/rich_edit.h"
#include "platform/app_icon.h"
#include "platform/window_helpers.h"
#include "platform/window_placement.h"
#include "shared/app_paths.h"
#include "shared/event_pump.h"
#include "shared/prompter.h"
#include "shared/translation.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWhatsThis>

#include <functional>
#include <map>
#include <utility>

namespace {

// The form the panes are placed in by hand, as the layout rules give them.
class Form : public QWidget {
 public:
  // The callback is kept for the form's whole life, so whatever it captures must live at least as
  // long as the form.
  Form(QWidget* window, std::function<void()> layout) : QWidget(window), layout_(std::move(layout)) {}

 protected:
  // No Qt layout manager looks after the children, so each resize has to place the panes again
  // through the callback.
  void resizeEvent(QResizeEvent*) override {
    if (layout_) layout_();
  }

 private:
  std::function<void()> layout_;
};

// The position of a button is its identity: BuildToolbars pairs these eleven with eleven commands
// by index and also addresses buttons 2, 4, 5 and 7 directly. Adding or moving a button here means
// changing the command array and those numbers as well.
const std::vector<ToolbarFrame::Button>& FileToolbarButtons() {
  static const std::vector<ToolbarFrame::Button> buttons = {
      {ToolbarIcon("document-new", "N"), TR_MARK("Toolbar", "Create a New file")},
      {ToolbarIcon("document-open", "O"), TR_MARK("Toolbar", "Open an existing file.")},
      {ToolbarIcon("document-save", "S"), TR_MARK("Toolbar", "Save the Current file to disk")},
      {ToolbarIcon("web-browser", "W"), TR_MARK("Toolbar", "View page in Browser"), true},
      {ToolbarIcon("edit-cut", "X"), TR_MARK("Toolbar", "Cut Selected Text"), true},
      {ToolbarIcon("edit-copy", "C"), TR_MARK("Toolbar", "Copy Selected text")},
      {ToolbarIcon("edit-paste", "P"), TR_MARK("Toolbar", "Paste text")},
      {ToolbarIcon("edit-delete", "D"), TR_MARK("Toolbar", "Delete Selected Text")},
      {ToolbarIcon("edit-undo", "U"), TR_MARK("Toolbar", "Undo last edit"), true},
      {ToolbarIcon("", "?"), TR_MARK("Toolbar", "Invoke What's This? Help"), true},
      {ToolbarIcon("view-dual", "PV"), TR_MARK("Toolbar", "Toggle Project View")},
  };
  return buttons;
}

// BuildToolbars gives this bar a hint handler and a grip but no click handler; the constructor
// passes the bar to TagMenu.
const std::vector<ToolbarFrame::Button>& TagToolbarButtons() {
  static const std::vector<ToolbarFrame::Button> buttons = {
      {ToolbarIcon("", "<!--"), TR_MARK("Toolbar", "Comment <!--")},
      {ToolbarIcon("", "BR"), TR_MARK("Toolbar", "Line Break <BR>")},
      {ToolbarIcon("", "HR"), TR_MARK("Toolbar", "Horizontal Rule <HR>")},
      {ToolbarIcon("preferences-desktop-font", "F"), TR_MARK("Toolbar", "Font Builder"), true},
      {ToolbarIcon("color-select", "#"), TR_MARK("Toolbar", "Color Code")},
      {ToolbarIcon("insert-image", "IMG"), TR_MARK("Toolbar", "Image Builder")},
      {ToolbarIcon("", "PG"), TR_MARK("Toolbar", "Page Builder")},
      {ToolbarIcon("", "B", true), TR_MARK("Toolbar", "Bold <B>"), true},
      {ToolbarIcon("", "I", false, true), TR_MARK("Toolbar", "Italics <i>")},
      {ToolbarIcon("", "U", false, false, true), TR_MARK("Toolbar", "Underline <U>")},
      {ToolbarIcon("format-justify-center", "C"), TR_MARK("Toolbar", "Center <CENTER>")},
  };
  return buttons;
}

// The folder tree gets the icon title font's name, size, bold and italics; the file list,
// the status bar and the window only its name.
void ApplyPaneFonts(QWidget* tree, std::initializer_list<QWidget*> others) {
  FontSpec face = IconTitleFont();
  // Qt picks a default point size when given one that is not positive, so a missing size becomes
  // -1 instead of an unreadable font.
  QFont treeFont(QString::fromStdString(face.name), face.size > 0 ? face.size : -1);
  treeFont.setBold(face.bold);
  treeFont.setItalic(face.italic);
  tree->setFont(treeFont);
  for (QWidget* w : others) {
    // Starts from the widget's present font so that its size and weight survive and only the
    // family changes.
    QFont f = w->font();
    f.setFamily(QString::fromStdString(face.name));
    w->setFont(f);
  }
}

QRect AvailableArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, callers still get a usable 1024 by 768 rectangle to derive sizes
  // from.
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// Builds the window in dependency order: the form and its widgets, the menus, the command groups
// that refer to them, then the links between the groups, and last the settings and event hooks.
// Pages, saved colours and base folders wait for FirstActivation, which runs once the window is
// up.
MainWindow::MainWindow(Prompter& prompter, std::string commandLine, double startTime, QWidget* splash)
    : prompter_(prompter), commandLine_(std::move(commandLine)), startTime_(startTime), splash_(splash) {
  UseAppIcon(kLarkpadIcon);
  setWindowTitle(QString::fromStdString("Tamberly - " + Tr("Document", "New File")));
  // Default colours serve until FirstActivation calls LoadColorScheme.
  scheme_ = DefaultColorScheme();
  // Creates frame_, site_, rich_ and views_, all of which are dereferenced below.
  BuildForm();
  // Stays busy until FirstActivation ends; file toolbar clicks run no command in the meantime.
  frame_->SetBusy(true);
  // Has to come before the first Action or Menu lookup, which finds entries by name.
  menus_.Build(menuBar());
  // A QActionGroup is exclusive by default, so checking one placement unchecks the other.
  // ApplySettings relies on this and checks just one of the two.
  auto* placement = new QActionGroup(this);
  placement->addAction(Action("mnuVertical"));
  placement->addAction(Action("mnuHorizontal"));

  WindowFrame& host = *frame_;
  // From here each group takes references to objects made earlier, so the order of these lines
  // cannot be changed freely: documents_ needs colouring_ and journal_, and find_ needs
  // documents_.
  colouring_ = std::make_unique<EditorColouring>(document_, *rich_, host);
  journal_ = std::make_unique<DocumentJournal>(host, document_, *rich_);
  // The note is only stored here. FirstActivation shows it after the load time, where the loading
  // messages can no longer replace it.
  journal_->startupNote = [this](const std::string& note) { startup_.note = note; };
  documents_ = std::make_unique<DocumentCommands>(host, settings, document_, *rich_, *colouring_, *journal_);
  edits_ = std::make_unique<EditCommands>(host, settings, document_, *rich_, *colouring_, menus_);
  find_ = std::make_unique<FindCommands>(host, *rich_, *colouring_, scheme_, *documents_, *site_->projectView(), menus_);
  handovers_ = std::make_unique<Handovers>(*this, host, *documents_, *edits_);
  tagHelp_ = std::make_unique<TagHelpTips>(*this, settings, *rich_);
  prompts_ = std::make_unique<MenuPromptWatch>(host, *tagHelp_->tips());
  // Must run before builders_ and tags_ are made. WireMenus disables every entry it has no handler
  // for, so running it later would switch off the entries those groups had enabled.
  WireMenus();
  // The groups of the HTML and Custom menus enable the entries they carry out.
  builders_ = std::make_unique<BuilderCommands>(host, menus_, *rich_, *documents_, *edits_);
  tags_ = std::make_unique<TagMenu>(host, menus_, *rich_, *colouring_, *edits_, *builders_, *views_->panes().toolHold[1]);
  // Runs once all six objects exist, since builders_ is made after site_ and WireMenus.
  site_->Link(*documents_, *edits_, *colouring_, *builders_, *prompts_, *tagHelp_->tips());
  site_->findInSite = [this](const std::string& folder) { find_->OpenFindInSite(folder); };
  // Read when called and not now, because FirstRun gets its value later, in ApplySettings.
  site_->firstRun = [this] { return FirstRun; };
  // Hides the splash but keeps the pointer, so FirstActivation can still close it. Letting events
  // run makes the hiding take effect on the screen before whatever follows.
  site_->closeSplash = [this] {
    if (!splash_) return;
    splash_->hide();
    LetEventsRun();
  };
  views_->minimised = [this] { site_->projectView()->ClearIconCacheOnMinimise(); };
  frame_->SetDeferredFrame([this] { tagHelp_->Hide(); }, [this] { rich_->setFocus(); });

  // File > Recent Files, after Save As; each page opened or saved goes to its front.
  auto* recentFiles = new RecentFilesMenu(*documents_, prompter_, Menu("mnuFile"), Action("mnuSaveAs"));
  documents_->pageUsed = [recentFiles](const std::string& path) { recentFiles->Note(path); };
  documents_->fileShown = [this] { frame_->FileFormat()->Show(document_, documents_->NewDocumentLineEnds()); };
  BuildToolbars();
  NameWindowParts(this);
  // Override cursors form a stack in Qt, so this call needs exactly one matching restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RestoreWindowPlacement(this);
  ApplySettings();
  ApplyPaneFonts(site_->projectView()->tree(), {site_->projectView()->list(), frame_->status(), this});
  // ApplySettings has already set this font, but ApplyPaneFonts has since changed the window's
  // font, and Qt hands a window's font down to its children.
  rich_->SetEditorFont({settings.fontname, settings.fontsize, settings.Bold, settings.Italic});
  QApplication::restoreOverrideCursor();
  // The editor's own filter first: the hooks installed after it see the events before it.
  events_ = new EditorEvents(host, settings, *rich_, *colouring_, *edits_, *builders_, *tagHelp_, *site_, *find_);
  keys_ = new DesktopKeyRouter(*this, host, settings, menus_, *rich_, *site_->projectView());
  drops_ = new FileDrops(*this, host, settings, *rich_, *documents_, *site_->projectView());
}

MainWindow::~MainWindow() {
  // The view follows the document, which goes before the window's children do; what the
  // view reports on its way (the focus it loses) no longer concerns the window.
  delete events_;
  // Takes the panes with it, rich_ included, as they are children of the form. Members such as
  // document_ are destroyed only after this body, so the editor still has its document while it
  // goes. Qt detaches a deleted child from its parent, so the window does not delete the form a
  // second time.
  delete form_;
}

// Creates the widgets as children of form_, which owns them, and collects their pointers in a
// Panes value for ViewCommands. The frame comes first because SiteCommands needs it, and views_
// last because it needs all the panes.
void MainWindow::BuildForm() {
  form_ = new Form(this, [this] {
    // The form can be resized before views_ exists, at the latest made at the end of the pane
    // setup; such early calls are ignored.
    if (views_) views_->LayoutMainWindow();
  });
  setCentralWidget(form_);
  frame_ = std::make_unique<WindowFrame>(*this, form_, prompter_, settings, scheme_);
  site_ = std::make_unique<SiteCommands>(*frame_, settings, form_);
  Panes panes;
  panes.form = form_;
  panes.project = site_->projectView()->tree();
  panes.plist = site_->projectView()->list();
  rich_ = new RichEdit(document_, form_);
  rich_->setObjectName("Rich");
  panes.editor = rich_;
  panes.sizer = new SizerBar(Qt::Vertical, form_);
  panes.sizer2 = new SizerBar(Qt::Horizontal, form_);
  panes.status = frame_->status();
  panes.statusPanel = frame_->Panel(1);
  panes.progBar = frame_->progressBar();
  panes.toolHold[0] = new ToolbarFrame(FileToolbarButtons(), false, form_);
  panes.toolHold[1] = new ToolbarFrame(TagToolbarButtons(), true, form_);
  panes.toolHold[0]->setObjectName("ToolHold0");
  panes.toolHold[1]->setObjectName("ToolHold1");
  frame_->SetFileToolbar(panes.toolHold[0]);
  views_ = std::make_unique<ViewCommands>(*this, settings, menus_, panes);

  // Keeps the bar at least 5 pixels from the left edge and 10 from the right: in a form 1000 wide,
  // positions 5 to 990 are accepted.
  panes.sizer->accepts = [this](int left) { return left >= 5 && left <= form_->width() - 10; };
  panes.sizer->released = [this](int left) { views_->DragSizerTo(left); };
  // Captures panes by value because it is a local of this method; the widgets it points to belong
  // to the form and outlive the call.
  panes.sizer2->accepts = [this, panes](int top) {
    // The pane under the folder tree depends on the placement: the file list when vertical, the
    // editor when horizontal. It is looked up at each call because the setting can change while
    // running.
    const QWidget* below = settings.PVertical ? panes.plist : panes.editor;
    // With the tree at y 60 and the lower pane at y 300 and 400 high, the bar may go from 65 to
    // 690, which leaves a strip of both panes.
    return top >= panes.project->y() + 5 && top <= below->y() + below->height() - 10;
  };
  panes.sizer2->released = [this](int top) { views_->DragSizer2To(top); };

  QRect area = AvailableArea();
  // A starting size only, cut to the screen if that is smaller than 1000 by 700; the constructor
  // restores the saved placement afterwards.
  resize(std::min(1000, area.width()), std::min(700, area.height()));
  setMinimumSize(320, 240);
}

// Each menu entry and the command that carries it out.
void MainWindow::WireMenus() {
  // The handlers keep these references, so the five groups must already exist and must not be
  // replaced later. Handlers for builders_ go through this instead, since builders_ is still null
  // here and is read only when the entry is chosen.
  DocumentCommands& d = *documents_;
  EditCommands& e = *edits_;
  ViewCommands& v = *views_;
  SiteCommands& s = *site_;
  FindCommands& f = *find_;
  const std::map<std::string, std::function<void()>> handlers = {
      {"mnuNew", [&d] { d.FileNew(); }},
      {"mnuOpen", [&d] { d.FileOpen(); }},
      {"mnuRevert", [&d] { d.FileRevert(); }},
      {"mnuInsertFile", [&d] { d.FileInsert(); }},
      {"mnuSave", [&d] { d.ToolbarSave(); }},
      {"mnuSaveAs", [&d] { d.FileSaveAs(); }},
      {"mnuReColor", [this, &e] {
         // Checked again here because the entry's enabled state is refreshed only when the File
         // menu opens, while its shortcut can fire at any time.
         if (colouring_->ColorActive()) e.SyntaxReColor();
       }},
      {"mnuExit", [this] { close(); }},
      {"mnuUndo", [&e] { e.Undo(); }},
      {"mnuRedo", [&e] { e.Redo(); }},
      {"mnuCut", [&e] { e.Cut(); }},
      {"mnuCopy", [&e] { e.Copy(); }},
      {"mnuPaste", [&e] { e.Paste(); }},
      {"mnuDelete", [&e] { e.Delete(); }},
      {"mnuSelectAll", [&e] { e.SelectAll(); }},
      {"mnuWordWrap", [&e] { e.ToggleWordWrap(); }},
      {"mnuTimeDate", [&e] { e.TimeDate(); }},
      {"mnuGotoLine", [&e] { e.GotoLine(); }},
      {"mnuFind", [&f] { f.Find(); }},
      {"mnuReplace", [&f] { f.Replace(); }},
      {"mnuFindNext", [&f] { f.FindNext(); }},
      {"mnuFindInSite", [&f] { f.OpenFindInSite({}); }},
      {"mnuUpperCase", [&e] { e.UpperCase(); }},
      {"mnuLowerCase", [&e] { e.LowerCase(); }},
      {"mnuFileToolbar", [&v] { v.ToggleFileToolbar(); }},
      {"mnuTagToolbar", [&v] { v.ToggleTagToolbar(); }},
      {"mnuStatusBar", [&v] { v.ToggleStatusBar(); }},
      {"mnuProjectView", [&v] { v.ToggleProjectView(); }},
      {"mnuKeepOnTop", [&v] { v.ToggleKeepOnTop(); }},
      {"mnuVertical", [&v] { v.PlaceVertical(); }},
      {"mnuHorizontal", [&v] { v.PlaceHorizontal(); }},
      {"mnuWhatsThis", [] { QWhatsThis::enterWhatsThisMode(); }},
      {"mnuAbout", [this] { ShowDeferredDialog(DeferredDialog::About); }},
      {"mnuOptions", [this] { ShowDeferredDialog(DeferredDialog::Options); }},
      {"mnuPageBuilder", [this] { builders_->OpenPageBuilder(""); }},
      {"mnuImageBuilder", [this] { builders_->ImageBuilder(); }},
      {"mnuFontBuilder", [this] { builders_->FontBuilder(); }},
      {"mnuCustomEditor", [this] { builders_->CustomTagEditor(); }},
      {"mnuNewBaseFolder", [&s] { s.projectView()->OpenAddBaseFolder(); }},
      {"mnuBrowser", [&s] { s.OpenInBrowser(); }},
      {"mnuClearIconCache", [&s] { s.projectView()->ClearIconCacheCommand(); }},
      {"mnuContents", [this] { ShowHelpContents(prompter_, ManualIndexPath()); }},
      {"mnuReadMe", [&s] { s.ShowReadMe(); }},
      {"mnuHomePage", [&s] { s.OpenHomePage(); }},
      {"mnuWeb1", [&s] { s.OpenWebLink(0); }},
      {"mnuWeb2", [&s] { s.OpenWebLink(1); }},
      {"mnuWeb3", [&s] { s.OpenWebLink(2); }},
      {"mnuWeb4", [&s] { s.OpenWebLink(3); }},
      {"mnuWeb5", [&s] { s.OpenWebLink(4); }},
      {"mnuWeb6", [&s] { s.OpenWebLink(5); }},
  };
  // Walks the entries that exist, not the handlers, so a handler whose name matches no entry is
  // silently unused.
  for (const auto& [name, action] : menus_.Actions()) {
    auto handler = handlers.find(name);
    if (handler == handlers.end()) {
      action->setEnabled(false);  // its command arrives with the subsystem that owns it
      continue;
    }
    // Copies the function into the connection because the map is a local and is gone when the
    // entry is triggered. With this as context, Qt drops the connection when the window is
    // destroyed.
    connect(action, &QAction::triggered, this, [fn = handler->second] { fn(); });
  }
  // Opening the File and Edit menus updates their entries.
  connect(Menu("mnuFile"), &QMenu::aboutToShow, this, [this] {
    Action("mnuReColor")->setEnabled(colouring_->ColorActive());
    Action("mnuSave")->setEnabled(documents_->CanSave());
  });
  connect(Menu("mnuEdit"), &QMenu::aboutToShow, this, [this] { edits_->UpdateEditMenu(find_->Search().CanFindAgain()); });
}

void MainWindow::BuildToolbars() {
  // The callbacks below keep this pointer to the array inside views_, so the Panes object there
  // must stay in place as long as the toolbars can call them.
  ToolbarFrame* const* toolHold = views_->panes().toolHold;
  for (int i = 0; i < 2; ++i) toolHold[i]->hovered = [this](const QString& hint) { frame_->ShowHint(hint); };
  DocumentCommands& d = *documents_;
  EditCommands& e = *edits_;
  // Same order and count as FileToolbarButtons: index 0 is New and index 10 toggles the project
  // view.
  const std::function<void()> fileCommands[11] = {
      [&d] { d.FileNew(); },   [&d] { d.FileOpen(); }, [&d] { d.ToolbarSave(); }, [this] { site_->OpenInBrowser(); },
      [&e] { e.Cut(); },       [&e] { e.Copy(); },     [&e] { e.Paste(); },       [&e] { e.Delete(); },
      [&e] { e.Undo(); },      [] { QWhatsThis::enterWhatsThisMode(); },           [this] { views_->ToggleProjectView(true); },
  };
  // Copies the command array, which is a local, into the callback.
  toolHold[0]->clicked = [this, fileCommands](int i) {
    // Comes before the busy test, so the line is recoloured even when the click then runs no
    // command.
    colouring_->RecolorLine();
    if (frame_->Busy() || !fileCommands[i]) return;
    fileCommands[i]();
  };
  // Button 2 is Save.
  toolHold[0]->button(2)->setEnabled(false);
  // Cut, Copy and Delete, the buttons that act on a selection, start out disabled; Paste and Undo
  // do not.
  for (int i : {4, 5, 7}) toolHold[0]->button(i)->setEnabled(false);

  ToolbarGrip* grip = toolHold[1]->grip();
  // The tag toolbar can be dragged only while the file toolbar is visible.
  grip->canMove = [toolHold] { return toolHold[0]->isVisible(); };
  grip->moved = [this, toolHold](int left) {
    // Both limits are exclusive: in a form 1000 wide, positions 6 to 989 are followed, and beyond
    // them the bar stays where it last was.
    if (left <= 5 || left >= form_->width() - 10) return;
    toolHold[1]->move(left, toolHold[1]->y());
  };
  // The position is remembered once the drag ends, not at every step of it.
  grip->released = [this, toolHold] { settings.t2pos = toolHold[1]->x(); };
  // Both toolbars are siblings in the form, so raising this one keeps it on top wherever they
  // overlap.
  toolHold[1]->raise();
}

// Fills in the defaults that depend on the screen, loads the settings over them, then brings the
// widgets and menu marks into line. Each pair of setVisible and setChecked takes the same setting,
// so that the mark and the widget cannot disagree.
void MainWindow::ApplySettings() {
  SettingsDefaults defaults;
  int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 1024;
  const Panes& panes = views_->panes();
  int fileToolbarWidth = panes.toolHold[0]->sizeHint().width();
  // Puts the tag toolbar 4 pixels after the file toolbar, but no further than mid-screen: a bar
  // 300 wide gives 304 on a 1920 screen, and 250 on one 500 wide.
  defaults.t2pos = std::min(fileToolbarWidth + 4, screenWidth / 2);
  // A first run's project view: a quarter of the screen's width for the folders and a
  // third of its height, so that a site's folders and files show without dragging a sizer.
  QRect area = AvailableArea();
  // An area 1024 wide gives 256, while 1920 would give 480 and is held to 360.
  defaults.pWidth = std::clamp(area.width() / 4, 200, 360);
  defaults.pHeight = std::clamp(area.height() / 3, 160, 400);
  defaults.corvale = qEnvironmentVariable("HOME").toStdString();
  // The defaults must be complete before this call; the result is what site_->firstRun reports.
  FirstRun = LoadSettings(settings, defaults, DataFile("autotag.dat"));

  rich_->SetEditorFont({settings.fontname, settings.fontsize, settings.Bold, settings.Italic});
  panes.toolHold[0]->setVisible(settings.tVisible);
  Action("mnuFileToolbar")->setChecked(settings.tVisible);
  panes.status->setVisible(settings.sVisible);
  frame_->FileFormat()->Show(document_, documents_->NewDocumentLineEnds());
  Action("mnuStatusBar")->setChecked(settings.sVisible);
  for (QWidget* w : {static_cast<QWidget*>(panes.project), panes.plist, static_cast<QWidget*>(panes.sizer),
                     static_cast<QWidget*>(panes.sizer2)})
    w->setVisible(settings.pVisible);
  Action("mnuProjectView")->setChecked(settings.pVisible);
  // A negative stored size is raised to 0. Only the size is set here; the layout decides the
  // position.
  panes.project->resize(std::max(settings.pWidth, 0), std::max(settings.pHeight, 0));
  panes.toolHold[1]->setVisible(settings.t2Visible);
  panes.toolHold[1]->move(settings.t2pos, panes.toolHold[1]->y());
  Action("mnuTagToolbar")->setChecked(settings.t2Visible);
  site_->projectView()->SetViewStyle(settings.ViewStyle - 1);
  // The stored flag is cleared first because the command toggles: starting from false, it ends at
  // true with the editor wrapped. Calling it with the flag still true would turn wrapping off.
  if (settings.WordWrap) {
    settings.WordWrap = false;
    edits_->ToggleWordWrap();
  }
  Action(settings.PVertical ? "mnuVertical" : "mnuHorizontal")->setChecked(true);
  colouring_->SetColorActive(settings.ColorText);
}

// Maps each kind of dialog to the command that opens it. Options and About have no command group
// of their own, so they are deferred through the frame right here, and the menu entries use this
// same path.
void MainWindow::ShowDeferredDialog(DeferredDialog dialog) {
  switch (dialog) {
    case DeferredDialog::GotoLine: edits_->GotoLine(); break;
    case DeferredDialog::Find: find_->Find(); break;
    case DeferredDialog::Replace: find_->Replace(); break;
    case DeferredDialog::PageBuilder: builders_->OpenPageBuilder(""); break;
    case DeferredDialog::ImageBuilder: builders_->ImageBuilder(); break;
    case DeferredDialog::FontBuilder: builders_->FontBuilder(); break;
    case DeferredDialog::CustomTagEditor: builders_->CustomTagEditor(); break;
    case DeferredDialog::AddBaseFolder: site_->AddBaseFolder(); break;
    case DeferredDialog::BaseFolderProperties: site_->BaseFolderProperties(); break;
    case DeferredDialog::About:
      frame_->Defer([this] {
        // A local object is enough: exec returns only after the dialog has closed.
        AboutBox about(prompter_, this);
        about.exec();
      });
      break;
    case DeferredDialog::Options:
      frame_->Defer([this] {
        OptionsDialog options(*this);
        options.exec();
      });
      break;
    case DeferredDialog::None: break;
  }
}

void MainWindow::ToggleWordWrap() { edits_->ToggleWordWrap(); }

// keys_ is made near the end of the constructor, so this must not be called before then.
void MainWindow::ApplyShortcuts() { keys_->ApplyShortcuts(); }
