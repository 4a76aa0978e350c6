// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/editor_colouring.h"

#include "platform/busy_pump.h"
#include "editor/view/rich_edit.h"
#include "editor/document/line_ends.h"
#include "platform/rtf_reader.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cctype>

namespace {

// How far the ends of a long line's part are looked for: a tag's start within this much of
// the part's natural end, a comment the part cuts within the second.
constexpr int64_t kTagReach = 16 * 1024;
constexpr int64_t kCommentReach = 64 * 1024;

// True when an RTF piece starts with a "<" after nothing but colour switches: the engine
// starts a chunk there with its class switch, so nothing before the piece carries into it,
// and no character or CR LF is cut between the two (a "\\par" would be the LF of a CR LF).
bool StartsAtATag(std::string_view rtf) {
  size_t i = 0;
  while (i < rtf.size() && rtf[i] == '\\') {
    size_t word = ++i;
    while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
    std::string_view name = rtf.substr(word, i - word);
    if (name != "cf" && name != "b" && name != "i" && name != "plain") return false;
    while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
    if (i < rtf.size() && rtf[i] == ' ') ++i;
  }
  return i < rtf.size() && rtf[i] == '<';
}

}  // namespace

EditorColouring::EditorColouring(RichEdit& rich, ColouringHost& host) : rich_(rich), host_(host) {}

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

void EditorColouring::ShowDocument(std::string_view text, bool coloured) { ShowOrColour(text, coloured, false); }

void EditorColouring::ColourInPlace() {
  std::string text = rich_.Text();
  ShowOrColour(text, true, true);
}

void EditorColouring::ShowOrColour(std::string_view text, bool coloured, bool inPlace) {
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
    ShowPieces(text, coloured, step, inPlace);
  } catch (const Superseded&) {
    host_.ShowProgressBar(0, false);  // this document's progress ends with it
  }
}

void EditorColouring::ShowPieces(std::string_view text, bool coloured, const std::function<void()>& step,
                                 bool inPlace) {
  const ColorCodeOptions settings = host_.ColourSettings();
  if (!coloured || !settings.colorText) {
    if (inPlace) rich_.SetRangePlain(0, rich_.TextLength());
    else rich_.SetText(text, step);
    return;
  }
  // The text goes in as far as the colours that arrive need it, so the top of the page shows
  // coloured at once while the rest is still coming. Colouring in place, the text is there
  // already and only the colours are laid over it.
  if (!inPlace) {
    rich_.SetText({});
    rich_.ReserveText(text.size());
  }
  size_t installed = inPlace ? text.size() : 0;
  auto install = [&](int64_t upTo) {
    while (installed < text.size() && rich_.TextLength() < upTo) {
      size_t end = SliceEnd(text, installed, RichEdit::kSlice);
      rich_.AppendText(text.substr(installed, end - installed));
      installed = end;
      step();
    }
  };

  ColorProgress progress;
  progress.show = [&](int percent) {
    host_.ShowStatus(ProgressText(percent));
    host_.ShowProgressBar(percent, true);
    step();
  };
  progress.done = [this] {
    host_.ShowProgressBar(0, false);
    host_.ShowStatus(kProgressDoneText);
  };
  // The engine hands its RTF over a few hundred KB at a time. Each piece is read on its own
  // with the document's head before it and laid over the text it covers; a piece that does
  // not start at a tag joins the one before it.
  const std::string empty = ::ColorCodeText("", host_.Scheme(), settings);
  const std::string head = empty.substr(0, empty.size() - 1);
  std::string held;
  bool first = true, lost = false;
  int64_t at = 0;
  auto lay = [&] {
    if (held.empty() || lost) return;
    RtfContent content = ReadRtf(first ? held + "}" : head + held + "}");
    FontSpec font = rich_.EditorFont();
    int size = content.fontSize > 0 ? content.fontSize : font.size;
    if (first && !content.fontName.empty() && (font.name != content.fontName || font.size != size)) {
      font.name = content.fontName;  // as the whole document would set it; unchanged, nothing is laid out again
      font.size = size;
      rich_.SetEditorFont(font);
    }
    first = false;
    held.clear();
    install(at + static_cast<int64_t>(content.text.size() + std::count(content.text.begin(), content.text.end(), '\n')));
    int64_t covered = rich_.ApplyRtfColours(at, content);
    lost = covered < 0;  // the engine changed a character: the text stays, the rest is coloured apart
    at += std::max<int64_t>(covered, 0);
    step();
  };
  ::ColorCodeText(text, host_.Scheme(), settings, &progress, [&](std::string_view piece) {
    if (!held.empty() && StartsAtATag(piece)) lay();
    held.append(piece);
  });
  lay();
  install(INT64_MAX);
  if (lost) ColourRest(at, step);
}

