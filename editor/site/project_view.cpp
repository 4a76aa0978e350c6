// SPDX-License-Identifier: GPL-3.0-or-later
// The project view's widgets, context menus and the wiring of the user's actions.
#include "editor/site/project_view.h"

#include "editor/site/file_list.h"
#include "editor/site/label_edit.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view_watch.h"
#include "editor/site/publish_handoff.h"
#include "editor/site/site_host.h"
#include "platform/desktop.h"
#include "platform/source_caption.h"
#include "shared/paths.h"
#include "shared/string_ops.h"
#include "shared/translation.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

namespace {

// One entry of a context menu: depth 1 entries belong to the submenu above them; a "-"
// caption is a separator (named when it is shown or hidden with its neighbour).
struct PopupRow {
  int depth;
  const char* caption;
  // Becomes both the object name and the key in `actions_`, so a name used in two tables would
  // leave only the later action to be found. An empty name keeps a row out of `actions_`.
  const char* name;
  // Opens a submenu that the depth 1 rows after it fill.
  bool submenu = false;
};

// The table is built once, on the first call. Its captions are only marked for translation here;
// BuildMenus translates them. The last separator but one has a name so that PrepareFolderMenu can
// hide it together with "&Properties".
const std::vector<PopupRow>& FolderMenuRows() {
  static const std::vector<PopupRow> rows = {
      {0, TR_MARK("ProjectMenus", "&Expand"), "popPExpand"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&Delete"), "mnuRemFolder"},
      {0, TR_MARK("ProjectMenus", "Re&name"), "popRename"},
      {0, TR_MARK("ProjectMenus", "&Refresh"), "popRefreshFolders"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&Explore"), "mnuExploreDir"},
      {0, TR_MARK("ProjectMenus", "&Find in Folder.."), "popFindInFolder"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&Publish"), "popPublish"},
      {0, TR_MARK("ProjectMenus", "Publish C&hanged Files"), "popPublishChanged"},
      {0, TR_MARK("ProjectMenus", "Remove &Base Folder"), "popRemBase"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&New"), "popNew", true},
      {1, TR_MARK("ProjectMenus", "&HTML File"), "popNewHtml"},
      {1, "-", ""},
      {1, TR_MARK("ProjectMenus", "&Folder"), "popNewSub"},
      {1, TR_MARK("ProjectMenus", "&Base Folder"), "popBaseFolder"},
      {0, TR_MARK("ProjectMenus", "&Save File Here"), "popSaveHere"},
      {0, "-", "popPropsBar"},
      {0, TR_MARK("ProjectMenus", "&Properties"), "mnuBaseProps"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&Cancel.."), "popCancelFolders"},
  };
  return rows;
}

// Two rows are placeholders: "ShellCommands" is the fixed slot for the first shell verb, filled by
// RebuildVerbItems, and "popSpecial" gets its caption from PrepareFileMenu according to the file's
// extension.
const std::vector<PopupRow>& FileMenuRows() {
  static const std::vector<PopupRow> rows = {
      {0, TR_MARK("ProjectMenus", "Open in &Editor"), "popOpen"},
      {0, TR_MARK("ProjectMenus", "Open w/ &Association"), "popShell"},
      {0, "-", ""},
      {0, "none", "ShellCommands"},
      {0, TR_MARK("ProjectMenus", "&QuickView"), "popQV"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "Quick &Publish"), "popQuickUpload"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "Insert &Link"), "popInsertLink"},
      {0, "", "popSpecial"},
      {0, TR_MARK("ProjectMenus", "&View Image"), "popSpecial2"},
      {0, TR_MARK("ProjectMenus", "Link to &Style Sheet"), "mnuLinkToStyle"},
      {0, "-", "popSB"},
      {0, TR_MARK("ProjectMenus", "&Delete"), "popDelete"},
      {0, TR_MARK("ProjectMenus", "&Rename"), "popRename2"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&Cancel"), "popCancelFiles"},
  };
  return rows;
}

// "By &Modified" sorts by the fourth column, which holds the time of the last change.
const std::vector<PopupRow>& ListMenuRows() {
  // The digits at the end of the names matter: BuildMenus looks up "popFileView0" to
  // "popFileView2" and "popArrangeBy1" to "popArrangeBy4" to make them checkable, and its handlers
  // pass the same numbers on.
  static const std::vector<PopupRow> rows = {
      {0, TR_MARK("ProjectMenus", "&View"), "popViewFilesAs", true},
      {1, TR_MARK("ProjectMenus", "&Small Icons"), "popFileView0"},
      {1, TR_MARK("ProjectMenus", "&List"), "popFileView1"},
      {1, TR_MARK("ProjectMenus", "&Details"), "popFileView2"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "Arrange &Icons"), "popArrangeIcons", true},
      {1, TR_MARK("ProjectMenus", "By &Name"), "popArrangeBy1"},
      {1, TR_MARK("ProjectMenus", "By &Size"), "popArrangeBy2"},
      {1, TR_MARK("ProjectMenus", "By &Type"), "popArrangeBy3"},
      {1, TR_MARK("ProjectMenus", "By &Modified"), "popArrangeBy4"},
      {0, TR_MARK("ProjectMenus", "File &Filter"), "mnuFileFilter"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&Refresh"), "popRefresh"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&New File"), "popNewFile"},
      {0, TR_MARK("ProjectMenus", "&Page Builder Here.."), "mnuPageBuildHere"},
      {0, "-", ""},
      {0, TR_MARK("ProjectMenus", "&Cancel"), "popCancelList"},
  };
  return rows;
}

// Like the cancel rows of the other menus, "popCancelDrag" gets no handler in BuildMenus: choosing
// it just closes the menu.
const std::vector<PopupRow>& DropMenuRows() {
  static const std::vector<PopupRow> rows = {
      {0, TR_MARK("ProjectMenus", "&Move"), "popMove"},
      {0, TR_MARK("ProjectMenus", "&Copy"), "popCopy"},
      {0, TR_MARK("ProjectMenus", "C&ancel"), "popCancelDrag"}};
  return rows;
}

}  // namespace

// The tree must exist before BuildMenus, which makes it the parent of the menus, and both widgets
// before WireWidgets connects them.
ProjectView::ProjectView(SiteHost& host, QWidget* parent)
    : QObject(parent),
      host_(host),
      tree_(new ProjectTree(parent)),
      list_(new FileList(parent)),
      disk_(new DiskWatch(this)),
      rewatch_(new QTimer(this)) {
  startPublisher = StartPublisher;
  BuildMenus();
  WireWidgets();
  // A single shot of 0 ms runs once control is back in the event loop, and each new start replaces
  // the one waiting. Fifty nodes inserted in one go thus lead to one WatchShown, not fifty.
  rewatch_->setSingleShot(true);
  rewatch_->setInterval(0);
  connect(rewatch_, &QTimer::timeout, this, &ProjectView::WatchShown);
  connect(disk_, &DiskWatch::changed, this, &ProjectView::FollowDisk);
  // Nodes come and go, are loaded and renamed: the folders watched follow.
  QAbstractItemModel* nodes = tree_->model();
  // These two signals have the same signature and so fit one list; modelReset and dataChanged take
  // other arguments and are connected on their own.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(nodes, signal, this, &ProjectView::ScheduleRewatch);
  connect(nodes, &QAbstractItemModel::modelReset, this, &ProjectView::ScheduleRewatch);
  connect(nodes, &QAbstractItemModel::dataChanged, this, &ProjectView::ScheduleRewatch);
}

// Nothing is deleted by hand: the timer and the disk watch are children of this object, the tree
// and the list belong to the parent widget, and the menus to the tree.
ProjectView::~ProjectView() = default;

// Works in three steps that must keep their order: the tables become menus and fill `actions_`,
// the handlers are then attached by name, and last the checkable and hidden entries get their
// starting state.
void ProjectView::BuildMenus() {
  auto build = [this](QMenu*& menu, const char* name, const std::vector<PopupRow>& rows) {
    menu = new QMenu(tree_);
    menu->setObjectName(name);
    QMenu* sub = nullptr;
    for (const PopupRow& row : rows) {
      // `sub` stays set after its rows have ended, so the depth decides: after "popNew" the depth
      // 1 rows go into its submenu, and "popSaveHere", depth 0, goes back to the menu itself.
      QMenu* into = row.depth == 1 && sub ? sub : menu;
      QAction* action = nullptr;
      if (row.submenu) {
        sub = into->addMenu(QString::fromStdString(Tr("ProjectMenus", row.caption)));
        sub->setObjectName(row.name);
        // The submenu's own action is what gets registered, which lets Menus() reach the submenu
        // through Action(name)->menu().
        action = sub->menuAction();
      } else if (std::string(row.caption) == "-") {
        action = into->addSeparator();
      } else {
        action = into->addAction(QString::fromStdString(Tr("ProjectMenus", row.caption)));
      }
      // The untranslated caption stays with the action beside the translated text. Code that
      // changes the text later has to change this too, as PrepareFolderMenu does.
      if (*row.caption) action->setProperty(kSourceCaption, row.caption);
      if (*row.name) {
        action->setObjectName(row.name);
        actions_[row.name] = action;
      }
    }
    // Connected for the four top menus, not for their submenus, so the host hears once of each
    // opening.
    connect(menu, &QMenu::aboutToShow, this, [this] { host_.ProjectMenuOpening(); });
  };
  build(popFolders_, "popFolders", FolderMenuRows());
  build(popFiles_, "popFiles", FileMenuRows());
  build(popFiles2_, "popFiles2", ListMenuRows());
  build(popDrag_, "popDrag", DropMenuRows());

  const std::map<std::string, std::function<void()>> handlers = {
      {"popPExpand", [this] { ExpandOrCollapse(); }},
      {"mnuRemFolder", [this] { DeleteFolder(); }},
      {"popRename", [this] { RenameFolder(); }},
      {"popRefreshFolders", [this] { RefreshFolders(); }},
      {"mnuExploreDir", [this] { ExploreFolder(); }},
      {"popFindInFolder", [this] {
         if (QTreeWidgetItem* node = ContextNode()) host_.FindInSite(NodePath(ProjectTree::Key(node)));
       }},
      {"popPublish", [this] { Publish(); }},
      {"popPublishChanged", [this] { Publish(true); }},
      {"popRemBase", [this] { RemoveBaseFolderCommand(); }},
      {"popNewHtml", [this] { NewHtmlFile(); }},
      {"popNewSub", [this] { NewSubfolder(); }},
      {"popBaseFolder", [this] { OpenAddBaseFolder(); }},
      {"popSaveHere", [this] { SaveFileHere(); }},
      {"mnuBaseProps", [this] { ShowBaseFolderProperties(); }},
      {"popOpen", [this] { OpenInEditor(); }},
      {"popShell", [this] { OpenWithAssociation(); }},
      {"popQV", [this] { QuickView(); }},
      {"popQuickUpload", [this] { QuickPublish(); }},
      {"popInsertLink", [this] { InsertLink(); }},
      {"popSpecial", [this] { InsertDragTag(); }},
      {"popSpecial2", [this] { ViewImage(); }},
      {"mnuLinkToStyle", [this] { LinkToStyleSheet(); }},
      {"popDelete", [this] { DeleteFiles(); }},
      {"popRename2", [this] { RenameFile(); }},
      {"popFileView0", [this] { SetViewStyle(0); }},
      {"popFileView1", [this] { SetViewStyle(1); }},
      {"popFileView2", [this] { SetViewStyle(2); }},
      {"popArrangeBy1", [this] { SortByHeader(1); }},
      {"popArrangeBy2", [this] { SortByHeader(2); }},
      {"popArrangeBy3", [this] { SortByHeader(3); }},
      {"popArrangeBy4", [this] { SortByHeader(4); }},
      {"mnuFileFilter", [this] { FileFilterCommand(); }},
      {"popRefresh", [this] { RefreshFiles(); }},
      {"popNewFile", [this] { NewFile(); }},
      {"mnuPageBuildHere", [this] { PageBuilderHere(); }},
      {"popMove", [this] { MoveDropped(); }},
      {"popCopy", [this] { CopyDropped(); }},
  };
  // `at` throws when a handler names no row of the tables, so a mismatch shows as soon as the view
  // is made. The handler is copied into the lambda because the map ends with this method.
  for (const auto& [name, handler] : handlers)
    connect(actions_.at(name), &QAction::triggered, this, [this, fn = handler] {
      // Checked when the entry is chosen, not when the menu opens: a command picked while a
      // listing runs is dropped, not queued.
      if (Idle()) fn();
    });

  // An action group is exclusive by default, so checking one view style unchecks the other two.
  auto* views = new QActionGroup(this);
  for (const char* name : {"popFileView0", "popFileView1", "popFileView2"}) {
    actions_[name]->setCheckable(true);
    views->addAction(actions_[name]);
  }
  // setChecked does not emit triggered, so the mark is set without running SetViewStyle.
  actions_["popFileView1"]->setChecked(true);
  // These are in no group, so Qt does not clear the other marks when one is checked.
  for (int i = 1; i <= 4; ++i) actions_["popArrangeBy" + std::to_string(i)]->setCheckable(true);
  actions_["popArrangeBy1"]->setChecked(true);
  actions_["popShell"]->setVisible(false);
  actions_["ShellCommands"]->setVisible(false);
  // Slot 0 is this permanent action. RebuildVerbItems reuses it and replaces only the slots from 1
  // up, so its connection is made once, here.
  verbActions_.push_back(actions_["ShellCommands"]);
  connect(actions_["ShellCommands"], &QAction::triggered, this, [this] { RunShellVerb(0); });
}

std::vector<QMenu*> ProjectView::Menus() const {
  std::vector<QMenu*> menus = {popFolders_, popFiles_, popFiles2_, popDrag_};
  for (const char* name : {"popNew", "popViewFilesAs", "popArrangeIcons"})
    if (QAction* a = Action(name); a && a->menu()) menus.push_back(a->menu());
  return menus;
}

// Uses find, not operator[], so that asking for an unknown name gives null and adds no empty entry
// to the map.
QAction* ProjectView::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void ProjectView::WireWidgets() {
  connect(tree_, &ProjectTree::buttonPressed, this, [this](int button) { lastButton_ = button; });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    // Handled once the tree has finished changing its selection: the node may be removed.
    QTimer::singleShot(0, this, [this, current] {
      // `current` may have been deleted by now, so it is only compared until it is known to be the
      // tree's current node. When the selection moves from A to B before the timer runs, the call
      // for A does nothing and only B is selected.
      if (current && tree_->currentItem() == current && Idle()) SelectNode(current);
    });
  });
  connect(tree_, &ProjectTree::menuRequested, this, &ProjectView::TreeMenuRequested);
  connect(tree_, &ProjectTree::keyCommand, this, [this](int key) {
    if (!Idle()) return;
    if (key == Qt::Key_F5) {
      RefreshFolders();
      return;
    }
    // The key acts on the current node, which is noted as the context node first, just as
    // PrepareFolderMenu does for a menu command.
    contextNode_ = tree_->currentItem();
    // Every key the tree reports other than F5 ends up here.
    if (contextNode_) DeleteFolder();
  });
  connect(tree_, &ProjectTree::dragOverNode, this, &ProjectView::TreeDragOver);
  connect(tree_, &ProjectTree::filesDropped, this, &ProjectView::TreeDrop);
  tree_->labelEditor()->edited = [this](const QPersistentModelIndex& index, const QString& text) {
    // The persistent index follows the node when rows move during the edit; if the node has gone,
    // there is no item and the new text is dropped.
    if (QTreeWidgetItem* node = tree_->ItemFromIndex(index)) FolderLabelEdited(node, text);
  };

