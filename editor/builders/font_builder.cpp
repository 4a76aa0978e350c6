// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/font_builder.h"

#include "editor/builders/color_picker.h"
#include "editor/builders/color_values.h"
#include "platform/desktop.h"
#include "platform/window_helpers.h"
#include "shared/event_pump.h"
#include "shared/prompter.h"
#include "shared/translation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds the font tag for a selection from the controls of one dialog. Clicks and keys call small
// command methods, which change the faces list, the size choice or the colour and then redraw the
// sample; accept gathers the state through Choices, has FontTagText turn it into an opening and a
// closing text and hands both to the wrap callback. The installed fonts arrive later, in batches
// from a timer that runs until the last one is listed. The colour number, where -1 means none, and
// the tick of the colour box are kept in step by their handlers.
constexpr const char* kCaption = TR_MARK("FontBuilder", "Font Builder");

}  // namespace

// Keeps the order of FontFamilies and marks a family as scalable from what QFontDatabase reports,
// so a GUI application object must exist before this runs, also when it serves as the
// constructor's default argument.
std::vector<InstalledFont> InstalledFonts() {
  std::vector<InstalledFont> fonts;
  for (const std::string& family : FontFamilies())
    fonts.push_back({family, QFontDatabase::isSmoothlyScalable(QString::fromStdString(family))});
  return fonts;
}

// Draws two overlapping letters, grey and then blue, the second 5 pixels right and 3 down. The
// pixmap is cleared to transparent first because a new one holds undefined pixels, and the pixel
// size of 10 replaces the point size of 7 given to the font.
QIcon TrueTypeMark() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  QFont font("Times New Roman", 7, QFont::Bold);
  font.setPixelSize(10);
  p.setFont(font);
  p.setPen(QColor(60, 60, 60));
  p.drawText(QRect(0, 0, 12, 14), Qt::AlignLeft | Qt::AlignTop, "T");
  p.setPen(QColor(90, 90, 200));
  p.drawText(QRect(5, 3, 11, 13), Qt::AlignLeft | Qt::AlignTop, "T");
  return QIcon(pixmap);
}

// The style hint steers Qt to a fixed-width substitute when the named family is not installed.
FontSample::FontSample(QWidget* parent) : QWidget(parent), sampleFont("Fixedsys", 9) {
  sampleFont.setStyleHint(QFont::Monospace);
  setMinimumSize(300, 90);
}

// The frame is one pixel smaller each way because a one-pixel pen draws a rectangle's right and
// bottom edges just outside its size: at 300 by 90 the rectangle is 299 by 89, and its last column
// is 299, still inside.
void FontSample::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::gray);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setFont(sampleFont);
  p.setPen(textColor);
  p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, "Tamberly");
}

