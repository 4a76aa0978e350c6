// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/spin_bar.h"

// Negates both the range and the signal, so numbers 1 to 120 run from -120 to -1.
SpinBar::SpinBar(int minimum, int maximum, QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
  setRange(-maximum, -minimum);
  setSingleStep(1);
  setPageStep(1);
  connect(this, &QScrollBar::valueChanged, this, [this](int value) { emit ValueChanged(-value); });
}
