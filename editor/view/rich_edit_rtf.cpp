// SPDX-License-Identifier: GPL-3.0-or-later
// The control's RTF properties, TextRTF and SelRTF: RTF documents read into text and the
// document's colours.
#include "editor/view/rich_edit.h"

#include "platform/rtf_reader.h"
#include "platform/window_helpers.h"

StyleRuns RichEdit::RunsOfRtf(std::string_view text, const RtfContent& content) {
  // A run boundary inside a multi-byte character moves to that character's end, so the
  // character keeps the style it starts in.
  StyleRuns runs;
  runs.reserve(content.runs.size());
  for (const RtfRun& run : content.runs) {
    size_t start = std::min(run.start, text.size());
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    const RtfStyle& s = run.style;
    StyleRun converted{static_cast<int32_t>(start), doc_.ColourIndex({s.color, s.autoColor, s.bold, s.italic})};
    if (!runs.empty() && runs.back().start == converted.start) runs.back() = converted;
    else runs.push_back(converted);
  }
  NormalizeRuns(runs, static_cast<int32_t>(text.size()) + 1);
  return runs;
}

void RichEdit::SetTextRtf(const std::string& rtf) {
  if (!IsRtf(rtf)) {
    doc_.SetText(rtf);
    return;
  }
  RtfContent content = ReadRtf(rtf);
  if (!content.fontName.empty()) {
    FontSpec font = EditorFont();
    font.name = content.fontName;
    if (content.fontSize > 0) font.size = content.fontSize;
    SetEditorFont(font);
  }
  StyleRuns runs = RunsOfRtf(content.text, content);
  ++ownEdits_;
  doc_.SetStoreText(std::move(content.text), runs);
  --ownEdits_;
  Notify(true);
}

void RichEdit::SetSelRtf(const std::string& rtf) {
  RtfContent content;
  if (IsRtf(rtf)) content = ReadRtf(rtf);
  else content.text = StoreTextOf(rtf);
  StyleRuns runs = RunsOfRtf(content.text, content);
  size_t from = SelectionStart();
  Edit(from, SelectionEnd(), content.text, content.runs.empty() ? nullptr : &runs, UndoStep::Kind::Other);
  caret_ = anchor_ = from + content.text.size();
  ensureCursorVisible();
  Notify(true);
}
