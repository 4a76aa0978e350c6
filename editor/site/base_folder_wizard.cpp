// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/base_folder_wizard.h"

#include "editor/site/folder_walk.h"
#include "editor/site/label_edit.h"
#include "editor/site/loading_scope.h"
#include "platform/shell_icons.h"
#include "platform/window_helpers.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/prompter.h"

#include <QCheckBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <set>

namespace {

// Leads the user through five pages to the data of a new base folder, with a tree of the
// computer's folders to choose from. Next and Back move through the stacked pages by number, and
// Result reads the widgets at the end. The tree is filled lazily: FillDrives puts in the roots,
// and a click goes through ClickNode to LoadBelow, which adds two levels at a time. Each node
// carries its full path, a mark for a root and a tag "d" once its folders are listed; renaming and
// creating folders must keep these paths in step with the disk.
enum Role { kKeyRole = Qt::UserRole + 1, kDriveRole, kTagRole };

QLabel* Text(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

// Hands the new page's layout back through `column`, so the constructor uses one variable that
// always means the page being built.
QWidget* MakePage(const QString& heading, QWidget* parent, QVBoxLayout*& column) {
  auto* page = new QWidget(parent);
  column = new QVBoxLayout(page);
  auto* title = new QLabel(heading, page);
  QFont font = title->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.3);
  title->setFont(font);
  column->addWidget(title);
  return page;
}

// One icon with two states: the tree draws the open folder for a selected node by itself. A theme
// without an open folder falls back to the closed one.
QIcon FolderPair() {
  QIcon icon;
  QIcon closed = FolderIcon();
  QIcon open = QIcon::fromTheme("folder-open", closed);
  icon.addPixmap(closed.pixmap(16, 16), QIcon::Normal);
  icon.addPixmap(open.pixmap(16, 16), QIcon::Selected);
  return icon;
}

// Makes a path ready to have a name appended: "/home/ann" gets a slash, while "/" stays as it is
// and does not become "//".
std::string WithSlash(const std::string& path) { return path.empty() || path.back() != '/' ? path + "/" : path; }

}  // namespace

