// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/document.h"

#include <QWidget>

#include <string>

class QLabel;

// The status bar's panels at its right end that name how the document's file is written:
// its encoding ("UTF-8", "UTF-16 LE", "Shift_JIS") and the style of its line ends ("CRLF",
// "LF", "CR"; for a new page the style a save will write).
class FileFormatPanel : public QWidget {
  Q_OBJECT
 public:
  explicit FileFormatPanel(QWidget* parent);
  // Shows the document as it stands (after an open, a save or a new page).
  void Show(const Document& document, LineEnds forNew);
  QString EncodingText() const;
  QString LineEndsText() const;

 private:
  QLabel* encoding_ = nullptr;
  QLabel* lineEnds_ = nullptr;
};
