// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Paint events of a widget and its children while nothing happens: the pending events are
// run until three rounds in a row paint nothing (the first paints settle; a repaint may need
// a round to post its request and one to run it), then `rounds` more rounds are counted. A
// widget that schedules a repaint from its own paint never settles and keeps painting.
// Counting rounds of the event loop, not time, keeps the answer the same on a slow machine.
inline int PaintsWhileIdle(QWidget* widget, int rounds = 20) {
  struct Counter : QObject {
    QWidget* root = nullptr;
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
      auto* painted = static_cast<QWidget*>(watched);
      if (painted == root || root->isAncestorOf(painted)) ++paints;
      return false;
    }
  } counter;
  counter.root = widget;
  qApp->installEventFilter(&counter);
  for (int settle = 0, quiet = 0; settle < 100 && quiet < 3; ++settle) {
    int before = counter.paints;
    QApplication::processEvents();
    quiet = counter.paints == before ? quiet + 1 : 0;
  }
  counter.paints = 0;
  for (int k = 0; k < rounds; ++k) QApplication::processEvents();
  qApp->removeEventFilter(&counter);
  return counter.paints;
}
