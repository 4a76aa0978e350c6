// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class Prompter;

// The kinds of rows of the builder's list.
enum class ImageRow { Drive, BackToDrives, Parent, Folder, File };

// "Image Builder": browse the drives and folders for a picture, preview it, and insert an
// IMG tag for it before the editor's selection.
class ImageBuilder : public QDialog {
  Q_OBJECT
 public:
  // `currentFile` is the document's path (empty while untitled); `wrap` puts a text
  // before and after the selection.
  ImageBuilder(std::string currentFile, std::function<void(const std::string&, const std::string&)> wrap,
               Prompter& prompter, QWidget* owner);

  // The lists and commands, as the rows and buttons run them.
  void ListDrives();
  void ListImageFolder(const std::string& folder);
  void Preview(const std::string& path);
  void ViewNormalSize();
  void ActivateRow(QListWidgetItem* item);  // a double click or Enter on a row
  void accept() override;                   // "&OK"
  void done(int result) override;           // either way: the folder is kept for next time

  // What the user sees.
  const std::string& CurrentFolder() const { return folder_; }
  const std::string& PreviewedFile() const { return shown_; }
  QListWidget* list() const { return pView_; }
  QLabel* preview() const { return image1_; }
  QRadioButton* alignment(int i) const { return options_[i]; }
  QCheckBox* borderOption() const { return check1_; }
  QCheckBox* sizeOption() const { return check2_; }
  QLineEdit* altText() const { return text1_; }
  // The row whose key is `key`, or null.
  QListWidgetItem* Row(const std::string& key) const;
  // The natural-size window while it is open (for a look at it), else null.
  QDialog* viewer() const { return viewer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddRow(ImageRow kind, const std::string& key, const QString& text, const QIcon& icon);
  bool IsDriveRoot(const std::string& folder) const;
  void ClearAlignment(QRadioButton* option);

  std::string currentFile_;
  std::function<void(const std::string&, const std::string&)> wrap_;
  Prompter& prompter_;
  std::string folder_ = "root";
  std::string shown_;  // the previewed file (the preview's tag)
  bool listing_ = false;
  bool previewing_ = false;
  QListWidget* pView_;
  QLabel* image1_;
  QRadioButton* options_[6];
  QButtonGroup* groups_[2];
  QCheckBox* check1_;
  QCheckBox* check2_;
  QLineEdit* text1_;
  QDialog* viewer_ = nullptr;
};

// A picture file with its orientation applied, at most `box` in size when `box` is valid;
// a null image when the file cannot be read.
QImage ReadPicture(const std::string& path, QSize box = {});
