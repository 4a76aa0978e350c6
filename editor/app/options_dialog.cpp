// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/options_dialog.h"

#include "editor/app/document_commands.h"
#include "editor/app/file_format_panel.h"
#include "editor/app/window_frame.h"
#include "editor/app/main_window.h"
#include "editor/app/spin_bar.h"
#include "editor/builders/color_picker.h"
#include "editor/builders/color_values.h"
#include "editor/colour/color_scheme.h"
#include "editor/colour/editor_colouring.h"
#include "editor/tags/template_editor.h"
#include "platform/desktop.h"
#include "platform/window_helpers.h"
#include "shared/app_paths.h"
#include "shared/event_pump.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/translation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Lets the user edit the program's options on three tabs and carries the result into the window's
// settings, menu commands and colouring. The pages are filled from the settings; after that, edits
// stay in the widgets and in working_ until Apply() hands them all over, for OK as well as for the
// Apply button. Edits report through Changed(), which enables the Apply button once loading_ is
// cleared. The font names arrive in batches from a timer, and until fontsLoaded_ is set the
// preview stays blank and the saved font name counts.
constexpr int kCheckedRole = Qt::UserRole + 1;
constexpr std::pair<int, int> kFontSizes{8, 24};  // points
// The key is stored on all items, so a handler that is given only an item can find its option. The
// checked role is set on options alone, which is how ClickItem tells them from headings.
constexpr int kKeyRole = Qt::UserRole + 2;

// Settings that an option item sets directly (the bars and word wrap go through their commands).
const std::vector<std::pair<const char*, bool Settings::*>>& PlainOptions() {
  // The page's first state and Apply() both walk this table, so one new pair is both loaded and
  // saved. Its key needs a row in the tree: Checked() answers false for an unknown key, and
  // Apply() would store that.
  static const std::vector<std::pair<const char*, bool Settings::*>> options = {
      {"mInstances", &Settings::MultipleInstances}, {"ClearOnMin", &Settings::ClearOnMin},
      {"ShowStart", &Settings::ShowStartup},        {"AutoLoad", &Settings::AutoLoad},
      {"AutoTagNew", &Settings::AutoTagNew},        {"SaveUnix", &Settings::SaveUnix},
      {"OnlyRegFiles", &Settings::OnlyShowRegTypes}, {"ShowTagHelp", &Settings::TagHelp},
      {"AutoCopy", &Settings::AutoCopy},            {"AutoIndent", &Settings::autoindent},
      {"lcasefiles", &Settings::LCaseFiles},        {"statusprompt", &Settings::StatusPrompt},
      {"imgHeightWidth", &Settings::ImgHeightWidth}, {"AltFileSize", &Settings::AltFileSize},
      {"border0", &Settings::Border0},              {"VidControls", &Settings::VidControls},
      {"DesktopKeys", &Settings::DesktopShortcuts},
  };
  return options;
}

// Options that mirror a View or Edit menu entry: applying runs the entry's command.
const std::vector<std::pair<const char*, const char*>>& MenuOptions() {
  // Each pair is an option's key and the name of its menu entry. A new pair also needs a line in
  // the `initial` lambda of BuildConfigurePage, which reads these settings one by one.
  static const std::vector<std::pair<const char*, const char*>> options = {
      {"tVisible", "mnuFileToolbar"}, {"t2Visible", "mnuTagToolbar"}, {"sVisible", "mnuStatusBar"},
      {"pVisible", "mnuProjectView"}, {"WordWrap", "mnuWordWrap"}};
  return options;
}

