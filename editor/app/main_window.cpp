// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/main_window.h"

#include "editor/recovery/journal_writer.h"

#include "editor/app/accessible_names.h"
#include "editor/app/help_contents.h"
#include "editor/app/main_menu.h"
#include "editor/app/pane_widgets.h"
#include "editor/app/small_windows.h"
#include "platform/source_caption.h"
#include "editor/site/project_view.h"
#include "platform/app_icon.h"
#include "editor/view/rich_edit.h"
#include "platform/window_helpers.h"
#include "platform/window_placement.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "shared/translation.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QToolButton>
#include <QWhatsThis>

#include <utility>

namespace {

// The form the panes are placed in by hand, as the layout rules give them.
class Form : public QWidget {
 public:
  explicit Form(MainWindow* window) : QWidget(window), window_(window) {}

 protected:
  void resizeEvent(QResizeEvent*) override { window_->LayoutMainWindow(); }

 private:
  MainWindow* window_;
};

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

}  // namespace

MainWindow::MainWindow(Prompter& prompter, std::string commandLine, double startTime, QWidget* splash)
    : prompter_(prompter), commandLine_(std::move(commandLine)), startTime_(startTime), splash_(splash) {
  Busy = true;
  UseAppIcon(kLarkpadIcon);
  setWindowTitle(QString::fromStdString("Tamberly - " + Tr("Document", "New File")));
  BuildForm();
  BuildMenus();
  WireMenus();
  BuildToolbars();
  NameWindowParts(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RestoreWindowPlacement(this);
  ApplySettings();
  ApplyPaneFonts();
  QApplication::restoreOverrideCursor();
  tips_ = new TipWindow(this);
  WireBuilders();
  WireDesktopKeys();
  WireFileDrops();
  WireDocument();
  WireRecovery();
}

MainWindow::~MainWindow() {
  // The view follows the document, which goes before the window's children do; what the
  // view reports on its way (the focus it loses) no longer concerns the window.
  rich_->removeEventFilter(this);
  rich_->viewport()->removeEventFilter(this);
  // No longer the page's while it goes: events its children send on their way (a cursor
  // change as the mouse leaves them) reach the window's filter, which must not look into it.
  delete std::exchange(rich_, nullptr);
}

void MainWindow::BuildForm() {
  form_ = new Form(this);
  setCentralWidget(form_);
  BuildProjectView();
  rich_ = new RichEdit(document_, form_);
  rich_->setObjectName("Rich");
  rich_->installEventFilter(this);
  rich_->viewport()->installEventFilter(this);
  connect(rich_, &RichEdit::Changed, this, &MainWindow::OnTextChanged);
  connect(rich_, &RichEdit::SelChange, this, &MainWindow::OnSelChange);
  colouring_ = std::make_unique<EditorColouring>(document_, *rich_, *this);
  scheme_ = DefaultColorScheme();

  sizer_ = new SizerBar(Qt::Vertical, form_);
  sizer2_ = new SizerBar(Qt::Horizontal, form_);
  sizer_->accepts = [this](int left) { return left >= 5 && left <= form_->width() - 10; };
  sizer_->released = [this](int left) { DragSizerTo(left); };
  sizer2_->accepts = [this](int top) {
    const QWidget* below = settings.PVertical ? static_cast<QWidget*>(plist_) : static_cast<QWidget*>(rich_);
    return top >= project_->y() + 5 && top <= below->y() + below->height() - 10;
  };
  sizer2_->released = [this](int top) { DragSizer2To(top); };

  status_ = new QStatusBar(form_);
  status_->setSizeGripEnabled(false);
  const char* texts[3] = {"Tamberly", " Line: 01 ", "NONE"};
  const char* tips[3] = {"", TR_MARK("StatusBar", "Line Number"), TR_MARK("StatusBar", "Format Monitor")};
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(i == 1 ? QString::fromStdString(Tr("StatusBar", " Line: 0%1 ")).arg(1) : texts[i], status_);
    panels_[i]->setTextFormat(Qt::PlainText);  // prompts and file names, tags shown as typed
    panels_[i]->setToolTip(*tips[i] ? QString::fromStdString(Tr("StatusBar", tips[i])) : QString());
    panels_[i]->setFrameShape(QFrame::StyledPanel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    if (i == 0) status_->addWidget(panels_[i], 1);
    else status_->addPermanentWidget(panels_[i]);
  }
  panels_[1]->setMinimumWidth(panels_[1]->fontMetrics().horizontalAdvance(" Line: 00000 "));
  panels_[2]->setMinimumWidth(panels_[2]->fontMetrics().horizontalAdvance(" BIUC "));
  progBar_ = new QProgressBar(form_);
  progBar_->setObjectName("progBar");
  progBar_->setRange(0, 100);
  progBar_->setTextVisible(false);
  progBar_->hide();

  deferTimer_ = new QTimer(this);
  deferTimer_->setSingleShot(true);
  deferTimer_->setInterval(30);
  connect(deferTimer_, &QTimer::timeout, this, &MainWindow::RunDeferredDialog);
  caretTimer_ = new QTimer(this);
  caretTimer_->setSingleShot(true);
  caretTimer_->setInterval(20);
  // Clicking into another line recolours the one left behind a moment later.
  connect(caretTimer_, &QTimer::timeout, this, [this] {
    if (ColorActive() && colouring_->PendingLine() != -1 && !colouring_->CaretOnPending()) RecolorPendingLine();
  });
  formatTimer_ = new QTimer(this);
  formatTimer_->setSingleShot(true);
  formatTimer_->setInterval(120);
  connect(formatTimer_, &QTimer::timeout, this, &MainWindow::UpdateFormatPanel);

  QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768);
  resize(std::min(1000, area.width()), std::min(700, area.height()));
  setMinimumSize(320, 240);
}