  connect(list_, &FileList::buttonPressed, this, [this](int button, int row) {
    lastButton_ = button;
    // A negative row means a press beside the files; the status bar then keeps its text.
    if (row >= 0) host_.SetStatus(list_->Key(row) + "     " + list_->Text(row, FileList::kSize).toStdString());
  });
  connect(list_, &FileList::buttonReleased, this, &ProjectView::ListButtonReleased);
  connect(list_, &FileList::doubleClicked, this, [this] {
    if (Idle()) FileDoubleClick();
  });
  connect(list_, &FileList::keyCommand, this, &ProjectView::ListKeyCommand);
  connect(list_, &FileList::dragRequested, this, &ProjectView::StartListDrag);
  connect(list_, &FileList::filesDropped, this, [this](std::vector<std::string> paths) {
    if (Idle()) DropOnList(paths);
  });
  // Columns count from 0 and SortByHeader from 1: a click on column 3 sorts as "By &Modified"
  // does, with 4.
  connect(list_, &FileList::headerClicked, this, [this](int column) { SortByHeader(column + 1); });
  list_->labelEditor()->edited = [this](const QPersistentModelIndex& index, const QString& text) {
    FileLabelEdited(index.row(), text);
  };
}

// popup returns at once, before anything is chosen. Whatever a command needs, such as
// `contextNode_` or `verbs_`, must therefore be kept in members and not in the caller's locals.
void ProjectView::ShowMenu(QMenu* menu, QPoint globalPos) { menu->popup(globalPos); }