// Digits that are a size of the range or the start of one ("1" of "12"): what can never
// become a size is refused as it is typed.
class SizeValidator : public QIntValidator {
 public:
  using QIntValidator::QIntValidator;
  // An empty field is Intermediate rather than Invalid, so that the old size can be deleted before
  // a new one is typed.
  State validate(QString& input, int&) const override {
    if (input.isEmpty()) return Intermediate;
    // Two digits are enough for the range in use; a top size of 100 or more would need a wider
    // limit here.
    if (input.size() > 2 || input.front() == '0') return Invalid;
    for (QChar c : input)
      if (c < '0' || c > '9') return Invalid;
    int value = input.toInt();
    if (value >= bottom() && value <= top()) return Acceptable;
    // With the range 8 to 24, "1" and "2" may still grow into 10 or 20 and are let through, while
    // "3" and "25" begin no size and are refused.
    for (int size = bottom(); size <= top(); ++size)
      if (QString::number(size).startsWith(input)) return Intermediate;
    return Invalid;
  }
};

// The box is only a picture drawn in the current style. The state itself lives in the item's
// kCheckedRole data, so whoever changes one has to set the other too, as SetChecked does.
QIcon CheckIcon(bool checked) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QStyleOptionButton option;
  option.rect = QRect(1, 1, 14, 14);
  option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
  QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
  return QIcon(pixmap);
}

}  // namespace

