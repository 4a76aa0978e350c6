// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/image_builder.h"

#include "editor/builders/image_size.h"
#include "editor/builders/image_tag.h"
#include "platform/shell_icons.h"
#include "platform/window_helpers.h"
#include "shared/event_pump.h"
#include "shared/file_read.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/translation.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace {

// Lets the user walk from a list of drives down through folders, previews the selected picture,
// and hands an IMG tag for it to a callback. List rows carry a kind and a path, from which
// ActivateRow decides whether to open a folder or the natural-size window. Preview sets shown_
// once a picture has loaded, and ViewNormalSize and accept work from shown_, not from the list's
// selection. folder_ follows the listed folder, or is "root" for the drives, and goes to the
// registry when the dialog ends, so that the next one starts there.
constexpr const char* kCaption = TR_MARK("ImageBuilder", "Image Builder");
constexpr const char* kDirectoriesKey = "Software\\Emberfold\\Tamberly\\Directories";
// Holds the row's ImageRow as a number, while kKeyRole holds the path the row leads to, or "root"
// for the way back to the drives.
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole;
const QSize kPreviewBox(220, 170);

struct Drive {
  std::string root;
  QString text;
  QIcon icon;
};

// The places the builder starts from: the file system's root, each mounted device and the
// home folder. Pseudo file systems (proc, tmpfs, overlays of containers) are left out.
std::vector<Drive> ImageDrives() {
  std::vector<Drive> drives;
  // Paths are cleaned before they are compared, so a place that turns up twice gets one row and
  // keeps its first label. The root is added by hand below and may be reported again among the
  // mounted volumes.
  auto add = [&drives](const QString& root, const QString& label, const char* iconName) {
    std::string path = QDir::cleanPath(root).toStdString();
    for (const Drive& d : drives)
      if (d.root == path) return;
    drives.push_back({path, label + " (" + QString::fromStdString(path) + ")", QIcon::fromTheme(iconName)});
  };
  add("/", QStorageInfo::root().name(), "drive-harddisk");
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Loop devices also live under /dev/ and would pass the first device test, so they need one of
    // their own.
    if (!volume.isValid() || !volume.isReady() || !volume.device().startsWith("/dev/") ||
        volume.device().startsWith("/dev/loop"))
      continue;
    add(volume.rootPath(), volume.name(), "drive-harddisk");
  }
  add(QDir::homePath(), "Home", "user-home");
  return drives;
}

QIcon FileRowIcon(const std::string& path) {
  QPixmap pixmap = ShellSmallIcon(path, 16);
  return pixmap.isNull() ? QIcon::fromTheme("image-x-generic") : QIcon(pixmap);
}

// The natural-size window: the picture alone, closed by a click on it or Escape.
class PictureWindow : public QDialog {
 public:
  // The label and the scroll area's viewport pass their events through this window's filter, so a
  // click on the picture closes it just as a click on the bare margin does. Escape needs no code,
  // as QDialog rejects on it.
  PictureWindow(const QPixmap& picture, QWidget* owner)
      : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("imgbig");
    auto* label = new QLabel(this);
    label->setPixmap(picture);
    label->setFixedSize(picture.size());
    label->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    QRect screen = owner && owner->screen() ? owner->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // The 2 covers the one-pixel margin on both sides: a screen of 1024 by 768 still holds a
    // picture of 1022 by 766, while one 1023 wide goes into the scroll area.
    if (picture.width() + 2 <= screen.width() && picture.height() + 2 <= screen.height()) {
      layout->addWidget(label);
      setFixedSize(picture.width() + 2, picture.height() + 2);
    } else {
      // A picture larger than the screen scrolls inside a window the screen can hold.
      auto* scroll = new QScrollArea(this);
      scroll->setWidget(label);
      scroll->viewport()->installEventFilter(this);
      layout->addWidget(scroll);
      // A picture of 3000 by 500 on a screen of 1024 by 768 gets a window of 1024 by 524.
      resize(std::min(picture.width() + 24, screen.width()), std::min(picture.height() + 24, screen.height()));
    }
    CenterOnScreen(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      close();
      return true;
    }
    return false;
  }
  void mouseReleaseEvent(QMouseEvent*) override { close(); }
};

}  // namespace

