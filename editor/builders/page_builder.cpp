// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/page_builder.h"

#include "editor/builders/color_picker.h"
#include "editor/builders/color_values.h"
#include "platform/window_helpers.h"
#include "shared/event_pump.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/text_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Runs a four-page wizard that gathers a title, colours, background files, a font and a file name,
// and writes a new web page from them. The constructor builds the pages into a stack, and ShowPage
// moves between them and keeps the buttons in step. The widgets hold the choices, apart from the
// colours in colors_, where -1 means none, and Choices gathers both into a PageSkeleton at the
// end. A colour has one index from 0 to 3, shared by its value, check box, swatch and label.
// Finish composes the text, asks the host about unsaved changes, writes the file and has the host
// open it.
constexpr const char* kCaption = "Page Builder";
// Captions and their patterns alternate between the bars, and semicolons part the patterns of one
// caption.
constexpr const char* kImageFilter = "Images(*.jpg,*.gif,*.bmp,*.jpeg)|*.jpg;*.jpeg;*.gif;*.bmp|All Files(*.*)|*.*";
constexpr const char* kSoundFilter = "Sounds(*.wav,*.mid,*.midi,*.voc)|*.wav;*.mid;*.midi;*.voc";
constexpr const char* kPageFilter = "HTML Files(*.htm*)|*htm*|All Files(*.*)|*.*";

// Wrapping lets the long paragraphs fit the fixed width of the page stack.
QLabel* Text(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Places the sheet and the pencil by fractions of the given size, so they keep their layout at
// other sizes. At 130 by 300 the sheet starts at 23.4, 66 and measures 83.2 by 138.
QPixmap WizardPicture(int width, int height) {
  QPixmap pixmap(width, height);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(30, 70, 140));
  sky.setColorAt(1, QColor(90, 150, 210));
  p.fillRect(pixmap.rect(), sky);
  // A page with its lines, and a pencil finishing it.
  QRectF sheet(width * 0.18, height * 0.22, width * 0.64, height * 0.46);
  p.setPen(QPen(QColor(40, 40, 60), 1));
  p.setBrush(QColor(252, 252, 246));
  p.drawRect(sheet);
  p.setPen(QPen(QColor(120, 140, 190), 2));
  for (int i = 1; i <= 6; ++i) {
    // Lines sit at eighths of the sheet's height, the first at 66 + 138 / 8 = 83.25 in that
    // example. The sixth stops 40 percent short of the right edge instead of 12, like the end of a
    // paragraph.
    double y = sheet.top() + sheet.height() * i / 8.0;
    double right = sheet.right() - (i == 6 ? sheet.width() * 0.4 : sheet.width() * 0.12);
    p.drawLine(QPointF(sheet.left() + sheet.width() * 0.12, y), QPointF(right, y));
  }
  QPainterPath pencil;
  pencil.moveTo(width * 0.55, height * 0.66);
  pencil.lineTo(width * 0.88, height * 0.40);
  pencil.lineTo(width * 0.92, height * 0.45);
  pencil.lineTo(width * 0.59, height * 0.71);
  pencil.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 200, 60));
  p.drawPath(pencil);
  return pixmap;
}