OptionsDialog::OptionsDialog(MainWindow& window) : QDialog(&window), window_(window) {
  setWindowTitle(QCoreApplication::translate("OptionsDialog", "Configuration"));
  setWindowIcon(window.windowIcon());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(BuildConfigurePage(), QCoreApplication::translate("OptionsDialog", "Configure"));
  tabs_->addTab(BuildFontPage(), QCoreApplication::translate("OptionsDialog", "Font"));
  tabs_->addTab(BuildFileTypesPage(), QCoreApplication::translate("OptionsDialog", "File Types"));
  auto* ok = new QPushButton(QCoreApplication::translate("OptionsDialog", "&OK"), this);
  auto* cancel = new QPushButton(QCoreApplication::translate("OptionsDialog", "&Cancel"), this);
  apply_ = new QPushButton(QCoreApplication::translate("OptionsDialog", "&Apply"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(apply_, &QPushButton::clicked, this, [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Apply();
    QApplication::restoreOverrideCursor();
    apply_->setEnabled(false);
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply_);
  auto* column = new QVBoxLayout(this);
  column->addWidget(tabs_);
  column->addLayout(buttons);
  apply_->setEnabled(false);
  // Building the pages already runs into Changed(), through SetColorCodes for one, at a time when
  // apply_ has not been created. The flag may therefore fall only after the button exists and has
  // been disabled.
  loading_ = false;
  tabs_->setCurrentIndex(0);
  props_->setFocus();
  setFixedSize(sizeHint().expandedTo(QSize(460, 440)));
  CenterOnScreen(this);

  // The font list fills in the background, a batch of 51 names every half second.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  for (const std::string& family : FontFamilies()) fontsToAdd_ << QString::fromStdString(family);
  fontTimer_ = new QTimer(this);
  fontTimer_->setInterval(500);
  connect(fontTimer_, &QTimer::timeout, this, &OptionsDialog::LoadFontBatch);
  // The first names come after half a second, not at once. With 120 families the ticks add 51, 51
  // and 18, so the list is complete after about a second and a half.
  fontTimer_->start();
}

QWidget* OptionsDialog::BuildConfigurePage() {
  auto* page = new QWidget(this);
  props_ = new QTreeWidget(page);
  props_->setHeaderHidden(true);
  props_->setMouseTracking(true);
  props_->installEventFilter(this);
  description_ = new QLabel(QCoreApplication::translate("OptionsDialog", "Let the mouse hang over an item to get a description of what that option does."), page);
  description_->setWordWrap(true);
  description_->setMinimumHeight(48);
  description_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  FontSpec titleFont = IconTitleFont();
  // QFont reads -1 as "use the default size", which covers a title font that comes without a
  // positive size.
  QFont treeFont(QString::fromStdString(titleFont.name), titleFont.size > 0 ? titleFont.size : -1);
  treeFont.setBold(titleFont.bold);
  treeFont.setItalic(titleFont.italic);
  props_->setFont(treeFont);
  QFont labelFont = description_->font();
  labelFont.setFamily(QString::fromStdString(titleFont.name));
  description_->setFont(labelFont);

  const Settings& s = window_.settings;
  auto initial = [&](const std::string& key) -> bool {
    for (const auto& [k, field] : PlainOptions())
      if (key == k) return s.*field;
    if (key == "tVisible") return s.tVisible;
    if (key == "t2Visible") return s.t2Visible;
    if (key == "sVisible") return s.sVisible;
    if (key == "pVisible") return s.pVisible;
    if (key == "WordWrap") return s.WordWrap;
    // The prefix is five characters long, so key[5] is the letter after it: "safe:m" is on when
    // the safety string contains an m. Apply() writes the string back with the same letters.
    if (key.rfind("safe:", 0) == 0) return s.safety.find(key[5]) != std::string::npos;
    return false;
  };
  for (const OptionRow& row : OptionRows()) {
    // at() throws for a parent that has no item yet, so the table has to list each parent ahead of
    // its children. An empty parent makes a top-level item.
    QTreeWidgetItem* item = *row.parent ? new QTreeWidgetItem(items_.at(row.parent)) : new QTreeWidgetItem(props_);
    item->setText(0, QString::fromStdString(Tr("Options", row.caption)));
    item->setData(0, kKeyRole, QString::fromUtf8(row.key));
    if (row.option) {
      bool on = initial(row.key);
      // Even an option that is off gets a value here. Headings and the template row get none, and
      // ClickItem relies on that difference.
      item->setData(0, kCheckedRole, on);
      item->setIcon(0, CheckIcon(on));
    } else {
      item->setIcon(0, QApplication::style()->standardIcon(std::string(row.key) == "edit template"
                                                               ? QStyle::SP_FileDialogDetailedView
                                                               : QStyle::SP_DirIcon));
    }
    items_[row.key] = item;
  }
  props_->expandAll();
  props_->scrollToItem(props_->topLevelItem(0));
  // "Use template for new files" always shows its "Edit template" child.
  connect(props_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (item != items_.at("AutoTagNew")) return;
    SetRedraw(props_, false);
    // Expanding again inside the collapse signal undoes the collapse, whichever way the user
    // caused it.
    item->setExpanded(true);
    SetRedraw(props_, true);
  });
  connect(props_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // eventFilter sets keyHeld_ while a key is down in the tree; a click signal that comes in
    // during that time must not toggle the option.
    if (!keyHeld_) ClickItem(item);
  });
  connect(props_, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) {
    if (!props_->hasFocus()) return;
    {
      // setCurrentItem emits currentItemChanged before it returns. The flag makes that handler
      // stand back, so a hovered item waits for the timer instead of showing its description at
      // once; the inner block ends the flag's life right after the call.
      QScopedValueRollback<bool> hovering(hovering_, true);
      props_->setCurrentItem(item);
    }
    hoverKey_ = item->data(0, kKeyRole).toString().toStdString();
    // Starting a running timer begins its 800 ms anew, so sweeping across several items shows
    // nothing until the pointer has stayed on one for that long.
    hoverTimer_->start();
  });
  // The keyboard's way through the options (arrows, Home, a typed letter) shows each one's
  // description at once. The item the tree makes current when it first takes the focus is
  // no step of the user's, so the hint stays until one.
  connect(props_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (hovering_ || !current || !previous) return;
    hoverTimer_->stop();
    ShowDescriptionOf(current->data(0, kKeyRole).toString().toStdString());
  });
  hoverTimer_ = new QTimer(this);
  hoverTimer_->setSingleShot(true);
  hoverTimer_->setInterval(800);
  connect(hoverTimer_, &QTimer::timeout, this, [this] {
    QTreeWidgetItem* current = props_->currentItem();
    // The key is compared again because another item may have become current while the timer ran.
    if (current && current->data(0, kKeyRole).toString().toStdString() == hoverKey_) ShowDescriptionOf(hoverKey_);
  });

  auto* column = new QVBoxLayout(page);
  column->addWidget(props_, 1);
  column->addWidget(description_);
  return page;
}

