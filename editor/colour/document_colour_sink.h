// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/colour/color_code_sink.h"
#include "editor/document/document.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

// The view's sink: the engine's runs laid straight onto the document's colour table, so that
// the editor never reads colours back from RTF. Plain C++.
//
// The coloured text is the document's own from store offset `base` on, in any line-end form:
// as the file had it, in store form, or with CR LF for every line end. A CR LF is one '\n' in
// the document and takes the look of its LF; a run that starts inside a character starts
// after it, so the character keeps the look it starts in. Each class is shown as LookOfRun
// says (a colour number beyond six hex digits shows black, as in the RTF's colour table).
class DocumentColourSink : public ColourSink {
 public:
  DocumentColourSink(Document& document, const ColorScheme& scheme, size_t base);
  ~DocumentColourSink() override;
  DocumentColourSink(const DocumentColourSink&) = delete;
  DocumentColourSink& operator=(const DocumentColourSink&) = delete;

  // Runs before the colours of a stretch are laid: the document must hold its text up to
  // store offset `end` by then (a page going in is installed as its colours come).
  std::function<void(size_t end)> beforeLay;

  void Take(const ColourRunBatch& batch) override;
  // Lays what is still held; the store offset the colours reach.
  size_t Close();

 private:
  // The store offset of a place of the coloured text (`at` ascending from call to call).
  size_t StoreOffset(std::string_view text, size_t at);
  void Lay();

  Document& doc_;
  std::array<uint16_t, kRunClassCount> styles_{};
  size_t textAt_ = 0, storeAt_ = 0;  // a place of the text and its store offset
  // Runs held for the stretch [heldFrom_, heldTo_) of the store, rebased to its start.
  StyleRuns held_;
  size_t heldFrom_ = 0, heldTo_ = 0;
};