void MainWindow::BuildMenus() {
  std::vector<QMenu*> parents;
  for (const MenuRow& row : MainMenuRows()) {
    parents.resize(static_cast<size_t>(row.depth));
    QString caption = QString::fromStdString(Tr("Menus", row.caption));
    bool hasChildren = false;
    const auto& rows = MainMenuRows();
    size_t index = static_cast<size_t>(&row - rows.data());
    if (index + 1 < rows.size() && rows[index + 1].depth > row.depth) hasChildren = true;
    if (row.depth == 0) {
      QMenu* menu = menuBar()->addMenu(caption);
      menu->setObjectName(row.name);
      menu->menuAction()->setProperty(kSourceCaption, row.caption);
      menus_[row.name] = menu;
      parents.push_back(menu);
      continue;
    }
    QMenu* parent = parents.back();
    if (caption == "-") {
      parent->addSeparator();
      continue;
    }
    if (hasChildren) {
      QMenu* menu = parent->addMenu(caption);
      menu->setObjectName(row.name);
      menu->menuAction()->setProperty(kSourceCaption, row.caption);
      menus_[row.name] = menu;
      parents.push_back(menu);
      continue;
    }
    QAction* action = parent->addAction(caption);
    action->setObjectName(row.name);
    action->setProperty(kSourceCaption, row.caption);
    if (*row.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
    action->setCheckable(row.checkable);
    action->setChecked(row.checked);
    actions_[row.name] = action;
  }
  connect(menus_["mnuFile"], &QMenu::aboutToShow, this, &MainWindow::UpdateFileMenu);
  connect(menus_["mnuEdit"], &QMenu::aboutToShow, this, &MainWindow::UpdateEditMenu);
  auto* placement = new QActionGroup(this);
  placement->addAction(actions_["mnuVertical"]);
  placement->addAction(actions_["mnuHorizontal"]);
}

void MainWindow::WireMenus() {
  const std::map<std::string, std::function<void()>> handlers = {
      {"mnuNew", [this] { FileNew(); }},
      {"mnuOpen", [this] { FileOpen(); }},
      {"mnuRevert", [this] { FileRevert(); }},
      {"mnuInsertFile", [this] { FileInsert(); }},
      {"mnuSave", [this] { ToolbarSave(); }},
      {"mnuSaveAs", [this] { FileSaveAs(); }},
      {"mnuReColor", [this] {
         if (ColorActive()) SyntaxReColor();
       }},
      {"mnuExit", [this] { close(); }},
      {"mnuUndo", [this] { EditUndo(); }},
      {"mnuCut", [this] { EditCut(); }},
      {"mnuCopy", [this] { EditCopy(); }},
      {"mnuPaste", [this] { EditPaste(); }},
      {"mnuDelete", [this] { EditDelete(); }},
      {"mnuSelectAll", [this] { EditSelectAll(); }},
      {"mnuWordWrap", [this] { ToggleWordWrap(); }},
      {"mnuTimeDate", [this] { EditTimeDate(); }},
      {"mnuGotoLine", [this] { ShowDeferredDialog(DeferredDialog::GotoLine); }},
      {"mnuFind", [this] { ShowDeferredDialog(DeferredDialog::Find); }},
      {"mnuReplace", [this] { ShowDeferredDialog(DeferredDialog::Replace); }},
      {"mnuFindNext", [this] { EditFindNext(); }},
      {"mnuFindInSite", [this] { OpenFindInSite({}); }},
      {"mnuUpperCase", [this] { EditUpperCase(); }},
      {"mnuLowerCase", [this] { EditLowerCase(); }},
      {"mnuFileToolbar", [this] { ToggleFileToolbar(); }},
      {"mnuTagToolbar", [this] { ToggleTagToolbar(); }},
      {"mnuStatusBar", [this] { ToggleStatusBar(); }},
      {"mnuProjectView", [this] { ToggleProjectView(); }},
      {"mnuKeepOnTop", [this] { ToggleKeepOnTop(); }},
      {"mnuVertical", [this] { PlaceVertical(); }},
      {"mnuHorizontal", [this] { PlaceHorizontal(); }},
      {"mnuWhatsThis", [] { QWhatsThis::enterWhatsThisMode(); }},
      {"mnuAbout", [this] { ShowDeferredDialog(DeferredDialog::About); }},
      {"mnuOptions", [this] { ShowDeferredDialog(DeferredDialog::Options); }},
      {"mnuPageBuilder", [this] { OpenPageBuilder(""); }},
      {"mnuImageBuilder", [this] { ShowDeferredDialog(DeferredDialog::ImageBuilder); }},
      {"mnuFontBuilder", [this] { ShowDeferredDialog(DeferredDialog::FontBuilder); }},
      {"mnuCustomEditor", [this] { ShowDeferredDialog(DeferredDialog::CustomTagEditor); }},
      {"mnuNewBaseFolder", [this] { projectView_->OpenAddBaseFolder(); }},
      {"mnuBrowser", [this] { OpenInBrowser(); }},
      {"mnuClearIconCache", [this] { projectView_->ClearIconCacheCommand(); }},
      {"mnuContents", [this] { ShowHelpContents(prompter_, ManualIndexPath()); }},
      {"mnuReadMe", [this] { ShowReadMe(); }},
      {"mnuHomePage", [this] { OpenHomePage(); }},
      {"mnuWeb1", [this] { OpenWebLink(0); }},
      {"mnuWeb2", [this] { OpenWebLink(1); }},
      {"mnuWeb3", [this] { OpenWebLink(2); }},
      {"mnuWeb4", [this] { OpenWebLink(3); }},
      {"mnuWeb5", [this] { OpenWebLink(4); }},
      {"mnuWeb6", [this] { OpenWebLink(5); }},
  };
  for (auto& [name, action] : actions_) {
    auto handler = handlers.find(name);
    if (handler == handlers.end()) {
      action->setEnabled(false);  // its command arrives with the subsystem that owns it
      continue;
    }
    connect(action, &QAction::triggered, this, [fn = handler->second] { fn(); });
  }
}

void MainWindow::BuildToolbars() {
  toolHold_[0] = new ToolbarFrame(FileToolbarButtons(), false, form_);
  toolHold_[1] = new ToolbarFrame(TagToolbarButtons(), true, form_);
  toolHold_[0]->setObjectName("ToolHold0");
  toolHold_[1]->setObjectName("ToolHold1");
  for (auto* frame : toolHold_) frame->hovered = [this](const QString& hint) { ShowStatusHint(hint); };

  const std::function<void()> fileCommands[11] = {
      [this] { FileNew(); },      [this] { FileOpen(); },   [this] { ToolbarSave(); }, [this] { OpenInBrowser(); },
      [this] { EditCut(); },      [this] { EditCopy(); },   [this] { EditPaste(); },   [this] { EditDelete(); },
      [this] { EditUndo(); },     [] { QWhatsThis::enterWhatsThisMode(); },           [this] { ToggleProjectView(); },
  };
  for (int i = 0; i < 11; ++i)
    if (!fileCommands[i]) toolHold_[0]->button(i)->setEnabled(false);
  toolHold_[0]->clicked = [this, fileCommands](int i) {
    RecolorPendingLine();
    if (Busy || !fileCommands[i]) return;
    fileCommands[i]();
  };
  for (int i = 0; i < 11; ++i) toolHold_[1]->button(i)->setEnabled(false);
  WireTagCommands();
  toolHold_[0]->button(2)->setEnabled(false);
  for (int i : {4, 5, 7}) toolHold_[0]->button(i)->setEnabled(false);

  ToolbarGrip* grip = toolHold_[1]->grip();
  grip->canMove = [this] { return toolHold_[0]->isVisible(); };
  grip->moved = [this](int left) {
    if (left <= 5 || left >= form_->width() - 10) return;
    toolHold_[1]->move(left, toolHold_[1]->y());
  };
  grip->released = [this] { settings.t2pos = toolHold_[1]->x(); };
  toolHold_[1]->raise();
}

void MainWindow::ApplySettings() {
  SettingsDefaults defaults;
  int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 1024;
  int fileToolbarWidth = toolHold_[0]->sizeHint().width();
  defaults.t2pos = std::min(fileToolbarWidth + 4, screenWidth / 2);
  // A first run's project view: a quarter of the screen's width for the folders and a
  // third of its height, so that a site's folders and files show without dragging a sizer.
  QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768);
  defaults.pWidth = std::clamp(area.width() / 4, 200, 360);
  defaults.pHeight = std::clamp(area.height() / 3, 160, 400);
  defaults.corvale = qEnvironmentVariable("HOME").toStdString();
  FirstRun = LoadSettings(settings, defaults, DataFile("autotag.dat"));

  FontSpec font{settings.fontname, settings.fontsize, settings.Bold, settings.Italic};
  rich_->SetEditorFont(font);
  toolHold_[0]->setVisible(settings.tVisible);
  actions_["mnuFileToolbar"]->setChecked(settings.tVisible);
  status_->setVisible(settings.sVisible);
  actions_["mnuStatusBar"]->setChecked(settings.sVisible);
  for (QWidget* w : {static_cast<QWidget*>(project_), static_cast<QWidget*>(plist_), static_cast<QWidget*>(sizer_),
                     static_cast<QWidget*>(sizer2_)})
    w->setVisible(settings.pVisible);
  actions_["mnuProjectView"]->setChecked(settings.pVisible);
  project_->resize(std::max(settings.pWidth, 0), std::max(settings.pHeight, 0));
  toolHold_[1]->setVisible(settings.t2Visible);
  toolHold_[1]->move(settings.t2pos, toolHold_[1]->y());
  actions_["mnuTagToolbar"]->setChecked(settings.t2Visible);
  projectView_->SetViewStyle(settings.ViewStyle - 1);
  if (settings.WordWrap) {
    settings.WordWrap = false;
    ToggleWordWrap();
  }
  actions_[settings.PVertical ? "mnuVertical" : "mnuHorizontal"]->setChecked(true);
  SetColorActive(settings.ColorText);
}