// Builds the font and colour controls, connects them, and only at the end loads the values, since
// those last calls work through the handlers. The font box stays empty here; LoadFontBatch fills
// it later.
QWidget* OptionsDialog::BuildFontPage() {
  auto* page = new QWidget(this);
  combo1_ = new QComboBox(page);
  combo1_->setEditable(false);
  combo2_ = new QLineEdit(page);
  combo2_->setFixedWidth(44);
  vScroll1_ = new SpinBar(kFontSizes.first, kFontSizes.second, page);
  vScroll1_->setFixedSize(16, combo2_->sizeHint().height());
  // The field takes a size typed in; a whole size moves the spin bar, which holds the size.
  // Up and Down in the field step it, and leaving the field with half a size ("1") or
  // nothing in it shows the size again.
  combo2_->setValidator(new SizeValidator(kFontSizes.first, kFontSizes.second, combo2_));
  combo2_->installEventFilter(this);
  connect(combo2_, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    int value = text.toInt(&ok);
    // A typed "1" is a number but no size, so the spin bar keeps its old value until a second
    // digit makes it, say, 12.
    if (ok && value >= kFontSizes.first && value <= kFontSizes.second) vScroll1_->SetValue(value);
  });
  connect(vScroll1_, &SpinBar::ValueChanged, this, [this](int value) {
    // Typing 12 comes back here with 12 already in the field, and leaving the text alone keeps the
    // caret where it is. setText does not emit textEdited, so the two handlers cannot chase each
    // other.
    if (combo2_->text().toInt() != value) combo2_->setText(QString::number(value));
    RedrawPreview();
    Changed();
  });
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this] {
    // The box changes its index by itself when it gets its first name, and again when it is sorted
    // and the saved font is chosen. None of these is an edit, so they must not enable the Apply
    // button.
    if (!fontsLoaded_) return;
    RedrawPreview();
    Changed();
  });

  list1_ = new QListWidget(page);
  for (int i = 0; i < kColorClassCount; ++i) list1_->addItem(QString::fromStdString(ColorOptionsModel::Caption(i)));
  list1_->setFixedHeight(list1_->sizeHintForRow(0) * 6 + 6);
  connect(list1_, &QListWidget::currentRowChanged, this, &OptionsDialog::SelectClass);
  piccolor_ = new QLabel(QCoreApplication::translate("OptionsDialog", "Color"), page);
  piccolor_->setAlignment(Qt::AlignCenter);
  piccolor_->setAutoFillBackground(true);
  piccolor_->setFixedSize(60, 24);
  piccolor_->setFrameShape(QFrame::Box);
  piccolor_->installEventFilter(this);
  command1_ = new QPushButton("x", page);
  command1_->setFixedWidth(24);
  connect(command1_, &QPushButton::clicked, this, &OptionsDialog::PickClassColor);
  bold_ = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Bold"), page);
  italic_ = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Italic"), page);
  // `clicked` is emitted for the user's clicks but not for setChecked, so ShowClass can set both
  // boxes for a newly selected class without writing to it.
  connect(bold_, &QCheckBox::clicked, this, &OptionsDialog::SetClassBold);
  connect(italic_, &QCheckBox::clicked, this, &OptionsDialog::SetClassItalic);
  chkColors_ = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Enable Color Codes"), page);
  connect(chkColors_, &QCheckBox::clicked, this, &OptionsDialog::SetColorCodes);
  picPreview_ = new QLabel(page);
  picPreview_->setAutoFillBackground(true);
  QPalette white = picPreview_->palette();
  white.setColor(QPalette::Window, Qt::white);
  picPreview_->setPalette(white);
  picPreview_->setFrameShape(QFrame::Box);
  picPreview_->setMinimumHeight(60);
  picPreview_->setAlignment(Qt::AlignCenter);

  auto* codes = new QGroupBox(QCoreApplication::translate("OptionsDialog", "Color Codes"), page);
  auto* codesGrid = new QGridLayout(codes);
  codesGrid->addWidget(list1_, 0, 0, 3, 1);
  auto* swatch = new QHBoxLayout;
  swatch->addWidget(piccolor_);
  swatch->addWidget(command1_);
  codesGrid->addLayout(swatch, 0, 1);
  codesGrid->addWidget(bold_, 1, 1);
  codesGrid->addWidget(italic_, 2, 1);

  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel(QCoreApplication::translate("OptionsDialog", "Font"), page), 0, 0);
  grid->addWidget(new QLabel(QCoreApplication::translate("OptionsDialog", "Size"), page), 0, 1);
  grid->addWidget(combo1_, 1, 0);
  auto* size = new QHBoxLayout;
  size->setSpacing(0);
  size->addWidget(combo2_);
  size->addWidget(vScroll1_);
  grid->addLayout(size, 1, 1);
  grid->addWidget(codes, 2, 0, 1, 2);
  grid->addWidget(chkColors_, 3, 0, 1, 2);
  grid->addWidget(new QLabel(QCoreApplication::translate("OptionsDialog", "Preview:"), page), 4, 0, 1, 2);
  grid->addWidget(picPreview_, 5, 0, 1, 2);

  // working_ has to be loaded before the first row is selected below, because SelectClass reads
  // the class from it.
  working_.Load(window_.Scheme());
  chkColors_->setChecked(window_.settings.ColorText);
  // setChecked emits no `clicked`, so the handler is called by hand to enable or disable the
  // colour controls.
  SetColorCodes(window_.settings.ColorText);
  // A saved size outside the range is pulled to its nearest end: 30 shows as 24, and 24 is also
  // what Apply() then passes on.
  vScroll1_->SetValue(std::clamp(window_.settings.fontsize, kFontSizes.first, kFontSizes.second));
  // Fills the field whether or not the spin bar reported a change of value.
  combo2_->setText(QString::number(vScroll1_->Value()));
  list1_->setCurrentRow(0);
  return page;
}