// Order matters here: the widgets come first, then the layouts, then ClearColor, which repaints
// the sample and so reads the swatch, style boxes, size box and sample. The size is fixed only
// once the layouts are filled, and centring follows because it depends on that size.
FontBuilder::FontBuilder(std::function<void(const std::string&, const std::string&)> wrap, Prompter& prompter,
                         QWidget* owner, std::vector<InstalledFont> fonts)
    : QDialog(owner), wrap_(std::move(wrap)), prompter_(prompter), fonts_(std::move(fonts)) {
  setObjectName("fBuild");
  setWindowTitle(QCoreApplication::translate("FontBuilder", kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  if (owner) setWindowIcon(owner->windowIcon());

  fList_ = new QTreeWidget(this);
  fList_->setObjectName("fList");
  fList_->setHeaderLabels({QCoreApplication::translate("FontBuilder", "Font Face")});
  trueTypeMark_ = TrueTypeMark();
  fList_->setRootIsDecorated(false);
  fList_->setColumnWidth(0, 140);
  fList_->setMinimumSize(180, 260);
  FontSpec titleFont = IconTitleFont();
  QFont listFont = fList_->font();
  // An empty name leaves the list in its default family.
  if (!titleFont.name.empty()) listFont.setFamily(QString::fromStdString(titleFont.name));
  fList_->setFont(listFont);
  connect(fList_, &QTreeWidget::itemClicked, this, &FontBuilder::ShowFace);
  connect(fList_, &QTreeWidget::currentItemChanged, this, &FontBuilder::ShowFace);
  connect(fList_, &QTreeWidget::itemDoubleClicked, this, &FontBuilder::AddFace);
  fList_->installEventFilter(this);

  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  // Key presses reach the list itself, while mouse events go to its viewport, so the filter has to
  // sit on both.
  list1_->installEventFilter(this);
  list1_->viewport()->installEventFilter(this);
  connect(list1_, &QListWidget::itemDoubleClicked, this, &FontBuilder::RemoveSelectedFace);
  mnuFonts_ = new QMenu(this);
  // The text after the tab is only displayed beside the entry; the keys themselves are handled in
  // eventFilter.
  moveUp_ = mnuFonts_->addAction(QCoreApplication::translate("FontBuilder", "Move &Up\tCtrl+U"), this,
                                 [this] { MoveSelectedFace(-1); });
  moveDown_ = mnuFonts_->addAction(QCoreApplication::translate("FontBuilder", "Move &Down\tCtrl+D"), this,
                                   [this] { MoveSelectedFace(1); });
  mnuFonts_->addSeparator();
  mnuFonts_->addAction(QCoreApplication::translate("FontBuilder", "&Remove\tDel"), this, &FontBuilder::RemoveSelectedFace);

  auto* frame1 = new QGroupBox(QCoreApplication::translate("FontBuilder", "Font Sizes"), this);
  auto* sizeGrid = new QGridLayout(frame1);
  const QString captions[4] = {
      QCoreApplication::translate("FontBuilder", "&Relative"), QCoreApplication::translate("FontBuilder", "&Fixed"),
      QCoreApplication::translate("FontBuilder", "&Style Sheet"), QCoreApplication::translate("FontBuilder", "&None")};
  // The button's index is cast straight to FontSizeSystem, and sizeOption casts back, so the
  // captions must stand in the order of the enum's values. Button 2 lands in row 1, column 0.
  for (int i = 0; i < 4; ++i) {
    fsizes_[i] = new QRadioButton(captions[i], frame1);
    sizeGrid->addWidget(fsizes_[i], i / 2, i % 2);
    connect(fsizes_[i], &QRadioButton::clicked, this, [this, i] { ChooseSizeSystem(static_cast<FontSizeSystem>(i)); });
  }
  cboSizes_ = new QComboBox(frame1);
  sizeGrid->addWidget(cboSizes_, 2, 0, 1, 2);
  connect(cboSizes_, &QComboBox::activated, this, &FontBuilder::ChooseSizeEntry);
  // Matches the initial system_. Setting the check from code emits no clicked signal, so
  // ChooseSizeSystem does not run and the size box stays empty until a system is chosen.
  fsizes_[3]->setChecked(true);

  check1_ = new QCheckBox(QCoreApplication::translate("FontBuilder", "Font &Color"), this);
  auto* command1 = new QPushButton("x", this);
  command1->setFixedWidth(24);
  piccolor_ = new QLabel(this);
  piccolor_->setFixedSize(36, 20);
  piccolor_->setFrameShape(QFrame::Box);
  // Without this the label would not paint the Window colour that SetColor puts into its palette.
  piccolor_->setAutoFillBackground(true);
  piccolor_->installEventFilter(this);
  connect(command1, &QPushButton::clicked, this, &FontBuilder::PickFontColor);
  // Reacts to ticks made by code as well as by the user. The test for a missing colour keeps
  // PickFontColor from opening the picker a second time when it ticks the box itself.
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) {
    if (on && color_ < 0) PickFontColor();
    else if (!on) ClearColor();
  });
  check2_[0] = new QCheckBox(QCoreApplication::translate("FontBuilder", "&Bold"), this);
  check2_[1] = new QCheckBox(QCoreApplication::translate("FontBuilder", "&Italic"), this);
  for (QCheckBox* box : check2_) connect(box, &QCheckBox::toggled, this, &FontBuilder::RepaintSample);

  picscroll_ = new FontSample(this);
  picscroll_->setObjectName("picscroll");
  auto* ok = new QPushButton(QCoreApplication::translate("FontBuilder", "&OK"), this);
  auto* cancel = new QPushButton(QCoreApplication::translate("FontBuilder", "C&ancel"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &FontBuilder::accept);
  connect(cancel, &QPushButton::clicked, this, &FontBuilder::reject);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QCoreApplication::translate("FontBuilder", "Selected Fonts"), this));
  right->addWidget(list1_, 1);
  right->addWidget(frame1);
  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(check1_);
  colorRow->addWidget(command1);
  colorRow->addWidget(piccolor_);
  colorRow->addStretch(1);
  right->addLayout(colorRow);
  auto* styleRow = new QHBoxLayout;
  styleRow->addWidget(check2_[0]);
  styleRow->addWidget(check2_[1]);
  styleRow->addStretch(1);
  right->addLayout(styleRow);
  auto* top = new QHBoxLayout;
  top->addWidget(fList_, 1);
  top->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addWidget(picscroll_);
  column->addLayout(buttons);
  ClearColor();
  setFixedSize(sizeHint());
  CenterOverWindow(this, owner);

  // The list fills in batches while the window can already be used.
  fontloader_ = new QTimer(this);
  fontloader_->setInterval(500);
  connect(fontloader_, &QTimer::timeout, this, &FontBuilder::LoadFontBatch);
  // The busy cursor and the suspended redraw last until finish in LoadFontBatch undoes both, so
  // each way of ending the load must go through it.
  setCursor(Qt::BusyCursor);
  SetRedraw(fList_, false);
  fontloader_->start();
}

