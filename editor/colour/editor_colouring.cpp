// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/editor_colouring.h"

#include "editor/colour/document_colour_sink.h"
#include "editor/document/document.h"
#include "editor/document/typing_aids.h"
#include "editor/view/rich_edit.h"
#include "platform/busy_pump.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

namespace {

// How far the ends of a long line's part are looked for: a tag's start within this much of
// the part's natural end, a comment the part cuts within the second.
constexpr int64_t kTagReach = 16 * 1024;
constexpr int64_t kCommentReach = 64 * 1024;

}  // namespace

EditorColouring::EditorColouring(Document& document, RichEdit& view, ColouringHost& host)
    : doc_(document), rich_(view), host_(host) {}

std::string EditorColouring::ColorCodeText(std::string_view text) {
  ColorProgress progress;
  progress.show = [this](int percent) {
    host_.ShowStatus(ProgressText(percent));
    host_.ShowProgressBar(percent, true);
  };
  progress.done = [this] {
    host_.ShowProgressBar(0, false);
    host_.ShowStatus(kProgressDoneText);
  };
  return ::ColorCodeText(text, host_.Scheme(), host_.ColourSettings(), &progress);
}

// ---- whole documents

namespace {

// Thrown through the engine when a document shown meanwhile takes the place of this one.
struct Superseded {};

}  // namespace

void EditorColouring::ShowDocument(std::string_view text, bool coloured, Document::Ends ends) {
  ShowOrColour(text, coloured, false, ends);
}

void EditorColouring::ColourInPlace() {
  std::string text = doc_.Text();
  ShowOrColour(text, true, true, Document::Ends::New);
}

void EditorColouring::ShowOrColour(std::string_view text, bool coloured, bool inPlace, Document::Ends ends) {
  pending_ = {};
  const unsigned serial = ++shown_;
  BusyPump pump;
  // The window paints between the pieces, and what it runs meanwhile (a first activation, a
  // file handed over) may show a document of its own: that one then wins whole, and nothing
  // more of this one goes in.
  auto step = [&] {
    pump.Pump();
    if (serial != shown_) throw Superseded{};
  };
  try {
    ShowPieces(text, coloured, step, inPlace, ends);
  } catch (const Superseded&) {
    host_.ShowProgressBar(0, false);  // this document's progress ends with it
  }
}

ColorProgress EditorColouring::Progress(const std::function<void()>& step) {
  ColorProgress progress;
  progress.show = [this, step](int percent) {
    host_.ShowStatus(ProgressText(percent));
    host_.ShowProgressBar(percent, true);
    if (step) step();
  };
  progress.done = [this] {
    host_.ShowProgressBar(0, false);
    host_.ShowStatus(kProgressDoneText);
  };
  return progress;
}

void EditorColouring::ShowPieces(std::string_view text, bool coloured, const std::function<void()>& step,
                                 bool inPlace, Document::Ends ends) {
  const ColorCodeOptions settings = host_.ColourSettings();
  if (!coloured || !settings.colorText) {
    if (inPlace) doc_.SetRangePlain(0, doc_.TextLength());
    else doc_.SetText(text, step, ends);
    return;
  }
  // The text goes in as far as the colours that arrive need it, so the top of the page shows
  // coloured at once while the rest is still coming. Colouring in place, the text is there
  // already and only the colours are laid over it.
  // The font the engine's document names, as the whole document would set it; unchanged,
  // nothing is laid out again.
  FontSpec font = rich_.EditorFont();
  int size = settings.fontSize > 0 ? settings.fontSize : font.size;
  if (!settings.fontName.empty() && (font.name != settings.fontName || font.size != size)) {
    font.name = settings.fontName;
    font.size = size;
    rich_.SetEditorFont(font);
  }
  if (!inPlace) {
    doc_.SetText({});
    doc_.Reserve(text.size());
  }
  size_t installed = inPlace ? text.size() : 0;
  auto install = [&](size_t upTo) {
    while (installed < text.size() && doc_.StoreSize() < upTo) {
      size_t end = SliceEnd(text, installed, Document::kSlice);
      doc_.AppendText(text.substr(installed, end - installed), ends);
      installed = end;
      step();
    }
  };
  DocumentColourSink sink(doc_, host_.Scheme(), 0);
  sink.beforeLay = [&](size_t end) {
    install(end);
    step();
  };
  ColorProgress progress = Progress(step);
  ColourText(text, host_.Scheme(), sink, &progress);
  sink.Close();
  install(SIZE_MAX);
}