void MainWindow::ApplyPaneFonts() {
  FontSpec face = IconTitleFont();
  QFont treeFont(QString::fromStdString(face.name), face.size > 0 ? face.size : -1);
  treeFont.setBold(face.bold);
  treeFont.setItalic(face.italic);
  project_->setFont(treeFont);
  for (QWidget* w : {static_cast<QWidget*>(plist_), static_cast<QWidget*>(status_), static_cast<QWidget*>(this)}) {
    QFont f = w->font();
    f.setFamily(QString::fromStdString(face.name));
    w->setFont(f);
  }
  rich_->SetEditorFont({settings.fontname, settings.fontsize, settings.Bold, settings.Italic});
}

QAction* MainWindow::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainWindow::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

QWidget* MainWindow::ToolButton(int toolbar, int index) const {
  return toolHold_[toolbar]->button(index);
}

QWidget* MainWindow::Sizer() const { return sizer_; }
QWidget* MainWindow::Sizer2() const { return sizer2_; }
QWidget* MainWindow::ToolHold(int index) const { return toolHold_[index]; }

QString MainWindow::StatusText(int panel) const { return panels_[panel - 1]->text(); }

void MainWindow::SetStatus(const QString& text) {
  panels_[0]->setText(text);
  panels_[0]->repaint();
}

