// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Acts on a modal dialog that the code under test is about to open: `act` runs with the
// first visible top-level widget of type T once it shows (the modal loop is running then).
// Gives up after five seconds, or when its test has ended, so that a dialog that never opens
// neither stalls later tests nor has this act on a later test's dialog.
// With `name`, only a widget of that object name counts.
template <class T>
void WhenShown(std::function<void(T*)> act, const QString& name = {}) {
  auto* timer = new QTimer(qApp);  // ended with the application when the dialog never shows
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(5);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QObject::connect(timer, &QTimer::timeout, [timer, act, clock, name, test] {
    auto end = [timer] {
      timer->stop();
      timer->deleteLater();
    };
    if (::testing::UnitTest::GetInstance()->current_test_info() != test || clock->elapsed() > 5000) return end();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<T*>(w);
      if (dialog && dialog->isVisible() && (name.isEmpty() || dialog->objectName() == name)) {
        end();
        act(dialog);
        return;
      }
    }
  });
  timer->start();
}