void ProjectView::TreeMenuRequested(QTreeWidgetItem* node, QPoint globalPos) {
  if (!Idle() || listDragActive_) return;
  if (PrepareFolderMenu(node)) ShowMenu(popFolders_, globalPos);
}

// Sets the context node even when `node` is null, so that a node from an earlier menu does not
// linger.
bool ProjectView::PrepareFolderMenu(QTreeWidgetItem* node) {
  contextNode_ = node;
  if (!node) return false;
  bool root = ProjectTree::IsRoot(node);
  const char* expand = node->isExpanded() ? TR_MARK("ProjectMenus", "&Collapse") : TR_MARK("ProjectMenus", "&Expand");
  actions_["popPExpand"]->setText(QString::fromStdString(Tr("ProjectMenus", expand)));
  // Keeps the stored source caption in step with the text, which changes between "&Expand" and
  // "&Collapse".
  actions_["popPExpand"]->setProperty(kSourceCaption, expand);
  actions_["mnuBaseProps"]->setVisible(root);
  actions_["popPropsBar"]->setVisible(root);
  popFolders_->setDefaultAction(actions_["popPExpand"]);
  return true;
}

// Button 1 only updates the status bar; any other button opens a menu, the list's own when `row`
// is negative, otherwise the file menu.
void ProjectView::ListButtonReleased(int button, int row, QPoint globalPos) {
  if (!Idle()) return;
  if (button == 1) {
    if (row < 0 && !shownFolder_.empty())
      host_.SetStatus(LoadedStatusText(shownFolder_, list_->Count(), 0));
    return;
  }
  if (row < 0) {
    if (listDragActive_) return;
    // Asked anew each time the menu opens, since the answer is the host's and may change.
    Action("mnuPageBuildHere")->setEnabled(host_.PageBuilderAvailable());
    ShowMenu(popFiles2_, globalPos);
    return;
  }
  // PrepareFileMenu goes by the selected row, not by `row`; with nothing selected no menu appears.
  if (PrepareFileMenu()) ShowMenu(popFiles_, globalPos);
}

