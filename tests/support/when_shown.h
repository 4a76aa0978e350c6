#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Acts on a modal dialog that the code under test is about to open: `act` runs with the
// first visible top-level widget of type T once it shows (the modal loop is running then).
// Gives up after five seconds so that a dialog that never opens cannot stall later tests.
// With `name`, only a widget of that object name counts.
template <class T>
void WhenShown(std::function<void(T*)> act, const QString& name = {}) {
  auto* timer = new QTimer(qApp);  // ended with the application when the dialog never shows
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