// The order in which the pages are added fixes their numbers, which Next, Back and ShowPage rely
// on: 0 information, 1 name, 2 local folder, 3 remote data, 4 finish.
AddBaseFolderWizard::AddBaseFolderWizard(Prompter& prompter, QWidget* owner) : QDialog(owner), prompter_(prompter) {
  setObjectName("bDir");
  setWindowTitle("Add Base Folder");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  if (owner) setWindowIcon(owner->windowIcon());
  folderIcon_ = FolderPair();  // made once: a large folder has many nodes
  pages_ = new QStackedWidget(this);
  QVBoxLayout* column = nullptr;

  QWidget* info = MakePage("Base Folders???", pages_, column);
  column->addWidget(Text(
      "Tamberly makes keeping local and remote copies of your web content organized and up to date. In order to "
      "achieve this you must add base folders. Base folders are directories located on your local drive that act as "
      "your remote directories.",
      info));
  column->addWidget(Text(
      "This wizard will take you through the steps to adding a new base folder. Follow each step and make sure you "
      "read the descriptions very carefully. When you are finished with a step press the 'Next' button. If you would "
      "like to go back and make changes use the 'Back' button.",
      info));
  column->addStretch();
  skipInfo_ = new QCheckBox("Don't show me information next time", info);
  column->addWidget(skipInfo_);
  pages_->addWidget(info);

  QWidget* naming = MakePage("Step 1 - Naming your site...", pages_, column);
  column->addWidget(Text(
      "You need to select a name for your web site. The name should reflect the content of your pages. Site names "
      "can be as long as you like and contain any characters you like.",
      naming));
  column->addWidget(Text("Examples: My Home Page, Joe's Fishing Tips, The Family Album, Club News & Events", naming));
  column->addStretch();
  auto* nameRow = new QFormLayout;
  siteName_ = new QLineEdit("My Web Site", naming);
  // eventFilter selects the whole text when the field gets the focus, so that typing replaces the
  // suggested name.
  siteName_->installEventFilter(this);
  nameRow->addRow("Site Name:", siteName_);
  column->addLayout(nameRow);
  pages_->addWidget(naming);

  QWidget* local = MakePage("Step 2 - Local Information...", pages_, column);
  column->addWidget(Text(
      "Now it's time to select a directory on your local drive to act as a base folder. You can browse for an "
      "existing folder, or create a new one by right clicking in the explorer window. ",
      local));
  dTree_ = new QTreeWidget(local);
  dTree_->setObjectName("dTree");
  dTree_->setHeaderHidden(true);
  dTree_->setMinimumHeight(180);
  FontSpec titleFont = IconTitleFont();
  QFont treeFont = dTree_->font();
  if (!titleFont.name.empty()) treeFont.setFamily(QString::fromStdString(titleFont.name));
  dTree_->setFont(treeFont);
  auto* renames = new LabelEditDelegate(dTree_);
  // The delegate reports a model index, but the rename works on the item, so the tree is searched
  // for the node with that index.
  renames->edited = [this](const QPersistentModelIndex& index, const QString& text) {
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItemIterator it(dTree_); *it; ++it)
      if (dTree_->indexFromItem(*it) == index) node = *it;
    if (node) NodeRenamed(node, text);
  };
  dTree_->setItemDelegate(renames);
  // These triggers work only on nodes flagged editable. AddFolderNode sets that flag and
  // FillDrives does not, so the roots cannot be renamed.
  dTree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // Mouse events of an item view arrive at its viewport, not at the tree widget itself.
  dTree_->viewport()->installEventFilter(this);
  column->addWidget(dTree_, 1);
  chosen_ = new QLineEdit(local);
  chosen_->setReadOnly(true);
  column->addWidget(chosen_);
  pages_->addWidget(local);
  treeMenu_ = new QMenu(this);
  treeMenu_->addAction("&New Folder", this, &AddBaseFolderWizard::NewFolder);

  QWidget* remote = MakePage("Step 3 - Remote Information...", pages_, column);
  column->addWidget(Text(
      "If your planning on using the web publisher included with Tamberly; some remote information is required. The "
      "publisher uses the FTP protocal to transfer files from your local drive to your remote web space. Your user "
      "name and password are needed to log on. If you are unsure of any of the information please contact your "
      "service provider.",
      remote));
  auto* form = new QFormLayout;
  ftp_ = new QLineEdit(remote);
  user_ = new QLineEdit(remote);
  password_ = new QLineEdit(remote);
  password_->setEchoMode(QLineEdit::Password);
  htmlDir_ = new QLineEdit(remote);
  passive_ = new QCheckBox("Passive mode (behind a firewall or router)", remote);
  tls_ = new QCheckBox("Secure connection (FTPS)", remote);
  form->addRow("FTP Address:", ftp_);
  form->addRow("User Name:", user_);
  form->addRow("Password:", password_);
  form->addRow("HTML Directory.", htmlDir_);
  form->addRow("", passive_);
  form->addRow("", tls_);
  column->addLayout(form);
  column->addWidget(Text("Note: Your password wil be encrypted.", remote));
  column->addStretch();
  pages_->addWidget(remote);

  QWidget* finished = MakePage("Finished!", pages_, column);
  column->addWidget(Text(
      "Enough information has been gathered to create a new base folder. If you want to change any of the "
      "information later, you can right click on the base folder and select 'Properties' from the menu.",
      finished));
  column->addWidget(Text("If you need help with using the base folders please consult the help file.", finished));
  column->addWidget(Text("Press 'Finish' when your ready to create your new base folder.", finished));
  column->addStretch();
  pages_->addWidget(finished);

  back_ = new QPushButton("<< &Back", this);
  next_ = new QPushButton("&Next >>", this);
  cancel_ = new QPushButton("&Cancel", this);
  next_->setDefault(true);
  back_->setEnabled(false);
  connect(back_, &QPushButton::clicked, this, &AddBaseFolderWizard::Back);
  connect(next_, &QPushButton::clicked, this, &AddBaseFolderWizard::Next);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addWidget(cancel_);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(pages_, 1);
  outer->addLayout(buttons);

  connect(dTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
    // Handled once the tree has finished changing its selection: the node may be removed.
    QTimer::singleShot(0, this, [this, node] {
      // The pointers are compared before `node` is used: if another node has become current
      // meanwhile, this one may be gone and is not touched.
      if (node && dTree_->currentItem() == node) ClickNode(node);
    });
  });

  // A true value here means that the information page is skipped: it ticks the box, opens the
  // wizard on page 1 and enables Back, which still leads to page 0.
  bool skip = ReadShowInfo();
  skipInfo_->setChecked(skip);
  ShowPage(skip ? 1 : 0);
  back_->setEnabled(skip);
  FillDrives();
  resize(520, 420);
  // Fixed to the size just set, so the window keeps its size from page to page.
  setFixedSize(size());
  CenterOverWindow(this, owner);
}

int AddBaseFolderWizard::Page() const { return pages_->currentIndex(); }

void AddBaseFolderWizard::ShowPage(int page) {
  pages_->setCurrentIndex(page);
  // Waits for the event loop so that the focus comes after the page change and after whatever the
  // pressed button does with it. With the field as context the call is dropped if the field is
  // destroyed first.
  if (page == 1) QTimer::singleShot(0, siteName_, [this] { siteName_->setFocus(); });
}