// The pages must be built before the lines that fill text3_, the font list and the sizes, because
// the BuildPage methods create those widgets. ShowPage needs the buttons as well, so it comes near
// the end.
PageBuilder::PageBuilder(const std::string& target, PageBuilderHost host, Prompter& prompter, QWidget* owner)
    : QDialog(owner), host_(std::move(host)), prompter_(prompter) {
  setObjectName("pbuild");
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  auto* picture = new QLabel(this);
  picture->setPixmap(WizardPicture(130, 300));
  picture->setFrameShape(QFrame::Panel);
  picture->setFrameShadow(QFrame::Sunken);
  pages_ = new QStackedWidget(this);
  // The order of adding gives the page numbers that ShowPage, Next and Finish rely on.
  pages_->addWidget(BuildPage0());
  pages_->addWidget(BuildPage1());
  pages_->addWidget(BuildPage2());
  pages_->addWidget(BuildPage3());
  pages_->setFixedWidth(380);

  // One edit box serves all four colour labels and moves to the row being edited. Seven characters
  // hold "#" and six digits.
  text4_ = new QLineEdit(this);
  text4_->setMaxLength(7);
  text4_->hide();
  text4_->installEventFilter(this);

  cancel_ = new QPushButton("&Cancel", this);
  back_ = new QPushButton("< &Back", this);
  next_ = new QPushButton("&Next >", this);
  next_->setDefault(true);
  back_->setEnabled(false);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(back_, &QPushButton::clicked, this, &PageBuilder::Back);
  connect(next_, &QPushButton::clicked, this, &PageBuilder::Next);

  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addWidget(pages_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancel_);
  buttons->addSpacing(12);
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addLayout(buttons);

  text3_->setText(QString::fromStdString(target));
  FillFontList(cboFonts_, prompter_);
  chkFont_->setChecked(false);
  for (int size = 0; size <= 7; ++size) cboSizes_->addItem(QString::number(size));
  cboSizes_->setCurrentIndex(0);
  ShowPage(0);
  setFixedSize(sizeHint());
  CenterOnScreen(this);
}

// The fields of text1_ are 0 for the title, 1 for the description and 2 for the keywords; Choices
// reads them by these numbers, so the captions must keep their order.
QWidget* PageBuilder::BuildPage0() {
  auto* page = new QWidget(pages_);
  auto* grid = new QGridLayout(page);
  grid->addWidget(Text("The Page Builder is designed to help you get started with your web page. Simply follow the "
                       "next couple steps and your page will be up and running in no time.", page), 0, 0, 1, 2);
  grid->addWidget(Text("First we need to determine a title for your web page and any keywords that may apply to the "
                       "subject of your site. The title is very important, because alot of search engines will just "
                       "check the TITLE tag for keywords. Some search engines such as AltaVista will use your "
                       "description when returning search results.", page), 1, 0, 1, 2);
  const char* captions[3] = {"Title:", "Description:", "Keywords:"};
  for (int i = 0; i < 3; ++i) {
    text1_[i] = new QLineEdit(page);
    auto* label = new QLabel(captions[i], page);
    label->setBuddy(text1_[i]);
    grid->addWidget(label, 2 + i, 0);
    grid->addWidget(text1_[i], 2 + i, 1);
  }
  grid->addWidget(Text("Seperate Keywords with commas..", page), 5, 1);
  grid->addWidget(Text("Example: Cookies, Chocolate, Chocolate Chip Cookies, Recipe", page), 6, 1);
  grid->setRowStretch(7, 1);
  return page;
}

// The row takes the check box's parent as its own, and adding the box to the row's layout then
// moves it inside. Index 0 is the back colour, 1 the link, 2 the visited link and 3 the font
// colour.
QWidget* PageBuilder::ColorRow(int swatch, QCheckBox* option) {
  auto* row = new QWidget(option->parentWidget());
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  colorChecks_[swatch] = option;
  auto* pick = new QPushButton("x", row);
  pick->setFixedWidth(24);
  pick->setToolTip("Choose the colour");
  swatches_[swatch] = new QLabel(row);
  swatches_[swatch]->setFixedSize(36, 20);
  swatches_[swatch]->setFrameShape(QFrame::Box);
  swatches_[swatch]->setAutoFillBackground(true);
  // A QLabel has no clicked signal, so clicks on the swatch and its text are caught in
  // eventFilter.
  swatches_[swatch]->installEventFilter(this);
  labels_[swatch] = new QLabel("none", row);
  labels_[swatch]->setMinimumWidth(70);
  labels_[swatch]->setCursor(Qt::IBeamCursor);
  labels_[swatch]->setToolTip("Click to type a colour value");
  labels_[swatch]->installEventFilter(this);
  line->addWidget(option, 1);
  line->addWidget(pick);
  line->addWidget(swatches_[swatch]);
  line->addWidget(labels_[swatch]);
  connect(pick, &QPushButton::clicked, this, [this, swatch] { PickSwatchColor(swatch); });
  connect(option, &QCheckBox::toggled, this, [this, swatch](bool on) {
    // The colour test matters when PickSwatchColor ticks the box itself: the colour is stored by
    // then, and the picker does not open a second time.
    if (on && colors_[swatch] < 0) PickSwatchColor(swatch);
    else if (!on) ClearSwatch(swatch);
  });
  // Must follow the creation of the swatch and label, which it writes to.
  ClearSwatch(swatch);
  return row;
}

