// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/edit_commands.h"

#include "editor/app/menu_entries.h"
#include "editor/app/settings.h"
#include "editor/app/small_windows.h"
#include "editor/app/window_host.h"
#include "editor/colour/editor_colouring.h"
#include "editor/view/rich_edit.h"
#include "editor/document/typing_aids.h"
#include "shared/event_pump.h"
#include "platform/source_caption.h"
#include "shared/string_ops.h"
#include "shared/translation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QTimer>

namespace {

// Carries out the editing commands on the view's selection and keeps the status panels in step
// with the caret. Plain replacements go straight to the view with SetSelText, while inserted and
// pasted text goes through the colouring. A selection change updates the clipboard buttons and the
// line panel at once, then restarts a timer whose timeout looks up the open tags. The document
// counts lines from 0 and the user from 1, so the methods here convert between the two. The
// context menu exists only between BuildContextMenu and TearDownContextMenu.
std::string LinePanelText(int line) {
  return line < 10 ? Fill(Tr("StatusBar", " Line: 0%1 "), {std::to_string(line)})
                   : Fill(Tr("StatusBar", " Line: %1 "), {std::to_string(line)});
}

}  // namespace

EditCommands::EditCommands(WindowHost& host, Settings& settings, Document& document, RichEdit& view,
                           EditorColouring& colouring, MenuEntries& menus)
    : host_(host), settings_(settings), document_(document), view_(view), colouring_(colouring), menus_(menus) {
  formatTimer_ = new QTimer(this);
  formatTimer_->setSingleShot(true);
  // Each start() begins the 120 ms anew, so caret moves that follow one another faster than that
  // end in a single lookup after the last.
  formatTimer_->setInterval(120);
  connect(formatTimer_, &QTimer::timeout, this, [this] { UpdateFormatPanel(); });
  connect(&view_, &RichEdit::SelChange, this, [this] { OnSelChange(); });
}

void EditCommands::InsertText(const std::string& text) { colouring_.InsertText(text); }

void EditCommands::Undo() { colouring_.Undo(); }

void EditCommands::Redo() { colouring_.Redo(); }

void EditCommands::Cut() {
  std::string selected = view_.SelText();
  // Leaves before the clipboard is touched, so an empty selection does not wipe what was copied
  // earlier.
  if (selected.empty()) return;
  QApplication::clipboard()->setText(QString::fromStdString(selected));
  view_.SetSelText("");
  host_.SetStatus("Text cut to clipboard successfully");
}

void EditCommands::Copy() {
  QApplication::clipboard()->setText(QString::fromStdString(view_.SelText()));
  host_.SetStatus("Text copied to clipboard successfully");
}

void EditCommands::Paste() {
  QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) {
    host_.SetStatus("No text on clipboard..");
    return;
  }
  // Clipboard text arrives with LF line ends on this desktop; the document's are CR LF.
  std::string pasted = text.toStdString();
  // CR LF is brought down to LF first; without this pass the next one would turn an existing
  // "\r\n" into "\r\r\n". With both, "a\r\nb\nc" becomes "a\r\nb\r\nc".
  ReplaceAll(pasted, "\r\n", "\n");
  ReplaceAll(pasted, "\n", "\r\n");
  InsertText(pasted);
  host_.SetStatus("Text pasted successfully");
}

// Selected text only. The Del key shown beside the entry is the editor's own: it deletes
// the next character while the entry is disabled.
void EditCommands::Delete() {
  if (view_.SelLength() > 0) view_.SetSelText("");
}

void EditCommands::SelectAll() {
  view_.SetSelStart(0);
  view_.SetSelLength(document_.TextLength());
}

void EditCommands::UpperCase() {
  QString selected = QString::fromStdString(view_.SelText());
  if (selected.isEmpty()) return;
  // The change of case is made on a QString, so letters outside ASCII change too ("é" to "É"),
  // which a pass over the single bytes of UTF-8 would miss.
  view_.SetSelText(selected.toUpper().toStdString());
}

void EditCommands::LowerCase() {
  QString selected = QString::fromStdString(view_.SelText());
  if (selected.isEmpty()) return;
  view_.SetSelText(selected.toLower().toStdString());
}

void EditCommands::TimeDate() {
  view_.SetSelText(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString());
}

void EditCommands::ToggleWordWrap() {
  // The setting is flipped first, and the menu's tick and the view are then both set from it, so
  // the three agree.
  settings_.WordWrap = !settings_.WordWrap;
  menus_.Action("mnuWordWrap")->setChecked(settings_.WordWrap);
  view_.SetWordWrap(settings_.WordWrap);
  view_.viewport()->update();
}

void EditCommands::SyntaxReColor() { colouring_.SyntaxRecolor(); }

void EditCommands::GotoLine() {
  host_.Defer([this] {
    // The line count and the caret's line are read when the deferred call runs, not when the entry
    // is chosen. CaretLine counts from 0, hence the + 1.
    GotoLineDialog dialog(document_.LineCount(), view_.CaretLine() + 1, host_.Owner());
    if (dialog.exec() == QDialog::Accepted) GotoLineNumber(dialog.Value());
  });
}