void AddBaseFolderWizard::Next() {
  // The button's text is the state: "&Finish" is set on the way to page 4 and taken back by Back.
  // The strings here and in Back must stay exactly the same.
  if (next_->text() == "&Finish") {
    accept();
    return;
  }
  int page = Page();
  // The folder is tested when the user leaves the page, since it may have been removed after it
  // was clicked. An empty choice is meant to stop here too.
  if (page == 2 && !DirectoryExists(chosen_->text().toStdString())) {
    ShowError(prompter_, "You must select a directory to be your base folder.");
    return;
  }
  if (page == 0) back_->setEnabled(true);
  // Page 3 is the one being left, so the text is right when page 4 appears.
  if (page == 3) next_->setText("&Finish");
  ShowPage(page + 1);
}

void AddBaseFolderWizard::Back() {
  int page = Page();
  if (page == 0) return;
  if (page == 4) next_->setText("&Next >>");
  if (page == 1) back_->setEnabled(false);
  ShowPage(page - 1);
}

// Collects the values straight from the widgets, so it has to be called while the dialog still
// exists. Members not set here keep their defaults.
BaseFolder AddBaseFolderWizard::Result() const {
  BaseFolder folder;
  folder.siteName = siteName_->text().toStdString();
  folder.baseDir = chosen_->text().toStdString();
  folder.ftpAddress = ftp_->text().toStdString();
  folder.userId = user_->text().toStdString();
  folder.password = password_->text().toStdString();
  folder.htmlDir = htmlDir_->text().toStdString();
  folder.passive = passive_->isChecked();
  folder.tls = tls_->isChecked();
  return folder;
}

bool AddBaseFolderWizard::SkipInfo() const { return skipInfo_->isChecked(); }

// Paths are stored as raw bytes, not as a QString, so a folder name that is not valid UTF-8 still
// leads to its folder. No node gives an empty path.
std::string AddBaseFolderWizard::NodeKey(const QTreeWidgetItem* node) {
  return node ? node->data(0, kKeyRole).toByteArray().toStdString() : std::string();
}

// The places of this computer a site can live in: the home folder, the whole file system
// and the volumes mounted from devices.
void AddBaseFolderWizard::FillDrives() {
  WaitCursor wait;
  QIcon drive = QFileIconProvider().icon(QFileIconProvider::Drive);
  // The same root can turn up more than once: "/" is added by hand and is listed among the mounted
  // volumes too. The first entry wins, with its text.
  std::set<std::string> seen;
  auto add = [&](const std::string& root, const QString& text) {
    if (!DirectoryExists(root) || !seen.insert(root).second) return;
    auto* node = new QTreeWidgetItem(dTree_, {text});
    node->setIcon(0, drive);
    node->setData(0, kKeyRole, QByteArray::fromStdString(root));
    // The mark keeps ClickNode from deleting the node when its folder is not there, and
    // NodeRenamed from renaming it.
    node->setData(0, kDriveRole, true);
  };
  std::string home = QDir::homePath().toStdString();
  add(home, QString("Home (%1)").arg(QString::fromStdString(home)));
  add("/", "File System (/)");
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    std::string root = volume.rootPath().toStdString();
    // A volume without a name is shown by the last part of its mount point.
    QString label = volume.name().isEmpty() ? QString::fromStdString(FileNameOfPath(root)) : volume.name();
    add(root, QString("%1 (%2)").arg(label, QString::fromStdString(root)));
  }
}

QTreeWidgetItem* AddBaseFolderWizard::AddFolderNode(QTreeWidgetItem* parent, const std::string& path, const QString& text) {
  auto* node = new QTreeWidgetItem(parent, {text});
  node->setIcon(0, folderIcon_);
  // Tree items are not editable by default; without the flag neither a rename nor the edit that
  // NewFolder starts would open.
  node->setFlags(node->flags() | Qt::ItemIsEditable);
  node->setData(0, kKeyRole, QByteArray::fromStdString(path));
  return node;
}

void AddBaseFolderWizard::ClickNode(QTreeWidgetItem* node) {
  if (!node) return;
  std::string key = NodeKey(node);
  bool drive = node->data(0, kDriveRole).toBool();
  // A folder that has vanished since it was listed loses its node, and with it the nodes below.
  // chosen_ is left as it was.
  if (!drive && !DirectoryExists(key)) {
    delete node;
    return;
  }
  // The tag says that the folders below were listed already, so a second click only changes the
  // chosen path.
  if (node->data(0, kTagRole).toString() != "d") LoadBelow(node);
  chosen_->setText(QString::fromStdString(key));
}

