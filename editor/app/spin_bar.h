// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QScrollBar>

// The small vertical spin bar beside a number field, whose up arrow (and Up key, and
// wheel turned up) counts up. A scroll bar's top end is its lowest value, so the bar runs
// on the negated scale underneath: its top end holds the highest number.
class SpinBar : public QScrollBar {
  Q_OBJECT
 public:
  SpinBar(int minimum, int maximum, QWidget* parent);
  int Value() const { return -value(); }
  void SetValue(int number) { setValue(-number); }

 signals:
  void ValueChanged(int number);
};
