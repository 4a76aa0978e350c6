// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/colour/color_options.h"

#include <QDialog>

#include <map>
#include <string>

class MainWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SpinBar;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// "Configuration": the settings in a tree of check boxes, the font and colours, and the
// extra file types. Nothing reaches the settings before OK or Apply.
class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OptionsDialog(MainWindow& window);

  // What the buttons do.
  void Apply();
  void accept() override;

  // The tree: an option's check state by key ("mInstances", "safe:d" ...).
  bool Checked(const std::string& key) const;
  void SetChecked(const std::string& key, bool on);
  void ClickItem(QTreeWidgetItem* item);
  QTreeWidgetItem* Item(const std::string& key) const;
  QString Description() const;
  void ShowDescriptionOf(const std::string& key);

  // The font and colour page.
  void SelectClass(int position);
  void SetClassBold(bool on);
  void SetClassItalic(bool on);
  void PickClassColor();
  void SetColorCodes(bool on);
  void SetFontSize(int points);
  SpinBar* fontSizeBar() const { return vScroll1_; }
  QLineEdit* fontSizeField() const { return combo2_; }
  bool FontListLoaded() const { return fontsLoaded_; }
  QComboBox* fontList() const { return combo1_; }
  QCheckBox* colorCodes() const { return chkColors_; }
  QListWidget* classList() const { return list1_; }
  QLabel* preview() const { return picPreview_; }
  const ColorOptionsModel& working() const { return working_; }

  // The file types page.
  void AddExtension(const QString& text);
  void RemoveExtension();
  QComboBox* extensions() const { return cboExt_; }

  QPushButton* applyButton() const { return apply_; }
  QTabWidget* tabs() const { return tabs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildConfigurePage();
  QWidget* BuildFontPage();
  QWidget* BuildFileTypesPage();
  void Changed();
  void LoadFontBatch();
  void RedrawPreview();
  void ShowClass();

  MainWindow& window_;
  QTabWidget* tabs_;
  QTreeWidget* props_;
  QLabel* description_;
  std::map<std::string, QTreeWidgetItem*> items_;
  QTimer* hoverTimer_;
  std::string hoverKey_;
  bool hovering_ = false;  // the pointer, not the keyboard, is moving the current item
  bool treeLeft_ = false;  // the focus has left the tree since the dialog opened
  bool keyHeld_ = false;

  QComboBox* combo1_;
  QLineEdit* combo2_;
  SpinBar* vScroll1_;
  QListWidget* list1_;
  QLabel* piccolor_;
  QPushButton* command1_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  QCheckBox* chkColors_;
  QLabel* picPreview_;
  QTimer* fontTimer_;
  QStringList fontsToAdd_;
  int fontIndex_ = 0;
  bool fontsLoaded_ = false;
  ColorOptionsModel working_;

  QComboBox* cboExt_;
  QPushButton* apply_;
  bool loading_ = true;
};

// The options tree as data: key, caption, parent key ("" for a group at the top), and
// whether the item is an option with a check box.
struct OptionRow {
  const char* key;
  const char* caption;
  const char* parent;
  bool option;
};
const std::vector<OptionRow>& OptionRows();
// The description shown for a key of the tree; empty for an unknown key.
std::string OptionDescription(const std::string& key);
