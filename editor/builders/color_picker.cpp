// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/color_picker.h"

#include "editor/builders/color_values.h"
#include "editor/colour/color_scheme.h"
#include "platform/window_helpers.h"
#include "shared/app_paths.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "shared/text_file.h"
#include "shared/string_ops.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The favourite last confirmed with OK, for the next opening without a starting colour.
int rememberedFavourite = -1;

// Each key in this section is a colour's name and its value is the hex text.
constexpr const char* kFavouritesSection = "FavoriteColors";

std::string FavouritesFile() { return DataFile("colors.dat"); }

// Red is the lowest byte, the order HexColor takes: #FF8000 becomes 255 + 256 * 128 + 0 = 33023.
int32_t ColorNumber(QColor c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

}  // namespace

// Hue runs from left to right. The top row has full colours, and going down they fade until the
// bottom row is an even mid grey.
QImage ColorPalette(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The max keeps an image one pixel high from dividing by zero.
      double saturation = 1.0 - static_cast<double>(y) / std::max(1, height - 1);
      // Brightness falls from 1.0 at full saturation to 0.5 at none. Dividing by width keeps the
      // hue below 1, so the last column does not repeat the red of the first.
      image.setPixelColor(x, y, QColor::fromHsvF(static_cast<double>(x) / width, saturation, 1.0 - 0.5 * (1 - saturation)));
    }
  return image;
}

