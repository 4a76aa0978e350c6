// SPDX-License-Identifier: GPL-3.0-or-later
// The plain editing commands, the caret panels and Goto Line.
#include "editor/app/main_window.h"

#include "editor/app/pane_widgets.h"
#include "editor/tags/open_tags.h"
#include "editor/view/rich_edit.h"
#include "platform/source_caption.h"
#include "shared/string_ops.h"
#include "shared/translation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

QString LinePanelText(int line) {
  return line < 10 ? QString::fromStdString(Tr("StatusBar", " Line: 0%1 ")).arg(line)
                   : QString::fromStdString(Tr("StatusBar", " Line: %1 ")).arg(line);
}

}  // namespace

void MainWindow::ReplaceSelection(const std::string& text) { rich_->SetSelText(text); }

void MainWindow::InsertText(const std::string& text) { colouring_->InsertText(text); }

void MainWindow::EditUndo() { colouring_->Undo(); }

void MainWindow::EditCut() {
  std::string selected = rich_->SelText();
  if (selected.empty()) return;
  QApplication::clipboard()->setText(QString::fromStdString(selected));
  rich_->SetSelText("");
  SetStatus("Text cut to clipboard successfully");
}

void MainWindow::EditCopy() {
  QApplication::clipboard()->setText(QString::fromStdString(rich_->SelText()));
  SetStatus("Text copied to clipboard successfully");
}

void MainWindow::EditPaste() {
  QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) {
    SetStatus("No text on clipboard..");
    return;
  }
  // Clipboard text arrives with LF line ends on this desktop; the document's are CR LF.
  std::string pasted = text.toStdString();
  ReplaceAll(pasted, "\r\n", "\n");
  ReplaceAll(pasted, "\n", "\r\n");
  InsertText(pasted);
  SetStatus("Text pasted successfully");
}

// Selected text only. The Del key shown beside the entry is the editor's own: it deletes
// the next character while the entry is disabled.
void MainWindow::EditDelete() {
  if (rich_->SelLength() > 0) rich_->SetSelText("");
}

void MainWindow::EditSelectAll() {
  rich_->SetSelStart(0);
  rich_->SetSelLength(document_.TextLength());
}

void MainWindow::EditUpperCase() {
  QString selected = QString::fromStdString(rich_->SelText());
  if (selected.isEmpty()) return;
  rich_->SetSelText(selected.toUpper().toStdString());
}

void MainWindow::EditLowerCase() {
  QString selected = QString::fromStdString(rich_->SelText());
  if (selected.isEmpty()) return;
  rich_->SetSelText(selected.toLower().toStdString());
}

void MainWindow::EditTimeDate() {
  rich_->SetSelText(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString());
}

void MainWindow::ToggleWordWrap() {
  settings.WordWrap = !settings.WordWrap;
  Action("mnuWordWrap")->setChecked(settings.WordWrap);
  rich_->SetWordWrap(settings.WordWrap);
  rich_->viewport()->update();
}

void MainWindow::SyntaxReColor() { colouring_->SyntaxRecolor(); }

void MainWindow::GotoLineNumber(int line) {
  int target = std::clamp(line, 1, std::max(1, document_.LineCount())) - 1;
  int64_t first = document_.LineIndex(target);
  if (first < 0) return;
  rich_->SetSelStart(first);
  rich_->SetSelLength(document_.LineLength(first));
}

void MainWindow::GoToPlace(TextPlace place) {
  if (place.line <= 0) return;
  int target = std::clamp(place.line, 1, std::max(1, document_.LineCount())) - 1;
  int64_t first = document_.LineIndex(target);
  if (first < 0) return;
  rich_->SetSelStart(first + static_cast<int64_t>(ColumnOffset(document_.GetLine(target), place.column)));
  rich_->ensureCursorVisible();
}

void MainWindow::OnSelChange() {
  bool selected = rich_->SelLength() > 0;
  QToolButton* copy = toolHold_[0]->button(5);
  if (selected != copy->isEnabled())
    for (int i : {4, 5, 7}) toolHold_[0]->button(i)->setEnabled(selected);
  panels_[1]->setText(LinePanelText(document_.LineFromChar(rich_->SelStart()) + 1));
  // The open elements are looked up once the caret rests, so typing never pays for a search
  // back through a long document.
  formatTimer_->start();
}

void MainWindow::UpdateFormatPanel() {
  // The control finds these tags through the places that hold them, so the lookup costs the
  // same near the start and deep in a large page, with or without the tags in it.
  const int64_t caret = rich_->SelStart();
  OpenTags tags = UpdateOpenTags([&](const std::string& pattern) -> int64_t {
    return document_.LastPositionOf(pattern, caret, 0, false) + 1;
  });
  openTags_[0] = tags.bold;
  openTags_[1] = tags.italic;
  openTags_[2] = tags.underline;
  openTags_[3] = tags.center;
  panels_[2]->setText(QString::fromStdString(FormatPanelText(tags)));
}

void MainWindow::UpdateEditMenu() {
  bool selected = rich_->SelLength() > 0;
  Action("mnuCopy")->setEnabled(selected);
  Action("mnuCut")->setEnabled(selected);
  Action("mnuDelete")->setEnabled(selected);
  Action("mnuUndo")->setEnabled(document_.CanUndo());
  Action("mnuPaste")->setEnabled(!QApplication::clipboard()->text().isEmpty());
  Action("mnuFindNext")->setEnabled(search_.CanFindAgain());
}

void MainWindow::EditFindNext() { FindNextAgain(*this); }

// While Find or Replace is open the document shows plain, so that the found text shows in
// the selection's colours. Only the colours change: the text, the selection, the view and
// the undo history stay.
void MainWindow::ShowPlain() {
  if (!ColorActive()) return;
  rich_->SetRedraw(false);
  // A colour number beyond six hex digits shows black, as in the colour table.
  int32_t normal = scheme_.Class(ColorClassId::Normal).color;
  document_.SetRangeStyle(0, document_.TextLength(), normal < 0 || normal > 0xFFFFFF ? 0 : static_cast<uint32_t>(normal),
                       false, false);
  rich_->SetRedraw(true);
  colouring_->SetPendingLine(-1);
}

void MainWindow::ShowColoured() {
  if (!ColorActive()) return;
  int64_t start = rich_->SelStart(), length = rich_->SelLength();
  int firstLine = rich_->FirstVisibleLine();
  colouring_->ColourInPlace();
  rich_->SetSelStart(start);
  rich_->SetSelLength(length);
  rich_->LineScroll(firstLine - rich_->FirstVisibleLine());
}

void MainWindow::BuildEditorContextMenu() {
  contextMenu_ = new QMenu(this);
  contextMenu_->setObjectName("editorContextMenu");
  for (const char* name : {"mnuEdit", "mnuHTML", "mnuCustom"}) contextMenu_->addMenu(Menu(name));
  contextMenu_->addSeparator();
  contextMenu_->addAction(QString::fromStdString(Tr("Menus", "C&ancel")))->setProperty(kSourceCaption, "C&ancel");
}