QWidget* PageBuilder::BuildPage1() {
  auto* page = new QWidget(pages_);
  auto* column = new QVBoxLayout(page);
  column->addWidget(Text("Now lets get some information on the layout of your document. The appearance is very "
                         "important, the more attractive or eye catching the page is the more people will keep coming "
                         "back.", page));
  column->addWidget(Text("Check all the options you want to apply to your web page. The options that are not checked "
                         "will not be applied and your browser will determine the defaults.", page));
  column->addWidget(ColorRow(0, new QCheckBox("Back Color", page)));
  chkImage_ = new QCheckBox("Background Image", page);
  chkSound_ = new QCheckBox("Background Sound", page);
  // Index 0 is the image and 1 the sound, here as in text2_ and ChooseFile.
  QCheckBox* options[2] = {chkImage_, chkSound_};
  for (int i = 0; i < 2; ++i) {
    // The word "none" stands for no file, and ChooseFile compares against it, so the two must stay
    // the same. The box is read-only because its path comes from the file dialog.
    text2_[i] = new QLineEdit("none", page);
    text2_[i]->setReadOnly(true);
    column->addWidget(options[i]);
    column->addWidget(text2_[i]);
    connect(options[i], &QCheckBox::toggled, this, [this, i](bool on) { ChooseFile(i, on); });
  }
  chkLoop_ = new QCheckBox("Play Background sound infinitely", page);
  chkLoop_->setEnabled(false);
  column->addWidget(chkLoop_);
  column->addWidget(Text("Internet Explorer 3.0+ supports playing of midi,wav or voc when a page loads. If you choose "
                         "to play the sound infinitely it will loop until your page is unloaded. ", page));
  column->addStretch(1);
  return page;
}

QWidget* PageBuilder::BuildPage2() {
  auto* page = new QWidget(pages_);
  auto* column = new QVBoxLayout(page);
  column->addWidget(Text("Now we need to decide how the text should appear on your web page. Internet Explorer 3.0+ "
                         "and Netscape 3.0+ allow you to specify a fontname for your web page and almost all browser's "
                         "alllow link color customization.", page));
  column->addWidget(Text("NOTE: Remember to check any of these options that you want applied.", page));
  const char* captions[3] = {"Link Color", "Visited Link Color", "Font Color"};
  // The swatches start at 1 here, as 0 belongs to the back colour on the page before.
  for (int i = 0; i < 3; ++i) column->addWidget(ColorRow(i + 1, new QCheckBox(captions[i], page)));
  chkFont_ = new QCheckBox("Other Font Options", page);
  column->addWidget(chkFont_);
  auto* grid = new QGridLayout;
  cboFonts_ = new QComboBox(page);
  cboFonts_->setMinimumWidth(200);
  cboSizes_ = new QComboBox(page);
  auto* faceLabel = new QLabel("Face/Name:", page);
  auto* sizeLabel = new QLabel("Size:", page);
  faceLabel->setBuddy(cboFonts_);
  sizeLabel->setBuddy(cboSizes_);
  grid->addWidget(faceLabel, 0, 0);
  grid->addWidget(cboFonts_, 0, 1);
  grid->addWidget(sizeLabel, 1, 0);
  grid->addWidget(cboSizes_, 1, 1, Qt::AlignLeft);
  column->addLayout(grid);
  column->addStretch(1);
  // This signal comes from the user's choice and not from changes made in code, so filling the
  // list does not tick the option.
  connect(cboFonts_, &QComboBox::activated, this, [this] { chkFont_->setChecked(true); });
  return page;
}