void EditorColouring::ColourRest(int64_t from, const std::function<void()>& step) {
  // The engine changed a character in a piece (it must not): the text stays as it is, and
  // the rest is coloured in parts of its own, so that only the part at fault stays plain.
  const int64_t total = rich_.TextLength();
  constexpr int64_t kPart = 64 * 1024;
  for (int64_t start = from; start < total;) {
    int64_t end = std::min(total, start + kPart);
    auto nextLine = [&](int64_t at) {
      int64_t line = rich_.Find("\r\n", at, std::min(total, at + kCommentReach), false, true);
      return line >= 0 ? line + 2 : total;
    };
    if (end < total) end = nextLine(end);
    int64_t open = rich_.LastPositionOf("<!--", end, start);
    if (open >= 0 && rich_.LastPositionOf("-->", end, open + 1) < 0) {
      int64_t close = rich_.Find("-->", std::max(open + 4, end - 2), std::min(total, end + kCommentReach), false, true);
      if (close >= 0) end = nextLine(close);
    }
    ColourInHalves(start, end, step);
    start = end;
  }
}

void EditorColouring::ColourInHalves(int64_t from, int64_t to, const std::function<void()>& step) {
  if (step) step();
  if (RecolourRange(from, to, false)) return;
  // Halves at a line start, down to the one line the engine cannot colour.
  int line = rich_.LineFromChar(from + (to - from) / 2);
  int64_t cut = rich_.LineIndex(line);
  if (cut <= from) cut = rich_.LineIndex(line + 1);
  if (cut <= from || cut >= to) return;
  ColourInHalves(from, cut, step);
  ColourInHalves(cut, to, step);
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
  rich_.SetRangePlain(0, rich_.TextLength());
}

void EditorColouring::SyntaxRecolor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  KeepingSelectionAndFlag([this] { ColourInPlace(); });
  QApplication::restoreOverrideCursor();
}

void EditorColouring::KeepingSelectionAndFlag(const std::function<void()>& showAgain) {
  int64_t start = rich_.SelStart(), length = rich_.SelLength();
  int firstVisible = rich_.FirstVisibleLine();
  bool dirty = host_.DocumentDirty();
  showAgain();
  rich_.SetSelStart(start);
  rich_.SetSelLength(length);
  rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
  if (host_.DocumentDirty() != dirty) host_.SetDocumentDirty(dirty);
}

// ---- the pending line

namespace {

// The start of the character holding the byte at `at`.
int64_t CharacterStart(const RichEdit& rich, int64_t at) {
  for (int back = 0; back < 3 && at > 0; ++back, --at) {
    std::string byte = rich.TextRange(at, at + 1);
    if (byte.empty() || (static_cast<unsigned char>(byte[0]) & 0xC0) != 0x80) break;
  }
  return at;
}

}  // namespace