namespace {

// The selected lines as `rule` makes them, selected again; nothing when it leaves them.
void ReplaceSelectedLines(RichEdit& view, std::optional<std::string> (*rule)(std::string_view)) {
  std::optional<std::string> result = rule(view.SelText());
  if (!result) return;
  // Taken before the replacement, so that selecting again does not depend on where SetSelText
  // leaves the caret. The length comes from the result: 20 bytes that became 23 leave 23 selected.
  int64_t start = view.SelStart();
  view.SetSelText(*result);
  view.SetSelStart(start);
  view.SetSelLength(static_cast<int64_t>(result->size()));
}

}  // namespace

void EditCommands::IndentLines() { ReplaceSelectedLines(view_, IndentedLines); }

void EditCommands::OutdentLines() { ReplaceSelectedLines(view_, OutdentedLines); }

// The functions capture `this` and read the editor at each call, so the target must not outlive
// this object, and a caller that edits and then asks again gets the new state.
TagTarget EditCommands::Target() {
  TagTarget t;
  t.selText = [this] { return view_.SelText(); };
  t.setSelText = [this](const std::string& s) { view_.SetSelText(s); };
  t.insertText = [this](const std::string& s) { InsertText(s); };
  t.selStart = [this] { return view_.SelStart(); };
  t.setSelStart = [this](int64_t p) { view_.SetSelStart(p); };
  t.setSelLength = [this](int64_t n) { view_.SetSelLength(n); };
  t.text = [this] { return document_.Text(); };
  return t;
}

void EditCommands::GotoLineNumber(int line) {
  // The inner max keeps the upper bound at 1 or more, as std::clamp is undefined when it lies
  // below the lower one. In a document of 40 lines, 0 gives index 0 and 99 gives index 39.
  int target = std::clamp(line, 1, std::max(1, document_.LineCount())) - 1;
  int64_t first = document_.LineIndex(target);
  if (first < 0) return;
  view_.SetSelStart(first);
  view_.SetSelLength(document_.LineLength(first));
}

void EditCommands::GoToPlace(TextPlace place) {
  if (place.line <= 0) return;
  int target = std::clamp(place.line, 1, std::max(1, document_.LineCount())) - 1;
  int64_t first = document_.LineIndex(target);
  if (first < 0) return;
  // The column becomes an offset within this line's text and is added to the line's start: a start
  // of 120 and an offset of 4 put the caret at 124.
  view_.SetSelStart(first + static_cast<int64_t>(ColumnOffset(document_.GetLine(target), place.column)));
  view_.ensureCursorVisible();
}

void EditCommands::OnSelChange() {
  host_.SetClipboardButtons(view_.SelLength() > 0);
  host_.SetStatus(LinePanelText(document_.LineFromChar(view_.SelStart()) + 1), 2);
  // The open elements are looked up once the caret rests, so typing never pays for a search
  // back through a long document.
  formatTimer_->start();
}

OpenTags EditCommands::UpdateFormatPanel() {
  // The control finds these tags through the places that hold them, so the lookup costs the
  // same near the start and deep in a large page, with or without the tags in it.
  const int64_t caret = view_.SelStart();
  OpenTags tags = UpdateOpenTags([&](const std::string& pattern) -> int64_t {
    // The + 1 moves the result up by one for UpdateOpenTags: 0 becomes 1, and -1 becomes 0.
    return document_.LastPositionOf(pattern, caret, 0, false) + 1;
  });
  host_.SetStatus(FormatPanelText(tags), 3);
  return tags;
}

// EditorEvents calls this right before it opens the context menu, whose submenus are the main
// menu's own, so one update serves both.
void EditCommands::UpdateEditMenu(bool canFindAgain) {
  bool selected = view_.SelLength() > 0;
  menus_.Action("mnuCopy")->setEnabled(selected);
  menus_.Action("mnuCut")->setEnabled(selected);
  menus_.Action("mnuDelete")->setEnabled(selected);
  menus_.Action("mnuUndo")->setEnabled(document_.CanUndo());
  menus_.Action("mnuRedo")->setEnabled(document_.CanRedo());
  // The same test as in Paste: a clipboard that holds no text, an image for example, leaves the
  // entry disabled.
  menus_.Action("mnuPaste")->setEnabled(!QApplication::clipboard()->text().isEmpty());
  menus_.Action("mnuFindNext")->setEnabled(canFindAgain);
}

void EditCommands::BuildContextMenu(QWidget* owner) {
  contextMenu_ = new QMenu(owner);
  contextMenu_->setObjectName("editorContextMenu");
  for (const char* name : {"mnuEdit", "mnuHTML", "mnuCustom"}) contextMenu_->addMenu(menus_.Menu(name));
  contextMenu_->addSeparator();
  // No handler is connected here, so choosing the entry just closes the menu. The untranslated
  // caption is kept as a property beside the translated text.
  contextMenu_->addAction(QString::fromStdString(Tr("Menus", "C&ancel")))->setProperty(kSourceCaption, "C&ancel");
}

void EditCommands::TearDownContextMenu() {
  if (!contextMenu_) return;
  contextMenu_->clear();  // its submenus belong to the main menu and stay
  LetEventsRun();
  delete contextMenu_;
  // Back to null, so that a second call returns early and EditorEvents opens no menu after the
  // teardown.
  contextMenu_ = nullptr;
}
