// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF sink: the document the editor control has always been given, written from the
// engine's runs.
#include "editor/colour/color_code.h"
#include "editor/colour/color_marking.h"

namespace {

// The text with RTF's special characters escaped (the font name).
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (IsRtfSpecial(c)) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

RtfColourSink::RtfColourSink(const ColorScheme& scheme, const ColorCodeOptions& options, std::string& out,
                             size_t reserve, ScanLevel level)
    : state_(std::make_unique<State>(out, reserve)) {
  for (int k = 0; k < kRunClassCount; ++k) {
    std::string rtf = SwitchRtf(scheme, static_cast<RunClass>(k));
    SwitchBytes& bytes = state_->switches[k];
    bytes.size = std::min(rtf.size(), SwitchBytes::kMax);
    std::memcpy(bytes.bytes, rtf.data(), bytes.size);
  }
  state_->write = EngineAt(level).writeRtf;
  RtfBuffer& head = state_->buffer;
  head.Put("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\fnil\\fcharset2 Symbol;}"
           "{\\f2\\fswiss\\fprq2 System;}{\\f3\\fnil ");
  head.Put(Escaped(options.fontName));  // a brace or backslash in the name would end the table early
  head.Put(";}}");
  head.Put(scheme.colorTableText);
  head.Put("\\deflang1033\\pard\\plain\\f3\\fs");
  head.Put(std::to_string(options.fontSize * 2));
  head.Put("\\cf0 ");
  head.Put(scheme.Class(ColorClassId::Normal).code);
}

RtfColourSink::~RtfColourSink() = default;

void RtfColourSink::SetWriter(const std::function<void(std::string_view)>* writer, size_t pieceSize) {
  state_->writer = writer;
  state_->pieceSize = pieceSize;
}

void RtfColourSink::Take(const ColourRunBatch& batch) { state_->write(*state_, batch); }

void RtfColourSink::Close() {
  state_->buffer.Put("}");
  if (state_->writer) state_->buffer.HandTo(*state_->writer);
  state_->buffer.Settle();
}