QWidget* PageBuilder::BuildPage3() {
  auto* page = new QWidget(pages_);
  auto* column = new QVBoxLayout(page);
  column->addWidget(Text("Your Ready! The page builder has gathered enough information to create a skeleton web page. "
                         "Now you need to choose a filename to save this page as. If you chose 'Page Builder here..' "
                         "from the menu then a filename is already given. If not then you need to click browse and "
                         "select a filename.", page));
  auto* row = new QHBoxLayout;
  text3_ = new QLineEdit(page);
  // The name changes through Browse alone once the constructor has set it, which lets
  // ConfirmReplace tell whether the file dialog has already asked about it.
  text3_->setReadOnly(true);
  auto* label = new QLabel("FileName:", page);
  auto* browse = new QPushButton("&Browse", page);
  row->addWidget(label);
  row->addWidget(text3_, 1);
  row->addWidget(browse);
  column->addLayout(row);
  connect(browse, &QPushButton::clicked, this, &PageBuilder::Browse);
  column->addWidget(Text("If you would like to make any changes to this page please use the Back button. If your all "
                         "done then simply press the 'Finish'.", page));
  column->addWidget(Text("IMPORTANT: Remember that only the options you have checked will be applied to the web page. "
                         "It would be a good idea to go back and make sure everything you want is checked.", page));
  column->addStretch(1);
  return page;
}

// Page changes go through here, so page_, the visible page and the buttons cannot drift apart. The
// page must be 0 to 3; on 3 the Next button becomes Finish.
void PageBuilder::ShowPage(int page) {
  page_ = page;
  pages_->setCurrentIndex(page);
  back_->setEnabled(page > 0);
  next_->setText(page == 3 ? "&Finish" : "&Next >");
}

int PageBuilder::Page() const { return page_; }
std::string PageBuilder::Target() const { return text3_->text().toStdString(); }

void PageBuilder::Next() {
  if (page_ == 3) {
    Finish();
    return;
  }
  // Leaving the first page puts the typed title into the caption. An empty title leaves the
  // caption as it was.
  if (page_ == 0 && !text1_[0]->text().isEmpty()) setWindowTitle(text1_[0]->text() + " - " + kCaption);
  ShowPage(page_ + 1);
}

void PageBuilder::Back() {
  if (page_ > 0) ShowPage(page_ - 1);
}

// The lowest byte is red, then green, then blue: 0x3CC8FA paints red 250, green 200 and blue 60.
// The text is kept as given, so the label shows what was picked or typed.
void PageBuilder::SetSwatch(int swatch, int32_t color, const QString& text) {
  colors_[swatch] = color;
  QPalette pal = swatches_[swatch]->palette();
  pal.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  swatches_[swatch]->setPalette(pal);
  labels_[swatch]->setText(text);
}

// Unticking an option comes here and forgets its colour, so ticking it again asks for a new one.
void PageBuilder::ClearSwatch(int swatch) {
  colors_[swatch] = -1;
  swatches_[swatch]->setPalette(palette());  // the button face: no colour chosen
  labels_[swatch]->setText("none");
}

// A cancelled or unreadable pick changes nothing, and an earlier colour stays.
void PageBuilder::PickSwatchColor(int swatch) {
  std::string picked = PickColor(-1, prompter_, this);
  int32_t color = HexToColor(picked);
  if (picked.empty() || color < 0) return;
  SetSwatch(swatch, color, QString::fromStdString(picked));
  // The tick comes after SetSwatch on purpose: it fires the option's handler, which would open the
  // picker again if the colour were still -1.
  if (!colorChecks_[swatch]->isChecked()) colorChecks_[swatch]->setChecked(true);
}

