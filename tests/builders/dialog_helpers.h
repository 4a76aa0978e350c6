#pragma once
#include "editor/builders/color_picker.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

// Acts on a modal dialog that the code under test is about to open: `act` runs with the
// first visible top-level widget of type T once it shows (the modal loop is running then).
// Gives up after five seconds so that a dialog that never opens cannot stall later tests.
// With `name`, only a widget of that object name counts.
template <class T>
void WhenShown(std::function<void(T*)> act, const QString& name = {}) {
  auto* timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act, clock, name] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<T*>(w);
      if (dialog && dialog->isVisible() && (name.isEmpty() || dialog->objectName() == name)) {
        timer->stop();
        timer->deleteLater();
        act(dialog);
        return;
      }
    }
    if (clock->elapsed() > 5000) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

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
