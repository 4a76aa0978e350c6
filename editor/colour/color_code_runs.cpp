// SPDX-License-Identifier: GPL-3.0-or-later
// The runs sink: the runs as a view colours its text with them.
#include "editor/colour/color_code_sink.h"

void ColourRunsSink::Take(const ColourRunBatch& batch) {
  // Without a branch per run: each is written at the end and kept when it is not empty
  // and not of the class of the one before.
  size_t kept = runs_.size();
  runs_.resize(kept + batch.count + 1);
  ColourRun* out = runs_.data();
  int last = kept > 0 ? static_cast<int>(out[kept - 1].Class()) : -1;
  for (size_t i = 0; i < batch.count; ++i) {
    const size_t start = batch.runs[i].Start();
    const size_t next = i + 1 < batch.count ? batch.runs[i + 1].Start() : batch.end;
    const int cls = static_cast<int>(batch.runs[i].Class());
    out[kept] = batch.runs[i];
    const bool keep = next != start && cls != last;
    kept += keep;
    last = keep ? cls : last;
  }
  runs_.resize(kept);
}

static_assert(static_cast<int>(RunClass::Error) == static_cast<int>(ColorClassId::Error) &&
              static_cast<int>(RunClass::Comment) == static_cast<int>(ColorClassId::Comment));

RunLook LookOfRun(const ColorScheme& scheme, RunClass cls) {
  if (cls == RunClass::Plain) return {scheme.Class(ColorClassId::Normal).color, false, false};
  // The first six run classes are the scheme's, in its order.
  const ColorClass& c = scheme.classes[static_cast<size_t>(cls)];
  return {c.color, (c.style & kStyleBold) != 0, (c.style & kStyleItalic) != 0};
}