QWidget* OptionsDialog::BuildFileTypesPage() {
  auto* page = new QWidget(this);
  auto* explanation = new QLabel(
      QCoreApplication::translate("OptionsDialog",
                                  "When you double click a file in the project view, the file will be opened with it's associated program. "
                                  "Unless it's an HTML file or you have the files extension listed here. You can add files by typing the "
                                  "extension and clicking 'Add'."),
      page);
  explanation->setWordWrap(true);
  cboExt_ = new QComboBox(page);
  cboExt_->setEditable(true);
  // Pressing Enter in the field must not add the raw text as an item; new items come through
  // AddExtension, which brings them into one form first.
  cboExt_->setInsertPolicy(QComboBox::NoInsert);
  // The loop consumes the string field by field until it is empty, so it works on a copy of the
  // setting. Two blanks in a row give an empty field, which is skipped.
  std::string associations = window_.settings.Associations;
  while (!associations.empty()) {
    std::string ext = TakeField(associations, " ");
    if (!ext.empty()) cboExt_->addItem(QString::fromStdString(ext));
  }
  // An editable box shows its first item as soon as it has one; clearing the text leaves the field
  // ready for typing.
  cboExt_->setEditText("");
  auto* add = new QPushButton(QCoreApplication::translate("OptionsDialog", "&Add"), page);
  auto* remove = new QPushButton(QCoreApplication::translate("OptionsDialog", "&Remove"), page);
  connect(add, &QPushButton::clicked, this, [this] { AddExtension(cboExt_->currentText()); });
  connect(remove, &QPushButton::clicked, this, &OptionsDialog::RemoveExtension);
  auto* grid = new QGridLayout(page);
  grid->addWidget(explanation, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QCoreApplication::translate("OptionsDialog", "Extensions:"), page), 1, 0);
  grid->addWidget(cboExt_, 2, 0);
  grid->addWidget(add, 2, 1);
  grid->addWidget(remove, 2, 2);
  grid->setRowStretch(3, 1);
  return page;
}

