#include "editor/colour/editor_colouring.h"

#include "platform/rich_edit.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCursor>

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

void EditorColouring::RecolorDocument() {
  std::string text = rich_.Text();
  if (colorActive_) {
    rich_.SetTextRtf(ColorCodeText(text));
    return;
  }
  ColorCodeOptions settings = host_.ColourSettings();
  FontSpec font = rich_.EditorFont();
  font.name = settings.fontName;
  font.size = settings.fontSize;
  rich_.SetEditorFont(font);
  rich_.SetText(text);
}

void EditorColouring::SyntaxRecolor() {
  int64_t start = rich_.SelStart(), length = rich_.SelLength();
  int firstVisible = rich_.FirstVisibleLine();
  bool dirty = host_.DocumentDirty();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  rich_.SetTextRtf(ColorCodeText(rich_.Text()));
  rich_.SetSelStart(start);
  rich_.SetSelLength(length);
  rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
  pendingLine_ = -1;
  host_.SetDocumentDirty(dirty);
  QApplication::restoreOverrideCursor();
}

bool EditorColouring::CaretInComment() const {
  int64_t caret = rich_.SelStart();
  int64_t open = rich_.LastPositionOf("<!--", caret);
  if (open < 0) return false;
  return rich_.LastPositionOf("-->", caret, open + 1) < 0;
}

void EditorColouring::PlainCaretLine(bool holdView) {
  int line = rich_.LineFromChar(-1);
  int64_t start = rich_.LineIndex(line);
  int64_t length = rich_.LineLength(rich_.SelStart());
  int firstVisible = holdView ? rich_.FirstVisibleLine() : 0;
  rich_.SetRedraw(false);
  // A colour number beyond six hex digits shows black, as in the colour table.
  int32_t normal = host_.Scheme().Class(ColorClassId::Normal).color;
  uint32_t color = normal < 0 || normal > 0xFFFFFF ? 0 : static_cast<uint32_t>(normal);
  rich_.SetRangeStyle(start, length, color, false, false);
  if (holdView && rich_.FirstVisibleLine() != firstVisible) rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
  rich_.SetRedraw(true);
  pendingLine_ = line;
}

void EditorColouring::RecolorLine() {
  if (!colorActive_ || pendingLine_ == -1) return;
  bool dirty = host_.DocumentDirty();
  if (CaretInComment()) {
    pendingLine_ = -1;  // a line inside an open comment cannot be coloured on its own
    return;
  }
  int64_t start = rich_.LineIndex(pendingLine_);
  if (start >= 0) {
    int64_t length = rich_.LineLength(start);
    std::string rtf = ColorCodeText(rich_.GetLine(pendingLine_));
    rich_.SetRedraw(false);
    rich_.ReplaceRangeRtf(start, length, rtf);
    rich_.SetRedraw(true);
  }
  pendingLine_ = -1;
  host_.SetDocumentDirty(dirty);
}

void EditorColouring::InsertText(const std::string& text) {
  if (!colorActive_ || CaretInComment()) {
    rich_.SetSelText(text);
    return;
  }
  if (text.find("\r\n") != std::string::npos) {
    std::string rtf = ColorCodeText(text);
    int firstVisible = rich_.FirstVisibleLine();
    rich_.SetSelRtf(rtf);
    if (rich_.FirstVisibleLine() != firstVisible) rich_.LineScroll(firstVisible - rich_.FirstVisibleLine());
    pendingLine_ = -1;
    return;
  }
  if (rich_.LineFromChar(-1) != pendingLine_) PlainCaretLine(true);
  rich_.SetSelText(text);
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
  RecolorDocument();
}
