// SPDX-License-Identifier: GPL-3.0-or-later
// The runs sink: the runs as a view colours its text with them.
#include "editor/colour/color_code_sink.h"

void ColourRunsSink::Take(const ColourRunBatch& batch) {
  for (size_t i = 0; i < batch.count; ++i) {
    if (batch.Length(i) == 0) continue;
    if (!runs_.empty() && runs_.back().Class() == batch.runs[i].Class()) continue;  // it goes on
    runs_.push_back(batch.runs[i]);
  }
}

static_assert(static_cast<int>(RunClass::Error) == static_cast<int>(ColorClassId::Error) &&
              static_cast<int>(RunClass::Comment) == static_cast<int>(ColorClassId::Comment));

RunLook LookOfRun(const ColorScheme& scheme, RunClass cls) {
  if (cls == RunClass::Plain) return {scheme.Class(ColorClassId::Normal).color, false, false};
  // The first six run classes are the scheme's, in its order.
  const ColorClass& c = scheme.classes[static_cast<size_t>(cls)];
  return {c.color, (c.style & kStyleBold) != 0, (c.style & kStyleItalic) != 0};
}