void OptionsDialog::Changed() {
  if (!loading_) apply_->setEnabled(true);
}

QTreeWidgetItem* OptionsDialog::Item(const std::string& key) const {
  auto it = items_.find(key);
  return it == items_.end() ? nullptr : it->second;
}

// A key without an item counts as not checked, and so does a heading, whose missing data converts
// to false.
bool OptionsDialog::Checked(const std::string& key) const {
  QTreeWidgetItem* item = Item(key);
  return item && item->data(0, kCheckedRole).toBool();
}

void OptionsDialog::SetChecked(const std::string& key, bool on) {
  if (QTreeWidgetItem* item = Item(key)) {
    item->setData(0, kCheckedRole, on);
    item->setIcon(0, CheckIcon(on));
    Changed();
  }
}

void OptionsDialog::ClickItem(QTreeWidgetItem* item) {
  if (!item) return;
  std::string key = item->data(0, kKeyRole).toString().toStdString();
  // The template editor opens at once and on its own: it does not wait for Apply(), and cancelling
  // this dialog has no bearing on it.
  if (key == "edit template") {
    TemplateEditor editor(DataFile("autotag.dat"), this);
    editor.exec();
    return;
  }
  // The test is for a stored value, not for a true one: an option that is off holds false, which
  // is valid, and can be switched on. Items without a value go on to expand or collapse.
  if (item->data(0, kCheckedRole).isValid()) {
    SetChecked(key, !Checked(key));
    return;
  }
  if (item->childCount() > 0 && key != "AutoTagNew") item->setExpanded(!item->isExpanded());
}

QString OptionsDialog::Description() const { return description_->text(); }

void OptionsDialog::ShowDescriptionOf(const std::string& key) {
  description_->setText(QString::fromStdString(OptionDescription(key)));
}

// Runs on each timer tick and goes on at fontIndex_, where the last tick stopped. Everything after
// the early return happens once, on the tick that reaches the end of the names; an empty list gets
// there on the first tick and brings up the error message.
void OptionsDialog::LoadFontBatch() {
  // Each tick adds the next 51 screen fonts (all that are left when fewer remain).
  int end = std::min<int>(fontIndex_ + 51, static_cast<int>(fontsToAdd_.size()));
  for (; fontIndex_ < end; ++fontIndex_) {
    const QString& family = fontsToAdd_[fontIndex_];
    // A family the system lists twice under the same name gets one entry.
    if (FindListItemExact(family, combo1_) < 0) combo1_->addItem(family);
    // Pending events are handled between names, so the dialog keeps responding during a batch.
    LetEventsRun();
  }
  if (fontIndex_ < fontsToAdd_.size()) return;
  fontTimer_->stop();
  if (fontsToAdd_.isEmpty())
    window_.Prompts().Ask({Tr("OptionsDialog", "Error Loading Fonts.."), Tr("OptionsDialog", "Font Error"), Buttons::Ok, Icon::Critical, 0});
  // A font the desktop only provides under another name ("Courier New" drawn by a
  // metric-compatible face) is still the user's choice and stays in the list.
  QString current = QString::fromStdString(window_.settings.fontname);
  if (!current.isEmpty() && FindListItemExact(current, combo1_) < 0) combo1_->addItem(current);
  // Sorting moves the entries, so the saved font's index is looked up only afterwards.
  combo1_->model()->sort(0);
  QApplication::restoreOverrideCursor();
  int index = FindListItemExact(current, combo1_);
  if (index >= 0) combo1_->setCurrentIndex(index);
  // Set after the filling, sorting and selecting, so that the index changes they cause are not
  // taken for the user's. From here on the preview is drawn and Apply() takes the font from the
  // box.
  fontsLoaded_ = true;
  RedrawPreview();
}

// Choosing another class only changes what is shown, so Changed() is not called.
void OptionsDialog::SelectClass(int position) {
  working_.Select(position);
  ShowClass();
  RedrawPreview();
}