void EditorColouring::RecolorDocument() {
  if (colorActive_) {
    ColourInPlace();
    return;
  }
  ColorCodeOptions settings = host_.ColourSettings();
  FontSpec font = rich_.EditorFont();
  font.name = settings.fontName;
  font.size = settings.fontSize;
  rich_.SetEditorFont(font);
  pending_ = {};
  doc_.SetRangePlain(0, doc_.TextLength());
}

void EditorColouring::SyntaxRecolor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  KeepingSelection([this] { ColourInPlace(); });
  QApplication::restoreOverrideCursor();
}

void EditorColouring::KeepingSelection(const std::function<void()>& showAgain) {
  int64_t start = rich_.SelStart(), length = rich_.SelLength();
  int firstVisible = rich_.FirstVisibleLine();
  showAgain();
  rich_.SetSelStart(start);
  rich_.SetSelLength(length);
  rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
}

// ---- the pending line

namespace {

// The start of the character holding the byte at `at`.
int64_t CharacterStart(const Document& doc, int64_t at) {
  for (int back = 0; back < 3 && at > 0; ++back, --at) {
    std::string byte = doc.TextRange(at, at + 1);
    if (byte.empty() || (static_cast<unsigned char>(byte[0]) & 0xC0) != 0x80) break;
  }
  return at;
}

}  // namespace

std::pair<int64_t, int64_t> EditorColouring::ColouredRange(int64_t from, int64_t to) const {
  int firstLine = doc_.LineFromChar(from), lastLine = doc_.LineFromChar(to);
  int64_t lineStart = doc_.LineIndex(firstLine);
  int64_t lastStart = doc_.LineIndex(lastLine);
  int64_t lineEnd = lastStart + doc_.LineLength(lastStart);
  int64_t a = lineStart, b = lineEnd;
  if (from - lineStart > kLongLine) {
    // From a tag's start at least kPartReach before, the start of a comment it is in included.
    int64_t near = from - kPartReach;
    int64_t tag = doc_.LastPositionOf("<", near + 1, std::max(lineStart, near - kTagReach));
    a = tag >= 0 ? tag : CharacterStart(doc_, near);
    int64_t open = doc_.LastPositionOf("<!--", a, std::max(lineStart, a - kCommentReach));
    if (open >= 0 && doc_.LastPositionOf("-->", a, open + 1) < 0) a = open;
  }
  if (lineEnd - to > kLongLine) {
    // To the next tag's start at least kPartReach after, through the end of a comment it opens.
    int64_t near = to + kPartReach;
    int64_t tag = doc_.Find("<", near, std::min(lineEnd, near + kTagReach), false, true);
    b = tag >= 0 ? tag : CharacterStart(doc_, near);
    int64_t open = doc_.LastPositionOf("<!--", b, a);
    if (open >= 0 && doc_.LastPositionOf("-->", b, open + 1) < 0) {
      int64_t close = doc_.Find("-->", std::max(open + 4, b - 2), std::min(lineEnd, b + kCommentReach), false, true);
      if (close >= 0) b = CharacterStart(doc_, std::min(lineEnd, close + 4));  // the engine colours one character more
    }
  }
  return {a, b};
}

void EditorColouring::SetPendingLine(int line) {
  pending_ = {};
  pending_.line = line;
}

void EditorColouring::PendCaretLine() {
  int64_t caret = rich_.SelStart();
  auto [start, end] = ColouredRange(caret, caret);
  pending_.line = rich_.CaretLine();
  pending_.start = start;
  pending_.end = end;
  pending_.lineLength = doc_.LineLength(caret);
  pending_.part = end - start < pending_.lineLength;
}

std::pair<int64_t, int64_t> EditorColouring::PendingRange() const {
  int64_t lineStart = doc_.LineIndex(pending_.line);
  if (lineStart < 0) return {-1, -1};
  int64_t lineLength = doc_.LineLength(lineStart);
  if (!pending_.part) return {lineStart, lineStart + lineLength};
  // Typing happens inside the part, so what the line gained or lost is the part's.
  return {pending_.start, std::max(pending_.start, pending_.end + lineLength - pending_.lineLength)};
}

