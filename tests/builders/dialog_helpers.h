// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/builders/color_picker.h"
#include "tests/support/when_shown.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

// The next Color Picker takes `hex` in its hex box and OK; an empty text cancels it.
inline void AnswerColorPicker(const std::string& hex) {
  WhenShown<ColorPicker>([hex](ColorPicker* picker) {
    if (hex.empty()) {
      picker->reject();
      return;
    }
    picker->hexBox()->setText(QString::fromStdString(hex));
    picker->ApplyHex();
    picker->accept();
  });
}