// Lays the shared edit box over the label. The box takes the label's parent first, because its
// position is given in that parent's coordinates, and it is shown again because setParent hides a
// widget.
void PageBuilder::EditSwatchText(int swatch) {
  QLabel* label = labels_[swatch];
  // Remembered for EnterTypedColor, which otherwise could not tell whose colour was typed.
  text4Swatch_ = swatch;
  text4_->setParent(label->parentWidget());
  text4_->setGeometry(label->x(), label->y() - TwipsToPixelsY(30), std::max(label->width(), 70), text4_->sizeHint().height());
  text4_->setText(label->text());
  // With the old text selected, typing replaces it, "none" included.
  text4_->selectAll();
  text4_->show();
  text4_->raise();
  text4_->setFocus();
}

void PageBuilder::EnterTypedColor() {
  if (text4Swatch_ < 0) return;
  std::string typed = text4_->text().toStdString();
  // The "#" is required, so "FF0000" is refused and "#FF0000" accepted; an empty box is refused
  // before its first character is looked at.
  if (!typed.empty() && typed[0] == '#' && IsHexColorText(typed)) {
    SetSwatch(text4Swatch_, HexToColor(typed), text4_->text());
    text4_->hide();
  } else {
    // The box stays for another try, though the message takes the focus from it meanwhile.
    warning_ = true;
    ShowError(prompter_, "Invalid Hexadecimal Value.");
    warning_ = false;
    // Closing the message need not bring the focus back to the box, so it is set here.
    text4_->setFocus();
  }
}

// Runs when either option is toggled: ticking asks for a file, unticking puts "none" back.
void PageBuilder::ChooseFile(int which, bool ticked) {
  QLineEdit* box = text2_[which];
  if (ticked) {
    std::string named = box->text() == "none" ? std::string() : box->text().toStdString();
    FileDialogRequest request;
    request.title = which == 0 ? "Select BackGround Image" : "Select BackGround Sound";
    request.filter = which == 0 ? kImageFilter : kSoundFilter;
    request.fileName = FileNameOfPath(named);
    // Without an earlier file the dialog opens in the folder of the page to be saved, near which
    // its pictures and sounds may well lie.
    request.initialFolder = !named.empty() ? FolderOfPath(named) : FolderOfPath(Target());
    request.confirmOverwrite = false;
    std::string chosen = prompter_.OpenFileName(request);
    // Unticking the box after a cancel fires its handler, so this method runs again with ticked
    // false and restores "none" before the outer call goes on.
    if (chosen.empty()) {
      (which == 0 ? chkImage_ : chkSound_)->setChecked(false);
    } else {
      // The path keeps its letter case: on this file system a lower-cased name may name no file.
      box->setText(QString::fromStdString(chosen));
    }
  } else {
    box->setText("none");
  }
  // Reads the check box afresh, so the result is right after a cancelled choice too.
  if (which == 1) UpdateLoopOption();
}

// Looping makes no sense without a sound, so the option is cleared as well as disabled and cannot
// reach the page unseen.
void PageBuilder::UpdateLoopOption() {
  chkLoop_->setEnabled(chkSound_->isChecked());
  if (!chkSound_->isChecked()) chkLoop_->setChecked(false);
}

void PageBuilder::Browse() {
  FileDialogRequest request;
  request.title = "Save Page Builder File As.";
  request.filter = kPageFilter;
  request.fileName = FileNameOfPath(Target());
  request.initialFolder = FolderOfPath(Target());
  request.confirmOverwrite = true;
  std::string chosen = prompter_.SaveFileName(request);
  if (chosen.empty()) return;
  // Holds the name exactly as the file dialog confirmed it. If WithHtmExtension changes that name,
  // the target differs from it and ConfirmReplace asks about the file really to be written.
  confirmedTarget_ = chosen;
  text3_->setText(QString::fromStdString(WithHtmExtension(chosen)));
}

