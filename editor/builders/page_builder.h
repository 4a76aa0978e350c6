// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/builders/page_skeleton.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class Prompter;

// What the Page Builder needs of the editor once the page is written.
struct PageBuilderHost {
  std::function<bool()> querySaveChanges;                 // false: the user cancelled
  std::function<bool(const std::string&)> openDocument;
  std::function<void(const std::string&)> fileWritten;    // the project view shows the new file
};

// "Page Builder": a four-page wizard that writes a page skeleton to a file and opens it.
class PageBuilder : public QDialog {
  Q_OBJECT
 public:
  // `target` is the file to write, or empty until the user browses for one.
  PageBuilder(const std::string& target, PageBuilderHost host, Prompter& prompter, QWidget* owner);

  // The buttons and the controls' commands, as a click runs them.
  void Next();  // also "&Finish" on the last page
  void Back();
  void Finish();
  void Browse();
  void PickSwatchColor(int swatch);  // the "x" button or a click on the swatch
  void EditSwatchText(int swatch);   // a click on the swatch's label
  void EnterTypedColor();            // Enter in the colour box

  // The page as the choices stand, and what the user sees.
  PageSkeleton Choices() const;
  std::string Target() const;
  int Page() const;
  QLineEdit* field(int i) const { return text1_[i]; }  // title, description, keywords
  QCheckBox* colorOption(int swatch) const { return colorChecks_[swatch]; }
  QLabel* swatchLabel(int swatch) const { return labels_[swatch]; }
  QLabel* swatch(int swatch) const { return swatches_[swatch]; }
  QCheckBox* imageOption() const { return chkImage_; }
  QCheckBox* soundOption() const { return chkSound_; }
  QCheckBox* loopOption() const { return chkLoop_; }
  QLineEdit* imageBox() const { return text2_[0]; }
  QLineEdit* soundBox() const { return text2_[1]; }
  QCheckBox* fontOption() const { return chkFont_; }
  QComboBox* fonts() const { return cboFonts_; }
  QComboBox* sizes() const { return cboSizes_; }
  QLineEdit* colorBox() const { return text4_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* backButton() const { return back_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildPage0();
  QWidget* BuildPage1();
  QWidget* BuildPage2();
  QWidget* BuildPage3();
  QWidget* ColorRow(int swatch, QCheckBox* option);
  void ShowPage(int page);
  void SetSwatch(int swatch, int32_t color, const QString& text);
  void ClearSwatch(int swatch);
  void ChooseFile(int which, bool ticked);
  void UpdateLoopOption();
  bool ConfirmReplace();

  PageBuilderHost host_;
  Prompter& prompter_;
  int page_ = 0;
  std::string confirmedTarget_;  // a name the save dialog already asked about replacing
  QStackedWidget* pages_;
  QLineEdit* text1_[3];
  QCheckBox* colorChecks_[4];
  QLabel* swatches_[4];
  QLabel* labels_[4];
  int32_t colors_[4] = {-1, -1, -1, -1};
  QCheckBox* chkImage_;
  QCheckBox* chkSound_;
  QCheckBox* chkLoop_;
  QLineEdit* text2_[2];
  QCheckBox* chkFont_;
  QComboBox* cboFonts_;
  QComboBox* cboSizes_;
  QLineEdit* text3_;
  QLineEdit* text4_;
  int text4Swatch_ = -1;
  bool warning_ = false;
  QPushButton* cancel_;
  QPushButton* back_;
  QPushButton* next_;
};

// The picture beside the wizard's pages.
QPixmap WizardPicture(int width, int height);