void ProjectView::ListKeyCommand(int key) {
  if (!Idle()) return;
  switch (key) {
    case Qt::Key_F5: RefreshFiles(); break;
    case Qt::Key_Delete: DeleteFiles(); break;
    case Qt::Key_Return:
      lastButton_ = 1;  // Enter opens the file as a double-click does
      FileDoubleClick();
      break;
    default: break;
  }
}

bool ProjectView::PrepareFileMenu() {
  int row = list_->SelectedRow();
  if (row < 0) return false;
  std::string path = list_->Key(row);
  std::string ext = ExtensionOfPath(path);
  // Has to come before the default entry is chosen below, which reads the `verbs_` and
  // `verbActions_` filled here.
  RebuildVerbItems(path);
  Action("popSpecial2")->setVisible(false);
  Action("mnuLinkToStyle")->setVisible(false);
  SpecialEntry special = SpecialEntryFor(ext);
  Action("popSpecial")->setText(QString::fromStdString(special.caption));
  Action("popSpecial")->setVisible(!special.caption.empty());
  // The separator is shown only along with the special entry.
  Action("popSB")->setVisible(!special.caption.empty());
  Action("popSpecial2")->setVisible(special.viewImage);
  Action("mnuLinkToStyle")->setVisible(special.linkStyle);
  Action("popQuickUpload")->setEnabled(baseFolders_.Valid(listBaseNumber_));
  QAction* byDefault = nullptr;
  // The search for "htm" also takes in extensions such as "html", "shtml" and "xhtml", whatever
  // the associations say.
  bool editor = OpensInEditor(ext, host_.Options().Associations, false) || ext.find("htm") != std::string::npos;
  if (editor) byDefault = Action("popOpen");
  else if (verbs_.defaultItem >= 0) byDefault = verbActions_[static_cast<size_t>(verbs_.defaultItem)];
  // Null is passed on purpose when neither case applies: it clears the default left by the file
  // before.
  popFiles_->setDefaultAction(byDefault);
  return true;
}

