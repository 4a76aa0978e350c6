// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/document_colour_sink.h"

#include <cstring>

namespace {

// The colours are handed to the document a stretch of about this many bytes at a time, so
// that a page of many megabytes costs a few thousand calls, not one per run.
constexpr size_t kStretch = 64 * 1024;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

DocumentColourSink::DocumentColourSink(Document& document, const ColorScheme& scheme, size_t base)
    : doc_(document), storeAt_(base), heldFrom_(base), heldTo_(base) {
  for (int k = 0; k < kRunClassCount; ++k) {
    RunLook look = LookOfRun(scheme, static_cast<RunClass>(k));
    uint32_t color = look.color < 0 || look.color > 0xFFFFFF ? 0 : static_cast<uint32_t>(look.color);
    styles_[static_cast<size_t>(k)] = doc_.ColourIndex({color, false, look.bold, look.italic});
  }
}

DocumentColourSink::~DocumentColourSink() = default;

size_t DocumentColourSink::StoreOffset(std::string_view text, size_t at) {
  if (at < textAt_) {  // back within one character (a run that began inside it): no CR there
    storeAt_ -= textAt_ - at;
    textAt_ = at;
    return storeAt_;
  }
  // Every CR of a CR LF before `at` is no byte of the document's: its LF is the line end.
  size_t pairs = 0;
  for (size_t from = textAt_; from < at;) {
    const void* hit = std::memchr(text.data() + from, '\r', at - from);
    if (!hit) break;
    size_t cr = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    if (cr + 1 < text.size() && text[cr + 1] == '\n') ++pairs;
    from = cr + 1;
  }
  storeAt_ += (at - textAt_) - pairs;
  textAt_ = at;
  return storeAt_;
}

void DocumentColourSink::Take(const ColourRunBatch& batch) {
  const std::string_view text = batch.text;
  for (size_t i = 0; i < batch.count; ++i) {
    if (batch.Length(i) == 0) continue;  // a class switch that colours nothing
    size_t at = batch.runs[i].Start();
    while (at < text.size() && IsContinuation(text[at])) ++at;
    const uint16_t style = styles_[static_cast<size_t>(batch.runs[i].Class())];
    const auto start = static_cast<int32_t>(StoreOffset(text, at) - heldFrom_);
    if (!held_.empty() && held_.back().start == start) held_.pop_back();
    if (held_.empty() || held_.back().style != style) held_.push_back({start, style});
  }
  heldTo_ = StoreOffset(text, batch.end);
  // A stretch never ends inside a character: a run may begin after it.
  bool atCharacter = batch.end >= text.size() || !IsContinuation(text[batch.end]);
  if (atCharacter && heldTo_ - heldFrom_ >= kStretch) Lay();
}

void DocumentColourSink::Lay() {
  if (heldTo_ <= heldFrom_) return;
  if (beforeLay) beforeLay(heldTo_);
  doc_.SetRuns(heldFrom_, heldTo_, held_);
  // The run in force goes on into the next stretch.
  uint16_t going = held_.empty() ? 0 : held_.back().style;
  held_.assign(1, StyleRun{0, going});
  heldFrom_ = heldTo_;
}

size_t DocumentColourSink::Close() {
  Lay();
  return heldTo_;
}