// Values are copied even when their option is off, so a colour may be -1 and a file "none"; the
// matching On flag tells whether a value counts.
PageSkeleton PageBuilder::Choices() const {
  PageSkeleton page;
  page.title = text1_[0]->text().toStdString();
  page.description = text1_[1]->text().toStdString();
  page.keywords = text1_[2]->text().toStdString();
  page.backColorOn = colorChecks_[0]->isChecked();
  page.backColor = colors_[0];
  page.linkColorOn = colorChecks_[1]->isChecked();
  page.linkColor = colors_[1];
  page.vlinkColorOn = colorChecks_[2]->isChecked();
  page.vlinkColor = colors_[2];
  page.textColorOn = colorChecks_[3]->isChecked();
  page.textColor = colors_[3];
  page.imageOn = chkImage_->isChecked();
  page.image = text2_[0]->text().toStdString();
  page.soundOn = chkSound_->isChecked();
  page.sound = text2_[1]->text().toStdString();
  page.soundLoop = chkLoop_->isChecked();
  page.fontOn = chkFont_->isChecked();
  page.fontFace = cboFonts_->currentText().toStdString();
  page.fontSize = cboSizes_->currentText().toStdString();
  return page;
}

// A page given by "Page Builder Here" or typed with a new extension was never asked about.
bool PageBuilder::ConfirmReplace() {
  std::string target = Target();
  // No question is needed when nothing would be overwritten or when the file dialog has already
  // asked about this very name.
  if (!FileExists(target) || target == confirmedTarget_) return true;
  Answer answer = prompter_.Ask({FileNameOfPath(target) + " already exists.\r\nDo you want to replace it?", kCaption,
                                 Buttons::YesNo, Icon::Exclamation, 1});
  return answer == Answer::Yes;
}

// An empty name or a refused replacement returns with the wizard still open. Past hide() it closes
// in each case, even when the host declines or the writing fails.
void PageBuilder::Finish() {
  std::string target = Target();
  if (target.empty()) {
    prompter_.Ask({"You must choose a filename! Click the browse button now.", kCaption, Buttons::Ok, Icon::Critical, 0});
    return;
  }
  if (!ConfirmReplace()) return;
  // Composed before the host is called, so the page reflects the choices as they stood when Finish
  // was pressed.
  std::string text = PageSkeletonText(Choices(), target);
  hide();
  // Gives the hiding a chance to reach the screen before the host may put up its own question.
  LetEventsRun();
  // Nothing is written unless the host has this callback and it returns true.
  if (host_.querySaveChanges && host_.querySaveChanges()) {
    // The host receives just the path, so the file has to be on disk before openDocument runs.
    if (WriteTextFile(target, text)) {
      if (host_.openDocument) host_.openDocument(target);
      if (host_.fileWritten) host_.fileWritten(target);
    } else {
      // Opening the name anyway would show an older file as if it were the new page.
      prompter_.Ask({"The page could not be written to " + target + ".", kCaption, Buttons::Ok, Icon::Critical, 0});
    }
  }
  accept();
}

bool PageBuilder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // The index found here is the colour's own, so it can be passed on as it is.
    for (int i = 0; i < 4; ++i) {
      if (watched == swatches_[i]) {
        PickSwatchColor(i);  // the swatch acts as its "x" button
        return true;
      }
      if (watched == labels_[i]) {
        EditSwatchText(i);
        return true;
      }
    }
  }
  if (watched == text4_) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // A colour value has no blanks, so the key is swallowed before it reaches the box.
      if (key->key() == Qt::Key_Space) return true;
      // Swallowed as well, or Enter would go on to the dialog and press its default button,
      // leaving the page.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        EnterTypedColor();
        return true;
      }
      // Gives up the typed text alone; passed on, the key would close the whole wizard.
      if (key->key() == Qt::Key_Escape) {
        text4_->hide();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && !warning_) {
      // Clicking elsewhere drops the typed text without using it. While the error message is open
      // warning_ prevents this, as the message itself takes the focus.
      text4_->hide();
    }
  }
  return QDialog::eventFilter(watched, event);
}