bool EditorColouring::CaretOnPending() const {
  if (pending_.line == -1 || rich_.CaretLine() != pending_.line) return false;
  if (!pending_.part) return true;
  auto [start, end] = PendingRange();
  int64_t caret = rich_.SelStart();
  return caret >= start && caret <= end;
}

void EditorColouring::PlainCaretLine(bool holdView) {
  int firstVisible = holdView ? rich_.FirstVisibleLine() : 0;
  PendCaretLine();
  rich_.SetRedraw(false);
  // A colour number beyond six hex digits shows black, as in the colour table.
  int32_t normal = host_.Scheme().Class(ColorClassId::Normal).color;
  uint32_t color = normal < 0 || normal > 0xFFFFFF ? 0 : static_cast<uint32_t>(normal);
  doc_.SetRangeStyle(pending_.start, pending_.end - pending_.start, color, false, false);
  if (holdView && rich_.FirstVisibleLine() != firstVisible) rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
  rich_.SetRedraw(true);
}

void EditorColouring::RecolourRange(int64_t from, int64_t to, bool progress) {
  if (to <= from || !host_.ColourSettings().colorText) return;
  std::string text = doc_.TextRange(from, to);
  DocumentColourSink sink(doc_, host_.Scheme(), doc_.StoreOf(from));
  ColorProgress shown = Progress({});
  rich_.SetRedraw(false);
  ColourText(text, host_.Scheme(), sink, progress ? &shown : nullptr);
  sink.Close();
  rich_.SetRedraw(true);
}

void EditorColouring::RecolorLine() {
  if (!colorActive_ || pending_.line == -1) return;
  if (CaretInComment(doc_, rich_.SelStart())) {
    pending_ = {};  // a line inside an open comment cannot be coloured on its own
    return;
  }
  auto [start, end] = PendingRange();
  // A whole line shows progress as the engine does for a long text; a long line's part is
  // coloured quietly, as often as the caret leaves one.
  if (start >= 0) RecolourRange(start, end, !pending_.part);
  pending_ = {};
}

void EditorColouring::InsertText(const std::string& text) {
  if (!colorActive_ || CaretInComment(doc_, rich_.SelStart())) {
    rich_.SetSelText(text);
    return;
  }
  if (text.find("\r\n") != std::string::npos) {
    // The text goes in as it is and takes the engine's colours after.
    int firstVisible = rich_.FirstVisibleLine();
    int64_t start = rich_.SelStart();
    rich_.SetSelText(text);
    RecolourRange(start, rich_.SelStart(), true);
    if (rich_.FirstVisibleLine() != firstVisible) rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
    pending_ = {};
    return;
  }
  if (!CaretOnPending()) PlainCaretLine(true);
  rich_.SetSelText(text);
}

void EditorColouring::Undo() { Restore(true); }

void EditorColouring::Redo() { Restore(false); }

void EditorColouring::Restore(bool undo) {
  bool restores = undo ? doc_.CanUndo() : doc_.CanRedo();
  if (undo) rich_.Undo();
  else rich_.Redo();
  if (!restores || !colorActive_) return;
  int64_t from = rich_.RestoredStart(), to = from + rich_.RestoredLength();
  // Inside an unclosed comment the text came back in the comment's style, which is right.
  if (CaretInComment(doc_, from)) return;
  auto [start, end] = ColouredRange(from, to);
  RecolourRange(start, end, false);
  if (pending_.line >= doc_.LineFromChar(start) && pending_.line <= doc_.LineFromChar(end)) pending_ = {};
}

void EditorColouring::ApplyColorOptions(const ColorOptionsModel& working, const std::string& fontName, int fontSize,
                                        bool enableColorCodes) {
  ColorCodeOptions settings = host_.ColourSettings();
  settings.fontName = fontName;
  settings.fontSize = fontSize;
  working.ApplyTo(host_.Scheme());
  settings.colorText = enableColorCodes;
  host_.SetColourSettings(settings);
  colorActive_ = enableColorCodes;
  // New colours or a new font are no change of the text: an unchanged page stays unchanged
  // (closing the dialog with OK must not bring up the save question), and the caret stays.
  KeepingSelection([this] { RecolorDocument(); });
}