// Shrinks while decoding if the size is known beforehand, and afterwards if it is not. Without a
// valid box the picture comes back at full size.
QImage ReadPicture(const std::string& path, QSize box) {
  if (!IsRegularFile(path)) return {};  // the decoder would wait on a named pipe for good
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  // The orientation mark is applied by read(), but size() and setScaledSize() speak of the picture
  // as stored. That is why sizes are transposed on the way in and out below.
  reader.setAutoTransform(true);
  QSize size = reader.size();
  if (box.isValid() && size.isValid()) {
    // Quarter turns share this bit, mirrored or not, so 270 degrees counts as turned and 180 does
    // not.
    bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    QSize shown = turned ? size.transposed() : size;
    if (shown.width() > box.width() || shown.height() > box.height()) {
      // Decoding at the preview's size keeps a large photo quick and small in memory.
      QSize scaled = shown.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
      reader.setScaledSize(turned ? scaled.transposed() : scaled);
    }
  }
  QImage image = reader.read();
  // Catches pictures whose size the reader could not tell from the header and which were therefore
  // decoded whole.
  if (!image.isNull() && box.isValid() && (image.width() > box.width() || image.height() > box.height()))
    image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

// Builds the widgets and their connections first and fills the list last, because listing needs
// pView_ and the role data its handlers read.
ImageBuilder::ImageBuilder(std::string currentFile, std::function<void(const std::string&, const std::string&)> wrap,
                           Prompter& prompter, QWidget* owner)
    : QDialog(owner), currentFile_(std::move(currentFile)), wrap_(std::move(wrap)), prompter_(prompter) {
  setObjectName("imgbuild");
  setWindowTitle(QCoreApplication::translate("ImageBuilder", kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  if (owner) setWindowIcon(owner->windowIcon());

  pView_ = new QListWidget(this);
  pView_->setObjectName("pView");
  pView_->setMinimumSize(260, 300);
  pView_->setIconSize(QSize(16, 16));
  FontSpec titleFont = IconTitleFont();
  QFont listFont = pView_->font();
  if (!titleFont.name.empty()) listFont.setFamily(QString::fromStdString(titleFont.name));
  pView_->setFont(listFont);
  pView_->installEventFilter(this);
  connect(pView_, &QListWidget::itemDoubleClicked, this, &ImageBuilder::ActivateRow);
  // The current item is null when the list is emptied, and rows other than files have nothing to
  // preview.
  auto previewRow = [this](QListWidgetItem* item) {
    if (item && static_cast<ImageRow>(item->data(kKindRole).toInt()) == ImageRow::File)
      Preview(item->data(kKeyRole).toString().toStdString());
  };
  connect(pView_, &QListWidget::itemClicked, this, previewRow);
  // The arrow keys change the current row without a click, and a click on the row that is already
  // current changes nothing, so both signals are needed. When one click raises both, Preview skips
  // the path it already shows.
  connect(pView_, &QListWidget::currentItemChanged, this, previewRow);

  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setFixedSize(kPreviewBox);
  image1_->setAlignment(Qt::AlignCenter);
  image1_->setFrameShape(QFrame::StyledPanel);
  image1_->setFrameShadow(QFrame::Sunken);
  image1_->setContextMenuPolicy(Qt::CustomContextMenu);
  image1_->installEventFilter(this);
  // The action belongs to the dialog as well as to the popup menu, so F2 works while the menu is
  // closed.
  auto* viewAction = new QAction(QCoreApplication::translate("ImageBuilder", "View Normal Size"), this);
  viewAction->setShortcut(QKeySequence(Qt::Key_F2));
  viewAction->setShortcutContext(Qt::WindowShortcut);
  addAction(viewAction);
  connect(viewAction, &QAction::triggered, this, &ImageBuilder::ViewNormalSize);
  connect(image1_, &QLabel::customContextMenuRequested, this, [this, viewAction](const QPoint& at) {
    QMenu popPicture(this);
    popPicture.addAction(viewAction);
    popPicture.exec(image1_->mapToGlobal(at));
  });

  auto* frame1 = new QGroupBox(QCoreApplication::translate("ImageBuilder", "Alignment"), this);
  auto* alignGrid = new QGridLayout(frame1);
  // i / 3 picks the group and the column, i % 3 the row: 4, "Middle", lands in the second group,
  // second column, second row. Two groups let one of Left, Center and Right stand beside one of
  // Bottom, Middle and Top.
  for (int i = 0; i < 6; ++i) {
    if (i % 3 == 0) {
      groups_[i / 3] = new QButtonGroup(this);
      groups_[i / 3]->setExclusive(true);
    }
    options_[i] = new QRadioButton(kImageAlignments[i], frame1);
    options_[i]->installEventFilter(this);
    groups_[i / 3]->addButton(options_[i]);
    alignGrid->addWidget(options_[i], i % 3, i / 3);
  }
  check1_ = new QCheckBox(QCoreApplication::translate("ImageBuilder", "Border"), this);
  check1_->setChecked(true);
  // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
  check2_ = new QCheckBox(QCoreApplication::translate("ImageBuilder", "Insert Height && Width"), this);
  check2_->setChecked(true);
  text1_ = new QLineEdit(this);
  auto* altLabel = new QLabel(QCoreApplication::translate("ImageBuilder", "Alternate Text:"), this);
  altLabel->setBuddy(text1_);
  auto* ok = new QPushButton(QCoreApplication::translate("ImageBuilder", "&OK"), this);
  auto* cancel = new QPushButton(QCoreApplication::translate("ImageBuilder", "&Cancel"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &ImageBuilder::accept);
  connect(cancel, &QPushButton::clicked, this, &ImageBuilder::reject);

  auto* right = new QVBoxLayout;
  right->addWidget(image1_);
  right->addWidget(frame1);
  right->addWidget(check1_);
  right->addWidget(check2_);
  right->addWidget(altLabel);
  right->addWidget(text1_);
  right->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  right->addLayout(buttons);
  auto* row = new QHBoxLayout(this);
  row->addWidget(pView_, 1);
  row->addLayout(right);
  setFixedSize(sizeHint());
  CenterOverWindow(this, owner);

  // A remembered folder may have been deleted or unmounted since, in which case the drives are
  // listed instead.
  std::string stored = RegReadString(RegRoot::CurrentUser, kDirectoriesKey, "imgbuild");
  if (stored != "root" && DirectoryExists(stored)) ListImageFolder(stored);
  else ListDrives();
}

// Giving the list to the item's constructor appends the row and makes the list its owner, so
// clear() deletes it.
void ImageBuilder::AddRow(ImageRow kind, const std::string& key, const QString& text, const QIcon& icon) {
  auto* item = new QListWidgetItem(icon, text, pView_);
  item->setData(kKeyRole, QString::fromStdString(key));
  item->setData(kKindRole, static_cast<int>(kind));
}

QListWidgetItem* ImageBuilder::Row(const std::string& key) const {
  for (int i = 0; i < pView_->count(); ++i)
    if (pView_->item(i)->data(kKeyRole).toString().toStdString() == key) return pView_->item(i);
  return nullptr;
}

// Scans the mounted volumes afresh, so a volume mounted while the dialog is open counts too.
bool ImageBuilder::IsDriveRoot(const std::string& folder) const {
  std::string clean = QDir::cleanPath(QString::fromStdString(folder)).toStdString();
  for (const Drive& drive : ImageDrives())
    if (drive.root == clean) return true;
  return false;
}

void ImageBuilder::ListDrives() {
  pView_->clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const Drive& drive : ImageDrives()) {
    LetEventsRun();
    AddRow(ImageRow::Drive, drive.root, drive.text, drive.icon);
  }
  // This word is not a path: it is what done() stores and what the constructor and ListImageFolder
  // recognise as the list of drives.
  folder_ = "root";
  QApplication::restoreOverrideCursor();
}

// Replaces the rows only after the folder has proved readable, so a failure leaves the old list
// and folder_ as they were. Each way out must restore the cursor and reset listing_, or the list
// would ignore further activations.
void ImageBuilder::ListImageFolder(const std::string& folder) {
  if (listing_) return;
  if (folder == "root") {
    ListDrives();
    return;
  }
  listing_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QDir dir(QString::fromStdString(folder));
  if (!dir.exists() || !dir.isReadable()) {
    // The wait cursor and the flag are dropped before the message, which waits for the user.
    QApplication::restoreOverrideCursor();
    listing_ = false;
    prompter_.Ask({"Disk Not Ready!", "Disk Error", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  std::vector<std::string> folders, files;
  // Dot-folders are this desktop's hidden folders (.git, .cache), never a site's pictures.
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) folders.push_back(name.toStdString());
  QStringList patterns;
  for (const char* pattern : ImageFilePatterns()) patterns << pattern;
  // Unlike the folders above, files with a leading dot are listed, because Hidden is asked for
  // here.
  for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
    files.push_back(name.toStdString());
  SortTexts(folders);
  SortTexts(files);

  pView_->clear();
  std::string clean = QDir::cleanPath(QString::fromStdString(folder)).toStdString();
  // A drive's top row leads back to the drives rather than to its parent. The home folder is among
  // the drives, so from there the way up is the drive list and not the folder that holds all
  // homes.
  if (IsDriveRoot(clean)) {
    AddRow(ImageRow::BackToDrives, "root", ".. [root]", QIcon::fromTheme("go-up"));
  } else {
    std::string parent = StripTrailingBackslash(FolderOfPath(clean));
    // Nothing left after the stripping means that the parent is the file system's root, which
    // needs its slash to be a usable key.
    if (parent.empty()) parent.push_back('/');
    std::string name = parent == "/" ? "/" : DisplayName(FileNameOfPath(parent));
    AddRow(ImageRow::Parent, parent, ".. [" + QString::fromStdString(name) + "]", QIcon::fromTheme("go-up"));
  }
  for (const std::string& name : folders)
    AddRow(ImageRow::Folder, JoinPath(clean, name), QString::fromStdString(DisplayName(name)), FolderIcon());
  for (const std::string& name : files) {
    std::string path = LongPathOf(JoinPath(clean, name));
    AddRow(ImageRow::File, path, QString::fromStdString(name), FileRowIcon(path));
  }
  // Set at the end, so folder_ names a folder whose rows are really in the list.
  folder_ = clean;
  QApplication::restoreOverrideCursor();
  listing_ = false;
}

// A file row opens whatever Preview last loaded, counting on the selection having previewed it
// first. The key is copied out of the item because ListImageFolder clears the list and deletes the
// item with it.
void ImageBuilder::ActivateRow(QListWidgetItem* item) {
  if (listing_ || !item) return;
  auto kind = static_cast<ImageRow>(item->data(kKindRole).toInt());
  std::string key = item->data(kKeyRole).toString().toStdString();
  if (kind == ImageRow::File) ViewNormalSize();
  else ListImageFolder(key);
}

// previewing_ turns away a second preview that arrives while the error message of the first is
// still open. A picture that fails to load leaves shown_, the pixmap, the alternate text and the
// title at the last good one, so they keep matching.
void ImageBuilder::Preview(const std::string& path) {
  if (previewing_) return;
  previewing_ = true;
  // Selecting the same file again does nothing, which also spares an alternate text the user has
  // edited.
  if (path != shown_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The box is the label's inside, without its frame.
    QImage picture = ReadPicture(path, image1_->contentsRect().size());
    QApplication::restoreOverrideCursor();
    if (picture.isNull()) {
      prompter_.Ask({"Invalid Image.", kCaption, Buttons::Ok, Icon::Critical, 0});
    } else {
      image1_->setPixmap(QPixmap::fromImage(picture));
      shown_ = path;
      text1_->setText(QString::fromStdString(ImageAltText(path)));
      setWindowTitle(QCoreApplication::translate("ImageBuilder", kCaption) + QString::fromStdString(" - " + FileNameOfPath(path)));
    }
  }
  previewing_ = false;
}

void ImageBuilder::ViewNormalSize() {
  if (shown_.empty()) return;
  // Read again from the file, since the preview's pixmap may have been shrunk.
  QImage picture = ReadPicture(shown_);
  if (picture.isNull()) return;
  PictureWindow window(QPixmap::fromImage(picture), this);
  // The window lives on the stack, so the pointer may be used only while exec() runs.
  viewer_ = &window;
  window.exec();
  viewer_ = nullptr;
  previewing_ = false;
}

// An exclusive group refuses to uncheck its checked button, so the rule is lifted for a moment and
// put back for the next choice.
void ImageBuilder::ClearAlignment(QRadioButton* option) {
  for (QButtonGroup* group : groups_) {
    if (group->buttons().contains(option)) {
      group->setExclusive(false);
      option->setChecked(false);
      group->setExclusive(true);
    }
  }
}

// Needs a previewed picture and otherwise keeps the dialog open. The tag is passed as the text
// before the selection with an empty text after it, as IMG has no closing tag.
void ImageBuilder::accept() {
  if (shown_.empty()) {
    prompter_.Ask({"No File selected..", kCaption, Buttons::Ok, Icon::Exclamation, 0});
    return;
  }
  ImageTagChoices choices;
  choices.src = ImageSource(shown_, currentFile_);
  for (int i = 0; i < 6; ++i) choices.align[static_cast<size_t>(i)] = options_[i]->isChecked();
  choices.border = check1_->isChecked();
  choices.alt = text1_->text().toStdString();
  choices.size = check2_->isChecked();
  // Measured from the file, because the preview may be smaller than the picture.
  if (choices.size) choices.pixels = ImageSize(shown_);
  if (wrap_) wrap_(ImageTagText(choices), "");
  QDialog::accept();
}

// OK, Cancel, Escape and the close box all end here through QDialog, so one write covers them.
void ImageBuilder::done(int result) {
  RegWriteString(RegRoot::CurrentUser, kDirectoriesKey, "imgbuild", folder_);
  QDialog::done(result);
}

bool ImageBuilder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pView_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter is swallowed, or the dialog would go on to press its default button, OK.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ActivateRow(pView_->currentItem());
      return true;
    }
  }
  if (watched == image1_ && event->type() == QEvent::MouseButtonDblClick) {
    ViewNormalSize();
    return true;
  }
  // The first click of the pair has already checked the option. Swallowing the second press keeps
  // the button from going down again, so the release that follows cannot check it once more.
  if (event->type() == QEvent::MouseButtonDblClick)
    for (QRadioButton* option : options_)
      if (watched == option) {
        // A second click of a pair leaves the group without a choice.
        ClearAlignment(option);
        return true;
      }
  return QDialog::eventFilter(watched, event);
}