void FontBuilder::LoadFontBatch() {
  auto finish = [this] {
    fontloader_->stop();
    unsetCursor();
    SetRedraw(fList_, true);
  };
  // The timer is stopped before the message appears, so that no further tick can raise it again
  // while it is open.
  if (fonts_.empty()) {
    finish();
    prompter_.Ask({"Error Loading Fonts..", "Font Error", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  // Both ends of the batch are inclusive, hence the +1 afterwards: a batch ending at index 49
  // makes the next one start from 50.
  FontBatch batch = NextFontBatch(nextFont_, static_cast<int>(fonts_.size()));
  for (int i = batch.first; i <= batch.last; ++i) {
    LetEventsRun();
    // Giving the list as parent appends the row and makes the list its owner.
    auto* row = new QTreeWidgetItem(fList_, {QString::fromStdString(fonts_[static_cast<size_t>(i)].name)});
    if (fonts_[static_cast<size_t>(i)].trueType) row->setIcon(0, trueTypeMark_);
  }
  nextFont_ = batch.last + 1;
  if (batch.done) {
    finish();
    if (fList_->topLevelItemCount() > 0) fList_->scrollToItem(fList_->topLevelItem(0));
  }
}

// The row is null when the list loses its current item; the sample then keeps the last face.
void FontBuilder::ShowFace(QTreeWidgetItem* row) {
  if (!row) return;
  picscroll_->sampleFont.setFamily(row->text(0));
  RepaintSample();
}

// A face already chosen is not added twice, and its place in the list stays as it was.
void FontBuilder::AddFace(QTreeWidgetItem* row) {
  if (!row) return;
  QString face = row->text(0);
  if (FindListItemExact(face, list1_) < 0) list1_->addItem(face);
}

// takeItem hands ownership to the caller, so the item must be deleted here.
void FontBuilder::RemoveSelectedFace() {
  int row = list1_->currentRow();
  if (row < 0) return;
  delete list1_->takeItem(row);
}

// With nothing selected, row is -1 and a step of +1 gives 0, a valid target, so row needs its own
// test. With three faces, moving row 2 down gives 3 and is refused. The item taken out is owned by
// nobody until it is inserted again, and it is made current afterwards so that repeated moves
// follow the same face.
void FontBuilder::MoveSelectedFace(int step) {
  int row = list1_->currentRow();
  int to = row + step;
  if (row < 0 || to < 0 || to >= list1_->count()) return;
  QListWidgetItem* item = list1_->takeItem(row);
  list1_->insertItem(to, item);
  list1_->setCurrentRow(to);
}

// Uses the same limits as MoveSelectedFace. The test for row >= 0 matters because -1 is also below
// count - 1 once the list has a face.
void FontBuilder::UpdateFacesMenu() {
  int row = list1_->currentRow();
  moveUp_->setEnabled(row > 0);
  moveDown_->setEnabled(row >= 0 && row < list1_->count() - 1);
}

// Also callable from code, so it ticks the matching button itself. The old entries go before the
// new ones are added, and the repaint comes last because it reads the current entry's text.
void FontBuilder::ChooseSizeSystem(FontSizeSystem system) {
  system_ = system;
  fsizes_[static_cast<int>(system)]->setChecked(true);
  cboSizes_->clear();
  for (const std::string& entry : FontSizeEntries(system)) cboSizes_->addItem(QString::fromStdString(entry));
  cboSizes_->setCurrentIndex(FirstFontSizeEntry(system));
  RepaintSample();
}

void FontBuilder::ChooseSizeEntry(int index) {
  cboSizes_->setCurrentIndex(index);
  RepaintSample();
}

// Splits the number with red in the lowest byte: 65280 is 0xFF00, giving red 0, green 255, blue 0.
// It does not redraw the sample; the caller follows with RepaintSample.
void FontBuilder::SetColor(int32_t color) {
  color_ = color;
  QColor shown(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  QPalette pal = piccolor_->palette();
  pal.setColor(QPalette::Window, shown);
  piccolor_->setPalette(pal);
  picscroll_->textColor = shown;
}

// Leaves the tick box alone, so it can serve as the answer to unticking without starting another
// toggle.
void FontBuilder::ClearColor() {
  color_ = -1;
  piccolor_->setPalette(palette());  // the button face: no colour chosen
  picscroll_->textColor = Qt::black;
  RepaintSample();
}

void FontBuilder::PickFontColor() {
  // With no colour yet the picker opens at black, as the button face has no colour text.
  std::string picked = PickColor(color_ < 0 ? 0 : color_, prompter_, this);
  // An answer of "00ff00" gets its "#" back and becomes 65280; an empty one gives -1.
  int32_t color = ConfirmedColor(picked);
  if (color < 0) {
    // A colour the picker took as typed but that names none is refused as the picker refuses
    // it; either way a ticked box never stands for a colour that was not chosen.
    if (!picked.empty())
      prompter_.Ask({std::string(kInvalidHexColor) + "Pound: #", kCaption, Buttons::Ok, Icon::Critical, 0});
    // Unticking runs the toggle handler, which calls ClearColor. When a colour was chosen earlier,
    // cancelling keeps both it and the tick.
    if (color_ < 0 && check1_->isChecked()) check1_->setChecked(false);
    return;
  }
  // The colour must be stored before the box is ticked, or the toggle handler would find none and
  // open the picker again.
  SetColor(color);
  if (!check1_->isChecked()) check1_->setChecked(true);
  RepaintSample();
}

// Reads the state back from the controls, so it must run after they change. The size is held to at
// least 1 because QFont rejects point sizes of zero or less.
void FontBuilder::RepaintSample() {
  QFont& font = picscroll_->sampleFont;
  font.setBold(check2_[0]->isChecked());
  font.setItalic(check2_[1]->isChecked());
  font.setPointSize(std::max(1, FontSampleSize(system_, cboSizes_->currentText().toStdString())));
  picscroll_->update();
}

// Faces go out in list order, which MoveSelectedFace changes. The colour may be -1, so colorOn has
// to be read with it.
FontTagChoices FontBuilder::Choices() const {
  FontTagChoices c;
  for (int i = 0; i < list1_->count(); ++i) c.faces.push_back(list1_->item(i)->text().toStdString());
  c.colorOn = check1_->isChecked();
  c.color = color_;
  c.sizes = system_;
  c.sizeEntry = cboSizes_->currentText().toStdString();
  c.bold = check2_[0]->isChecked();
  c.italic = check2_[1]->isChecked();
  return c;
}

void FontBuilder::accept() {
  std::optional<FontTag> tag = FontTagText(Choices());
  // Without a tag the dialog stays open with its choices intact.
  if (!tag) {
    prompter_.Ask({"Not enough info to create font tag.\r\nRemember to check all the options you want applied..",
                   kCaption, Buttons::Ok, Icon::Critical, 0});
    return;
  }
  // An empty std::function would throw when called, hence the test. The callback runs before the
  // dialog closes.
  if (wrap_) wrap_(tag->open, tag->close);
  QDialog::accept();
}

bool FontBuilder::eventFilter(QObject* watched, QEvent* event) {
  // A QLabel has no clicked signal, so the release of a mouse button, whichever it is, stands in
  // for one.
  if (watched == piccolor_ && event->type() == QEvent::MouseButtonRelease) {
    PickFontColor();
    return true;
  }
  if (watched == list1_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Compares for equality, so Ctrl+Shift+U is not taken as a move and goes on to the base class.
    bool ctrl = key->modifiers() == Qt::ControlModifier;
    if (key->key() == Qt::Key_Delete) RemoveSelectedFace();
    else if (ctrl && key->key() == Qt::Key_U) MoveSelectedFace(-1);
    else if (ctrl && key->key() == Qt::Key_D) MoveSelectedFace(1);
    else return QDialog::eventFilter(watched, event);
    return true;
  }
  if (watched == list1_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && list1_->currentRow() >= 0) {
    // The entries are refreshed just before showing, since the selection and the count may have
    // changed since the last time. The menu needs screen coordinates, hence the global position.
    UpdateFacesMenu();
    mnuFonts_->exec(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  if (watched == fList_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      AddFace(fList_->currentItem());  // the keyboard's double click
      // Reporting the key as handled keeps it from reaching the dialog, where Enter would press
      // the default OK button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