ColorPicker::ColorPicker(int32_t start, Prompter& prompter, QWidget* owner) : QDialog(owner), prompter_(prompter) {
  setWindowTitle(QCoreApplication::translate("ColorPicker", "Color Picker"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  lblColor_ = new QLabel("AaBbYyZz", this);
  QFont sampleFont("Arial", 14, QFont::Bold);
  lblColor_->setFont(sampleFont);
  lblColor_->setAlignment(Qt::AlignCenter);
  // Without this the label would not paint the background colour that ShowColor puts in its
  // palette.
  lblColor_->setAutoFillBackground(true);
  lblColor_->setMinimumHeight(48);
  lblColor_->setToolTip(QCoreApplication::translate("ColorPicker", "Right-click or click to choose the background or the text colour"));
  // A label has no click signal, so its clicks are caught in eventFilter.
  lblColor_->installEventFilter(this);

  auto* sliders = new QGridLayout;
  const char* names[3] = {"Red", "Green", "Blue"};
  for (int i = 0; i < 3; ++i) {
    cSlide_[i] = new QSlider(Qt::Vertical, this);
    cSlide_[i]->setRange(0, 255);
    cSlide_[i]->setInvertedAppearance(true);  // position 0 at the top
    cSlide_[i]->setMinimumHeight(140);
    bars_[i] = new QLabel(this);
    bars_[i]->setFixedWidth(8);
    bars_[i]->setAutoFillBackground(true);
    cText_[i] = new QLineEdit(this);
    cText_[i]->setReadOnly(true);
    cText_[i]->setMaxLength(3);
    cText_[i]->setFixedWidth(40);
    cText_[i]->installEventFilter(this);
    sliders->addWidget(new QLabel(names[i], this), 0, i * 2, 1, 2, Qt::AlignHCenter);
    sliders->addWidget(cSlide_[i], 1, i * 2);
    sliders->addWidget(bars_[i], 1, i * 2 + 1);
    sliders->addWidget(cText_[i], 2, i * 2, 1, 2);
    connect(cSlide_[i], &QSlider::valueChanged, this, [this, i] { OnSliderMoved(i); });
  }

  palette_ = ColorPalette(180, 150);
  image1_ = new QLabel(this);
  image1_->setPixmap(QPixmap::fromImage(palette_));
  image1_->setCursor(Qt::CrossCursor);
  // As large as the image, so a mouse position in the label is also a pixel position in palette_.
  image1_->setFixedSize(palette_.size());
  image1_->installEventFilter(this);

  cboHex_ = new QLineEdit("#000000", this);
  cboHex_->setMaxLength(7);
  cboHex_->installEventFilter(this);  // Enter applies the value and leaves the picker open
  // Typing a value other than the selected favourite's drops the selection and turns the button
  // back to Add. The handler uses cboColors_ and command2_, which are made further down, so the
  // text must not change before they exist.
  connect(cboHex_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (syncing_ || cboColors_->currentIndex() < 0) return;
    std::string stored = IniRead(kFavouritesSection, cboColors_->currentText().toStdString(), FavouritesFile());
    if (text.toStdString() != stored) {
      cboColors_->setCurrentIndex(-1);
      command2_->setText("&Add");
    }
  });
  cboColors_ = new QComboBox(this);
  cboColors_->setMinimumWidth(150);
  // Qt sends activated only for the user's own choice. Code that calls setCurrentIndex has to call
  // SelectFavourite itself.
  connect(cboColors_, &QComboBox::activated, this, &ColorPicker::SelectFavourite);
  command2_ = new QPushButton("&Add", this);
  connect(command2_, &QPushButton::clicked, this, &ColorPicker::AddOrRemoveFavourite);
  auto* ok = new QPushButton(QCoreApplication::translate("ColorPicker", "&OK"), this);
  auto* cancel = new QPushButton(QCoreApplication::translate("ColorPicker", "&Cancel"), this);
  ok->setDefault(true);
  // OK stays the default button, and with autoDefault off on all of them, none takes over Enter by
  // having the focus.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  command2_->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &ColorPicker::accept);
  connect(cancel, &QPushButton::clicked, this, &ColorPicker::reject);

  auto* right = new QVBoxLayout;
  right->addWidget(image1_);
  right->addWidget(new QLabel(QCoreApplication::translate("ColorPicker", "Hex:"), this));
  right->addWidget(cboHex_);
  right->addWidget(new QLabel(QCoreApplication::translate("ColorPicker", "Favorite Colors:"), this));
  auto* favRow = new QHBoxLayout;
  favRow->addWidget(cboColors_, 1);
  favRow->addWidget(command2_);
  right->addLayout(favRow);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* body = new QHBoxLayout;
  body->addLayout(sliders);
  body->addLayout(right);
  auto* column = new QVBoxLayout(this);
  column->addWidget(lblColor_);
  column->addLayout(body);
  column->addLayout(buttons);

  ShowColor(Qt::black);
  // Component 0 is slider value 255, while a new slider stands at 0. The move therefore fires
  // valueChanged, which fills the bars and the number boxes.
  for (int i = 0; i < 3; ++i) SetSliderComponent(i, 0);
  LoadFavourites();
  // -1 means no starting colour. A given one goes through the hex box and ApplyHex, so the
  // sliders, the sample and the box agree from the start.
  if (start != -1) {
    cboHex_->setText(QString::fromStdString(HexColor(start)));
    ApplyHex();
  } else if (rememberedFavourite > 0 && rememberedFavourite < cboColors_->count()) {
    cboColors_->setCurrentIndex(rememberedFavourite);
    SelectFavourite(rememberedFavourite);
  }
  setFixedSize(sizeHint());
  CenterOverWindow(this, owner);
}

// Without the data file the user is told and the list stays empty; the picker itself still works.
void ColorPicker::LoadFavourites() {
  std::string path = FavouritesFile();
  if (!FileExists(path)) {
    prompter_.Ask({"Colors Data file not found!", "Colors", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  QStringList names;
  for (const auto& key : IniLoad(path).Keys(kFavouritesSection)) names << QString::fromStdString(Trim(key));
  names.sort(Qt::CaseInsensitive);
  cboColors_->addItems(names);
  // Adding items to an empty combo box selects the first one, so the selection is cleared again.
  cboColors_->setCurrentIndex(-1);
}

QColor ColorPicker::EditedColor() const { return foreground_ ? fore_ : back_; }

// Replaces only the side being edited, then repaints the sample with both colours. The sliders and
// the hex box are left to the caller.
void ColorPicker::ShowColor(QColor color) {
  (foreground_ ? fore_ : back_) = color;
  QPalette pal = lblColor_->palette();
  pal.setColor(QPalette::Window, back_);
  pal.setColor(QPalette::WindowText, fore_);
  lblColor_->setPalette(pal);
}

// If the value changes, OnSliderMoved runs before this returns.
void ColorPicker::SetSliderComponent(int index, int component) { cSlide_[index]->setValue(255 - component); }

// Slider values run against the components: value 55 is component 200. The bar and the number are
// refreshed on each move, but the colour is mixed only if the user moved the slider.
void ColorPicker::OnSliderMoved(int index) {
  int component = 255 - cSlide_[index]->value();
  QPalette pal = bars_[index]->palette();
  pal.setColor(QPalette::Window, QColor(index == 0 ? component : 0, index == 1 ? component : 0, index == 2 ? component : 0));
  bars_[index]->setPalette(pal);
  cText_[index]->setText(QString::number(component));
  // While ApplyHex sets the sliders one by one, a mix of old and new components must not reach the
  // sample or overwrite the hex box.
  if (syncing_) return;
  QColor color(255 - cSlide_[0]->value(), 255 - cSlide_[1]->value(), 255 - cSlide_[2]->value());
  ShowColor(color);
  cboHex_->setText(QString::fromStdString(HexColor(ColorNumber(color))));
}

// Carries the hex box's value to the sliders and the sample. Text that fails a check brings a
// message and leaves both as they were.
void ColorPicker::ApplyHex() {
  std::string text = UpperCase(cboHex_->text().toStdString());
  if (text.empty() || text[0] != '#') {
    prompter_.Ask({"Please proceed the Hex color with a pound sign(#).", "Color Builder", Buttons::Ok, Icon::Information, 0});
    return;
  }
  std::string digits = NormalizedHexDigits(text);
  if (!IsHexColorText(digits)) {
    prompter_.Ask({std::string(kInvalidHexColor) + "Special: #", "Color Builder", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  // One pair per component: 87CEEB gives 135, 206 and 235.
  int components[3] = {HexPairValue(digits.substr(0, 2)), HexPairValue(digits.substr(2, 2)), HexPairValue(digits.substr(4, 2))};
  syncing_ = true;
  for (int i = 0; i < 3; ++i) SetSliderComponent(i, components[i]);
  syncing_ = false;
  // Needed here because OnSliderMoved did not update the sample while syncing_ was set.
  ShowColor(QColor(components[0], components[1], components[2]));
}

// Loads the favourite's colour and makes the button offer its removal. An index outside the list
// only resets the button to Add.
void ColorPicker::SelectFavourite(int index) {
  if (index < 0 || index >= cboColors_->count()) {
    command2_->setText("&Add");
    return;
  }
  std::string hex = IniRead(kFavouritesSection, cboColors_->itemText(index).toStdString(), FavouritesFile());
  if (!hex.empty()) {
    // Keeps the text handler from taking this change for typing and dropping the selection just
    // made.
    syncing_ = true;
    cboHex_->setText(QString::fromStdString(hex));
    syncing_ = false;
    ApplyHex();
  }
  command2_->setText("&Remove");
}

void ColorPicker::AddOrRemoveFavourite() {
  // The button's caption is the only record of what it does, so this text must match the one set
  // elsewhere exactly.
  if (command2_->text() == "&Remove") {
    int index = cboColors_->currentIndex();
    if (index < 0) return;
    IniWrite(kFavouritesSection, cboColors_->itemText(index).toStdString(), std::nullopt, FavouritesFile());
    cboColors_->removeItem(index);
    if (cboColors_->count() > 0) {
      cboColors_->setCurrentIndex(0);
      // Setting the index does not send activated, so the new selection's colour is loaded by
      // hand.
      SelectFavourite(0);
    } else {
      cboColors_->setCurrentIndex(-1);
      command2_->setText("&Add");
    }
    return;
  }
  // ApplyHex returns no result, so the text is checked again below before it is stored.
  ApplyHex();
  std::string hex = UpperCase(cboHex_->text().toStdString());
  if (hex.size() != 7) {
    prompter_.Ask({"The hex value must be 7 characters long. A pound sign (#) must proceed it followed by 6 alpha-numerics",
                   "Add", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  // The count catches text of the right length with a second pound sign, such as #12#456.
  if (!IsHexColorText(hex) || CountOccurrences(hex, "#") != 1) {
    prompter_.Ask({std::string(kInvalidHexColor) + "Pound: #", "Color Builder", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  std::string name;
  // Asks until the name is unused. Cancel, an empty name, or any answer but Yes to the question
  // about a new name ends without storing anything.
  for (;;) {
    auto answer = prompter_.Input("Please give this hex value a unique Color Name.\r\n\r\nColor Name:", "Add Color", "");
    if (!answer || answer->empty()) return;
    name = *answer;
    if (cboColors_->findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) break;
    if (prompter_.Ask({"This color name is already being used..\r\n\r\nSpecify a new name?", "Add Color", Buttons::YesNo,
                       Icon::None, 0}) != Answer::Yes)
      return;
  }
  IniWrite(kFavouritesSection, name, hex, FavouritesFile());
  // The list is rebuilt to keep it sorted, so the new entry's index has to be looked up by name
  // afterwards.
  QStringList names;
  for (int i = 0; i < cboColors_->count(); ++i) names << cboColors_->itemText(i);
  names << QString::fromStdString(name);
  names.sort(Qt::CaseInsensitive);
  cboColors_->clear();
  cboColors_->addItems(names);
  cboColors_->setCurrentIndex(static_cast<int>(names.indexOf(QString::fromStdString(name))));
  command2_->setText("&Remove");
}

// Changes the sample only; the sliders and the hex box follow when the mouse button is released.
// Points outside the image, as in a drag that leaves it, keep the last colour.
void ColorPicker::PickFromPalette(const QPoint& point) {
  if (!palette_.rect().contains(point)) return;
  ShowColor(palette_.pixelColor(point));
}

void ColorPicker::SetEditingForeground(bool foreground) {
  // Must come first: EditedColor below then gives the other side's colour, which ApplyHex passes
  // on to the sliders.
  foreground_ = foreground;
  cboHex_->setText(QString::fromStdString(HexColor(ColorNumber(EditedColor()))));
  ApplyHex();
}

void ColorPicker::accept() {
  // Letter case makes no other colour: "#87ceeb" shown as #87CEEB is what the display shows.
  std::string hex = cboHex_->text().toStdString();
  // They differ when a value was typed but not applied with Enter, for example. Any answer but Yes
  // keeps the picker open.
  if (UpperCase(hex) != HexColor(ColorNumber(EditedColor()))) {
    if (prompter_.Ask({"The hex value listed in the hex box differs from the Color Value of the display.. Use anyway?",
                       "Color Builder", Buttons::YesNo, Icon::Question, 0}) != Answer::Yes)
      return;
  }
  // Handed on as the box shows it, letter case included.
  result_ = hex;
  // This is -1 when no favourite is selected, so the next opening then has none to restore.
  rememberedFavourite = cboColors_->currentIndex();
  QDialog::accept();
}

void ColorPicker::reject() {
  // An empty result is how PickColor's caller learns of a cancel; Escape and the close button come
  // through here too.
  result_.clear();
  QDialog::reject();
}

// Handles Enter in the hex box, dragging over the palette, a click on the sample and focus in the
// number boxes. Events not taken here go on to QDialog.
bool ColorPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cboHex_ && event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ApplyHex();
      // Taking the key keeps it from reaching the default button, which would close the picker.
      return true;
    }
  } else if (watched == image1_) {
    auto at = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };  // mouse events only
    if (event->type() == QEvent::MouseButtonPress) {
      picking_ = true;
      PickFromPalette(at());
    } else if (event->type() == QEvent::MouseMove && picking_) {
      PickFromPalette(at());
    } else if (event->type() == QEvent::MouseButtonRelease && picking_) {
      picking_ = false;
      // Now the drag is over, the picked colour goes into the box and from there to the sliders.
      cboHex_->setText(QString::fromStdString(HexColor(ColorNumber(EditedColor()))));
      ApplyHex();
      cboColors_->setCurrentIndex(-1);
      command2_->setText("&Add");
    }
  } else if (watched == lblColor_ && event->type() == QEvent::MouseButtonRelease) {
    QMenu menu(this);
    QAction* back = menu.addAction("Back Ground Color");
    QAction* fore = menu.addAction("Fore Ground Color");
    back->setCheckable(true);
    fore->setCheckable(true);
    back->setChecked(!foreground_);
    fore->setChecked(foreground_);
    // Null when the menu is dismissed; the edited side then stays as it is.
    QAction* chosen = menu.exec(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    if (chosen) SetEditingForeground(!foreground_);
    return true;
  } else if (event->type() == QEvent::FocusIn) {
    for (auto* box : cText_)
      if (watched == box) QTimer::singleShot(0, box, [box] { SelectAllText(box); });
  }
  return QDialog::eventFilter(watched, event);
}

// Blocks until the picker closes. Returns the hex text after OK and an empty string after a
// cancel; a start of 33023 opens it on #FF8000, and -1 gives no colour.
std::string PickColor(int32_t start, Prompter& prompter, QWidget* owner) {
  ColorPicker picker(start, prompter, owner);
  picker.exec();
  return picker.Result();
}
