// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QImage>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class Prompter;

// The Color Picker: sliders, a palette, a hex box and named favourites ("colors.dat").
class ColorPicker : public QDialog {
  Q_OBJECT
 public:
  // `start` is a colour number or -1 for none.
  ColorPicker(int32_t start, Prompter& prompter, QWidget* owner);

  // The chosen text as it stood in the hex box; empty when cancelled.
  std::string Result() const { return result_; }

  // The controls' commands, as the buttons and keys run them.
  void ApplyHex();
  void SetSliderComponent(int index, int component);
  void AddOrRemoveFavourite();
  void SelectFavourite(int index);
  void PickFromPalette(const QPoint& point);
  void SetEditingForeground(bool foreground);
  void accept() override;
  void reject() override;

  QLineEdit* hexBox() const { return cboHex_; }
  QComboBox* favourites() const { return cboColors_; }
  QPushButton* favouriteButton() const { return command2_; }
  QSlider* slider(int index) const { return cSlide_[index]; }
  QLabel* sample() const { return lblColor_; }
  QLabel* paletteView() const { return image1_; }
  QColor EditedColor() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadFavourites();
  void ShowColor(QColor color);
  void OnSliderMoved(int index);

  Prompter& prompter_;
  QLabel* lblColor_;
  QSlider* cSlide_[3];
  QLabel* bars_[3];
  QLineEdit* cText_[3];
  QLabel* image1_;
  QImage palette_;
  QLineEdit* cboHex_;
  QComboBox* cboColors_;
  QPushButton* command2_;
  bool foreground_ = false;
  bool picking_ = false;
  bool syncing_ = false;
  QColor back_ = Qt::black, fore_ = Qt::white;
  std::string result_;
};

// Opens the picker modally; the chosen text, or empty when cancelled.
std::string PickColor(int32_t start, Prompter& prompter, QWidget* owner);

// The palette picture: hues across, from full colour at the top to grey at the bottom.
QImage ColorPalette(int width, int height);