void OptionsDialog::ShowClass() {
  auto record = working_.WorkingClass();
  if (!record) return;
  // The colour number keeps red in its lowest byte, then green, then blue: 0xFF8000 gives red 0,
  // green 128 and blue 255. RedrawPreview takes it apart the same way.
  QColor color(record->color & 0xFF, (record->color >> 8) & 0xFF, (record->color >> 16) & 0xFF);
  QPalette pal = piccolor_->palette();
  pal.setColor(QPalette::Window, color);
  pal.setColor(QPalette::WindowText, Qt::black);
  piccolor_->setPalette(pal);
  bold_->setChecked(record->style & kStyleBold);
  italic_->setChecked(record->style & kStyleItalic);
}

// The argument is not used. The style is built anew from both boxes, which is why SetClassItalic
// can simply call this method.
void OptionsDialog::SetClassBold(bool) {
  auto record = working_.WorkingClass();
  if (!record) return;
  record->style = StyleOf(bold_->isChecked(), italic_->isChecked());
  working_.SetWorkingClass(*record);
  RedrawPreview();
  Changed();
}

void OptionsDialog::SetClassItalic(bool on) { SetClassBold(on); }

void OptionsDialog::PickClassColor() {
  auto record = working_.WorkingClass();
  if (!record) return;
  int32_t picked = HexToColor(PickColor(record->color, window_.Prompts(), this));
  if (picked < 0) return;  // cancelled, or no colour text
  record->color = picked;
  // Stored before ShowClass runs, because that method reads the colour back from working_.
  working_.SetWorkingClass(*record);
  ShowClass();
  RedrawPreview();
  Changed();
}

// Switching the codes off only disables the class controls; the colours and styles stay in
// working_ and return to view when the codes are switched on again.
void OptionsDialog::SetColorCodes(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(list1_), static_cast<QWidget*>(bold_), static_cast<QWidget*>(italic_),
                     static_cast<QWidget*>(piccolor_), static_cast<QWidget*>(command1_)})
    w->setEnabled(on);
  RedrawPreview();
  Changed();
}

// Goes through the spin bar, so its ValueChanged handler brings the field, the preview and the
// Apply button along.
void OptionsDialog::SetFontSize(int points) { vScroll1_->SetValue(points); }

void OptionsDialog::RedrawPreview() {
  // Until the list is complete the box may show a name that nobody chose, so no sample is drawn
  // with it.
  if (!fontsLoaded_) {
    picPreview_->clear();
    return;
  }
  QFont font(combo1_->currentText(), vScroll1_->Value());
  QColor color = Qt::black;
  // With the codes off the sample stays black and in the plain font, whatever class is selected.
  if (chkColors_->isChecked()) {
    if (auto record = working_.WorkingClass()) {
      font.setBold(record->style & kStyleBold);
      font.setItalic(record->style & kStyleItalic);
      color = QColor(record->color & 0xFF, (record->color >> 8) & 0xFF, (record->color >> 16) & 0xFF);
    }
  }
  picPreview_->setFont(font);
  QPalette pal = picPreview_->palette();
  pal.setColor(QPalette::WindowText, color);
  picPreview_->setPalette(pal);
  picPreview_->setText("AaBbYyZz");
}

void OptionsDialog::AddExtension(const QString& text) {
  if (text.trimmed().isEmpty()) return;
  // One form for all entries makes the search for duplicates work: " HTM" and ".htm" both become
  // ".htm". An extension that is already listed is not added again, but the field is cleared all
  // the same.
  QString ext = text.trimmed().toLower();
  if (!ext.startsWith('.')) ext.prepend('.');
  if (FindListItemExact(ext, cboExt_) < 0) cboExt_->addItem(ext);
  cboExt_->setEditText("");
  Changed();
}

void OptionsDialog::RemoveExtension() {
  // MatchFixedString ignores case, so ".HTM" typed into the field removes ".htm". Text that
  // matches no item removes nothing.
  int index = cboExt_->findText(cboExt_->currentText(), Qt::MatchFixedString);
  if (index >= 0) cboExt_->removeItem(index);
  cboExt_->setEditText("");
  Changed();
}

