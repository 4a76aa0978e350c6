// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

// "File Properties" of one queue row: names, transfer type, the probable web address,
// the size and three modem transfer times. "&OK" is the only way out.
class FilePropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  FilePropertiesDialog(const PublishProfile& profile, const QueueEntry& entry, QWidget* owner);
  std::string ChosenType() const;

  QLineEdit* localBox() const { return local_; }
  QLineEdit* remoteBox() const { return remote_; }
  QLineEdit* urlBox() const { return url_; }
  QLabel* sizeLabel() const { return size_; }
  QLabel* timeLabel(int i) const { return times_[i]; }
  QRadioButton* asciiOption() const { return ascii_; }
  QRadioButton* binaryOption() const { return binary_; }

 protected:
  void reject() override {}  // no Escape, no close box: only "&OK"

 private:
  QLineEdit* local_;
  QLineEdit* remote_;
  QLineEdit* url_;
  QLabel* size_;
  QLabel* times_[3];
  QRadioButton* ascii_;
  QRadioButton* binary_;
};