std::pair<int64_t, int64_t> EditorColouring::ColouredRange(int64_t from, int64_t to) const {
  int firstLine = rich_.LineFromChar(from), lastLine = rich_.LineFromChar(to);
  int64_t lineStart = rich_.LineIndex(firstLine);
  int64_t lastStart = rich_.LineIndex(lastLine);
  int64_t lineEnd = lastStart + rich_.LineLength(lastStart);
  int64_t a = lineStart, b = lineEnd;
  if (from - lineStart > kLongLine) {
    // From a tag's start at least kPartReach before, the start of a comment it is in included.
    int64_t near = from - kPartReach;
    int64_t tag = rich_.LastPositionOf("<", near + 1, std::max(lineStart, near - kTagReach));
    a = tag >= 0 ? tag : CharacterStart(rich_, near);
    int64_t open = rich_.LastPositionOf("<!--", a, std::max(lineStart, a - kCommentReach));
    if (open >= 0 && rich_.LastPositionOf("-->", a, open + 1) < 0) a = open;
  }
  if (lineEnd - to > kLongLine) {
    // To the next tag's start at least kPartReach after, through the end of a comment it opens.
    int64_t near = to + kPartReach;
    int64_t tag = rich_.Find("<", near, std::min(lineEnd, near + kTagReach), false, true);
    b = tag >= 0 ? tag : CharacterStart(rich_, near);
    int64_t open = rich_.LastPositionOf("<!--", b, a);
    if (open >= 0 && rich_.LastPositionOf("-->", b, open + 1) < 0) {
      int64_t close = rich_.Find("-->", std::max(open + 4, b - 2), std::min(lineEnd, b + kCommentReach), false, true);
      if (close >= 0) b = CharacterStart(rich_, std::min(lineEnd, close + 4));  // the engine colours one character more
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
  pending_.line = rich_.LineFromChar(-1);
  pending_.start = start;
  pending_.end = end;
  pending_.lineLength = rich_.LineLength(caret);
  pending_.part = end - start < pending_.lineLength;
}

std::pair<int64_t, int64_t> EditorColouring::PendingRange() const {
  int64_t lineStart = rich_.LineIndex(pending_.line);
  if (lineStart < 0) return {-1, -1};
  int64_t lineLength = rich_.LineLength(lineStart);
  if (!pending_.part) return {lineStart, lineStart + lineLength};
  // Typing happens inside the part, so what the line gained or lost is the part's.
  return {pending_.start, std::max(pending_.start, pending_.end + lineLength - pending_.lineLength)};
}

bool EditorColouring::CaretOnPending() const {
  if (pending_.line == -1 || rich_.LineFromChar(-1) != pending_.line) return false;
  if (!pending_.part) return true;
  auto [start, end] = PendingRange();
  int64_t caret = rich_.SelStart();
  return caret >= start && caret <= end;
}

bool EditorColouring::CaretInComment() const {
  int64_t caret = rich_.SelStart();
  int64_t open = rich_.LastPositionOf("<!--", caret);
  if (open < 0) return false;
  return rich_.LastPositionOf("-->", caret, open + 1) < 0;
}

void EditorColouring::PlainCaretLine(bool holdView) {
  int firstVisible = holdView ? rich_.FirstVisibleLine() : 0;
  PendCaretLine();
  rich_.SetRedraw(false);
  // A colour number beyond six hex digits shows black, as in the colour table.
  int32_t normal = host_.Scheme().Class(ColorClassId::Normal).color;
  uint32_t color = normal < 0 || normal > 0xFFFFFF ? 0 : static_cast<uint32_t>(normal);
  rich_.SetRangeStyle(pending_.start, pending_.end - pending_.start, color, false, false);
  if (holdView && rich_.FirstVisibleLine() != firstVisible) rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
  rich_.SetRedraw(true);
}

bool EditorColouring::RecolourRange(int64_t from, int64_t to, bool progress) {
  if (to <= from) return true;
  bool dirty = host_.DocumentDirty();
  std::string text = rich_.TextRange(from, to);
  std::string rtf = progress ? ColorCodeText(text) : ::ColorCodeText(text, host_.Scheme(), host_.ColourSettings());
  rich_.SetRedraw(false);
  bool laid = rich_.ApplyRtfColours(from, ReadRtf(rtf)) >= 0;  // only colours: a text that differs stays as it is
  rich_.SetRedraw(true);
  host_.SetDocumentDirty(dirty);
  return laid;
}

void EditorColouring::RecolorLine() {
  if (!colorActive_ || pending_.line == -1) return;
  if (CaretInComment()) {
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
  if (!colorActive_ || CaretInComment()) {
    rich_.SetSelText(text);
    return;
  }
  if (text.find("\r\n") != std::string::npos) {
    // The text goes in as it is and takes the engine's colours after, so that the RTF never
    // puts other characters into the document.
    int firstVisible = rich_.FirstVisibleLine();
    int64_t start = rich_.SelStart();
    rich_.SetSelText(text);
    if (!RecolourRange(start, rich_.SelStart(), true)) ColourInHalves(start, rich_.SelStart(), {});
    if (rich_.FirstVisibleLine() != firstVisible) rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
    pending_ = {};
    return;
  }
  if (!CaretOnPending()) PlainCaretLine(true);
  rich_.SetSelText(text);
}

void EditorColouring::Undo() {
  bool undoes = rich_.CanUndo();
  rich_.Undo();
  if (!undoes || !colorActive_) return;
  int64_t from = rich_.RestoredStart(), to = from + rich_.RestoredLength();
  // Inside an unclosed comment the text came back in the comment's style, which is right.
  int64_t open = rich_.LastPositionOf("<!--", from);
  if (open >= 0 && rich_.LastPositionOf("-->", from, open + 1) < 0) return;
  auto [start, end] = ColouredRange(from, to);
  RecolourRange(start, end, false);
  if (pending_.line >= rich_.LineFromChar(start) && pending_.line <= rich_.LineFromChar(end)) pending_ = {};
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
  KeepingSelectionAndFlag([this] { RecolorDocument(); });
}