// Afterwards `verbActions_[i]` stands for `verbs_.items[i]`, except that slot 0 remains, hidden,
// when the file has no verbs.
void ProjectView::RebuildVerbItems(const std::string& path) {
  for (size_t i = 1; i < verbActions_.size(); ++i) {
    popFiles_->removeAction(verbActions_[i]);
    // Deletion waits for the event loop, so an action still delivering its signal is not destroyed
    // in the middle of it.
    verbActions_[i]->deleteLater();
  }
  verbActions_.resize(1);
  verbActions_[0]->setVisible(false);
  verbs_ = BuildShellVerbs(path);
  for (size_t i = 0; i < verbs_.items.size(); ++i) {
    // A program's name may hold "&", which a menu would take for an access key.
    QString caption = QString::fromStdString(verbs_.items[i].caption);
    // "R&D Viewer" becomes "R&&D Viewer" and is shown as "R&D Viewer". The new-association entry
    // is left alone, so an "&" in it still marks its access key.
    if (verbs_.items[i].verb != kNewAssociation) caption.replace("&", "&&");
    QAction* action = verbActions_[0];
    if (i > 0) {
      action = new QAction(caption, popFiles_);
      action->setObjectName("ShellCommands" + QString::number(i));
      // Each action goes directly before "popQV", so with three verbs the order is slot 0, then 1,
      // then 2, then QuickView.
      popFiles_->insertAction(Action("popQV"), action);
      // `i` is captured by value and stays right until the next rebuild, which deletes the action
      // and its connection with it.
      connect(action, &QAction::triggered, this, [this, i] { RunShellVerb(static_cast<int>(i)); });
      verbActions_.push_back(action);
    }
    action->setText(caption);
    action->setVisible(true);
  }
}