void MainWindow::ShowStatusHint(const QString& hint) {
  if (panels_[0]->text() != hint) panels_[0]->setText(hint);
}

Box MainWindow::PaneBox(const QWidget* pane) const {
  return {pane->x(), pane->y(), pane->width(), pane->height()};
}

ColorCodeOptions MainWindow::ColourSettings() const { return {settings.fontname, settings.fontsize, settings.ColorText}; }

void MainWindow::SetColourSettings(const ColorCodeOptions& options) {
  settings.fontname = options.fontName;
  settings.fontsize = options.fontSize;
  settings.ColorText = options.colorText;
}

void MainWindow::SetDocumentDirty(bool dirty) {
  // Putting the flag back as it was changes nothing: the saved place in the undo history
  // must stay where it is.
  if (document_.Dirty() != dirty) document_.SetDirty(dirty);
  dirtyShown_ = dirty;
  SetSaveEnabled(dirty || saveEnabledWhenClean_);
}

// Progress arrives once per thousand characters; only a change is painted.
void MainWindow::ShowStatus(const std::string& text) {
  QString shown = QString::fromStdString(text);
  if (panels_[0]->text() != shown) SetStatus(shown);
}

void MainWindow::ShowProgressBar(int value, bool visible) {
  if (progBar_->value() == value && progBar_->isVisible() == visible) return;
  progBar_->setValue(value);
  progBar_->move(panels_[0]->width() + 3, status_->y() + 2);
  progBar_->setVisible(visible);
  if (visible) {
    progBar_->raise();
    progBar_->repaint();
  }
}
