// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/builders/font_tag.h"

#include <QDialog>
#include <QFont>
#include <QIcon>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class Prompter;

// One installed font as the list shows it.
struct InstalledFont {
  std::string name;
  bool trueType = false;  // scalable outlines
};
// The desktop's font families in the order it lists them.
std::vector<InstalledFont> InstalledFonts();

// The white box showing "Tamberly" in the chosen font.
class FontSample : public QWidget {
 public:
  explicit FontSample(QWidget* parent);
  QFont sampleFont;
  QColor textColor = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// "Font Builder": faces, size, colour, bold and italic for a FONT tag around the selection.
class FontBuilder : public QDialog {
  Q_OBJECT
 public:
  FontBuilder(std::function<void(const std::string&, const std::string&)> wrap, Prompter& prompter, QWidget* owner,
              std::vector<InstalledFont> fonts = InstalledFonts());

  // The controls' commands, as clicks and keys run them.
  void LoadFontBatch();                      // one tick of the font loader
  void ShowFace(QTreeWidgetItem* row);       // a click on a font row
  void AddFace(QTreeWidgetItem* row);        // a double click on a font row
  void RemoveSelectedFace();
  void MoveSelectedFace(int step);           // -1 up, +1 down
  void ChooseSizeSystem(FontSizeSystem system);
  void ChooseSizeEntry(int index);
  void PickFontColor();                      // the "x" button or a click on the swatch
  void accept() override;                    // "&OK"

  FontTagChoices Choices() const;
  QTreeWidget* fontList() const { return fList_; }
  QListWidget* selectedFonts() const { return list1_; }
  QRadioButton* sizeOption(FontSizeSystem system) const { return fsizes_[static_cast<int>(system)]; }
  QComboBox* sizes() const { return cboSizes_; }
  QCheckBox* colorOption() const { return check1_; }
  QCheckBox* boldOption() const { return check2_[0]; }
  QCheckBox* italicOption() const { return check2_[1]; }
  FontSample* sample() const { return picscroll_; }
  QTimer* fontLoader() const { return fontloader_; }
  QMenu* facesMenu() const { return mnuFonts_; }
  // The faces menu brought up to date for the selection, as the right mouse button shows it.
  void UpdateFacesMenu();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetColor(int32_t color);
  void ClearColor();
  void RepaintSample();

  std::function<void(const std::string&, const std::string&)> wrap_;
  Prompter& prompter_;
  std::vector<InstalledFont> fonts_;
  int nextFont_ = 0;
  QIcon trueTypeMark_;
  int32_t color_ = -1;
  FontSizeSystem system_ = FontSizeSystem::None;
  QTreeWidget* fList_;
  QListWidget* list1_;
  QRadioButton* fsizes_[4];
  QComboBox* cboSizes_;
  QCheckBox* check1_;
  QLabel* piccolor_;
  QCheckBox* check2_[2];
  FontSample* picscroll_;
  QTimer* fontloader_;
  QMenu* mnuFonts_;
  QAction* moveUp_;
  QAction* moveDown_;
};

// The small mark of scalable (TrueType) fonts in the font list.
QIcon TrueTypeMark();
