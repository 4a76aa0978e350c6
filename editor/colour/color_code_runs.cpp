// SPDX-License-Identifier: GPL-3.0-or-later
// The runs sink: the runs as a view colours its text with them.
#include "editor/colour/color_code_sink.h"

void ColourRunsSink::Take(const ColourRunBatch& batch) {
  // Without a branch per run: each is written at the end and kept when it is not empty
  // and not of the class of the one kept before. That class is also the class of the last
  // run that was not empty (such a run is kept, or is of the kept one's class), so the
  // class carried from run to run does not wait for the decision to keep: the two
  // chains from one run to the next are one operation each.
  size_t kept = runs_.size();
  runs_.resize(kept + batch.count + 1);
  ColourRun* out = runs_.data();
  const ColourRun* in = batch.runs;
  uint64_t last = kept > 0 ? static_cast<uint64_t>(out[kept - 1].Class()) : ~uint64_t{0};
  const size_t count = batch.count;
  for (size_t i = 0; i < count; ++i) {
    const ColourRun run = in[i];
    const size_t start = run.Start();
    const size_t next = i + 1 < count ? in[i + 1].Start() : batch.end;
    const uint64_t cls = static_cast<uint64_t>(run.Class());
    out[kept] = run;
    const bool filled = next != start;
    kept += filled & (cls != last);
    last = filled ? cls : last;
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