// Two levels below the node: its folders and theirs. The keys keep the names' case: they
// are the folders' paths.
void AddBaseFolderWizard::LoadBelow(QTreeWidgetItem* node) {
  // Keeps a load from starting inside another one, should events run while folders are being
  // listed.
  if (loading_) return;
  FlagScope scope(loading_);
  WaitCursor wait;
  std::string path = WithSlash(NodeKey(node));
  std::set<std::string> present;
  // Nodes already below, such as one that NewFolder added, are recognised by their path and not
  // added a second time.
  for (int i = 0; i < node->childCount(); ++i) present.insert(NodeKey(node->child(i)));
  std::vector<std::string> names;
  ListSubfolders(path, names, prompter_);
  for (const std::string& name : names) {
    std::string childPath = path + name;
    if (present.count(childPath)) continue;
    QTreeWidgetItem* child = AddFolderNode(node, childPath, QString::fromStdString(DisplayName(name)));
    std::vector<std::string> grandchildren;
    // The second level is listed so that the tree can show which folders can be expanded. An
    // unreadable folder is not listed and gets no nodes below it.
    if (FolderReadable(childPath)) ListSubfolders(childPath, grandchildren, prompter_);
    for (const std::string& sub : grandchildren)
      AddFolderNode(child, childPath + "/" + sub, QString::fromStdString(DisplayName(sub)));
    // The child counts as loaded, since its folders were just listed. Theirs were not, so the
    // grandchildren stay untagged and a click on one loads the next two levels.
    child->setData(0, kTagRole, "d");
  }
  node->setData(0, kTagRole, "d");
}

// Renames the folder on disk first and changes the tree only if that worked, so a failure leaves
// text and paths as they were.
void AddBaseFolderWizard::NodeRenamed(QTreeWidgetItem* node, const QString& text) {
  if (!node || node->data(0, kDriveRole).toBool()) return;
  std::string oldPath = NodeKey(node);
  std::string name = text.toStdString();
  // The name is appended directly, so this counts on FolderOfPath keeping the slash at the end.
  std::string newPath = FolderOfPath(oldPath) + name;
  std::error_code ec;
  // A slash would move the folder elsewhere instead of renaming it, and "." and ".." are no names
  // of their own. The existence test below looks at a link itself, so a dangling link also blocks
  // the name.
  bool valid = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
  // Never onto an existing folder or file.
  if (valid && !std::filesystem::exists(std::filesystem::symlink_status(newPath, ec)))
    std::filesystem::rename(oldPath, newPath, ec);
  else
    ec = std::make_error_code(std::errc::file_exists);
  if (ec) {
    prompter_.Ask({"Error while renaming..", "Tamberly", Buttons::Ok, Icon::None, 0});
    return;
  }
  node->setText(0, text);
  // The folders already loaded below it move with it.
  std::vector<QTreeWidgetItem*> below{node};
  // The list grows while it is walked, so it is read by index: push_back can move the elements and
  // would invalidate iterators.
  for (size_t i = 0; i < below.size(); ++i) {
    std::string key = NodeKey(below[i]);
    // Only the front part is exchanged: with "/a/old" renamed to "/a/new", the key "/a/old/x"
    // keeps "/x" and becomes "/a/new/x". For the node itself nothing is left to append.
    below[i]->setData(0, kKeyRole, QByteArray::fromStdString(newPath + key.substr(oldPath.size())));
    for (int c = 0; c < below[i]->childCount(); ++c) below.push_back(below[i]->child(c));
  }
  std::string chosen = chosen_->text().toStdString();
  // The chosen folder may be the renamed one or lie below it; its path must follow, or the check
  // in Next would no longer find it.
  if (PathWithin(chosen, oldPath)) chosen_->setText(QString::fromStdString(newPath + chosen.substr(oldPath.size())));
}

// Creates the folder on disk under the current node, adds its node and opens the name for editing
// at once. The name typed then goes through NodeRenamed like any other rename.
void AddBaseFolderWizard::NewFolder() {
  QTreeWidgetItem* node = dTree_->currentItem();
  if (!node) return;
  std::string path = NodeKey(node);
  std::string name = MakeNewFolder(path);
  // An empty name means that no folder was made, so the tree stays as it is.
  if (name.empty()) return;
  QTreeWidgetItem* child = AddFolderNode(node, WithSlash(path) + name, QString::fromStdString(name));
  // A folder just made has nothing below it to list, so it counts as loaded.
  child->setData(0, kTagRole, "d");
  {
    // With the tree's signals blocked currentItemChanged is not sent, so ClickNode does not run
    // for the new node and chosen_ keeps its path.
    QSignalBlocker quiet(dTree_);
    dTree_->setCurrentItem(child);
  }
  dTree_->scrollToItem(child);
  dTree_->editItem(child, 0);
}

bool AddBaseFolderWizard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == siteName_ && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, siteName_, [this] { SelectAllText(siteName_); });
  // The menu opens on release because the press has by then made the node under the pointer
  // current, and that is the node NewFolder works on.
  if (watched == dTree_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    treeMenu_->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
  // The events are only watched: they go on to the base class, so the field and the tree still
  // handle them as usual.
  return QDialog::eventFilter(watched, event);
}