void OptionsDialog::Apply() {
  Settings& s = window_.settings;
  // Plain options are copied whether they changed or not. The options that mirror a menu entry are
  // left to their commands in the next loop.
  for (const auto& [key, field] : PlainOptions()) s.*field = Checked(key);
  for (const auto& [key, action] : MenuOptions()) {
    QAction* entry = window_.Action(action);
    // These commands toggle, so one runs only where the entry's state differs from the option;
    // triggering it regardless would turn a bar the user wanted to keep off. An entry that is not
    // found is passed over.
    if (entry && entry->isChecked() != Checked(key)) {
      if (std::string(key) == "WordWrap") window_.ToggleWordWrap();
      else entry->trigger();
    }
  }
  // Rebuilt from nothing, so letters no longer ticked disappear: with the first and last option
  // on, the result is "md".
  s.safety.clear();
  if (Checked("safe:m")) s.safety += "m";
  if (Checked("safe:c")) s.safety += "c";
  if (Checked("safe:d")) s.safety += "d";
  std::string associations;
  // Joins the items with single blanks, the form BuildFileTypesPage splits again, with no blank
  // ahead of the first.
  for (int i = 0; i < cboExt_->count(); ++i) associations += (i ? " " : "") + cboExt_->itemText(i).toStdString();
  s.Associations = associations;
  window_.ApplyShortcuts();
  // A new page's line ends follow the option at once.
  window_.Frame().FileFormat()->Show(window_.document(), window_.Documents().NewDocumentLineEnds());
  // While the names are still loading, the box's current entry is no choice of the user's, so
  // pressing OK early keeps the saved font.
  std::string fontName = fontsLoaded_ && !combo1_->currentText().isEmpty() ? combo1_->currentText().toStdString()
                                                                            : s.fontname;
  window_.Colouring().ApplyColorOptions(working_, fontName, vScroll1_->Value(), chkColors_->isChecked());
}

void OptionsDialog::accept() {
  Apply();
  QDialog::accept();
}

// Handles the keys, focus changes and clicks of three child widgets. It returns true only for
// input it has dealt with itself, which then never reaches the widget; the rest goes on as usual.
bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == props_) {
    if (event->type() == QEvent::FocusOut) {
      // Losing the focus to a popup does not count as leaving the tree.
      treeLeft_ = static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    } else if (event->type() == QEvent::FocusIn) {
      // Tabbing back into the tree shows the description of the option it lands on, once
      // the tree has made one current (as it does when it has none). The focus it takes as
      // the dialog opens leaves the hint.
      Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (treeLeft_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
        QTimer::singleShot(0, this, [this] {
          if (QTreeWidgetItem* current = props_->currentItem())
            ShowDescriptionOf(current->data(0, kKeyRole).toString().toStdString());
        });
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Swallowing the key here keeps Enter from also pressing the default OK button, which
        // would close the dialog. It returns before keyHeld_ is set.
        ClickItem(props_->currentItem());
        return true;
      }
      keyHeld_ = true;
    } else if (event->type() == QEvent::KeyRelease) {
      keyHeld_ = false;
    }
  } else if (watched == combo2_) {
    if (event->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The new size is set on the spin bar, whose handler then rewrites the field. Selecting
        // the text lets the next typed digit replace it.
        vScroll1_->SetValue(vScroll1_->Value() + (key == Qt::Key_Up ? 1 : -1));
        combo2_->selectAll();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && !combo2_->hasAcceptableInput()) {
      combo2_->setText(QString::number(vScroll1_->Value()));
    }
  } else if (watched == piccolor_ && event->type() == QEvent::MouseButtonPress && piccolor_->isEnabled()) {
    // An event filter sees a press even on a disabled label, hence the isEnabled() test: with the
    // colour codes off, a click on the swatch must not open the picker.
    PickClassColor();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
