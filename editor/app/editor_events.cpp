// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/editor_events.h"

#include "editor/app/builder_commands.h"
#include "editor/app/edit_commands.h"
#include "editor/app/find_commands.h"
#include "editor/app/settings.h"
#include "editor/app/site_commands.h"
#include "editor/app/small_windows.h"
#include "editor/app/tag_help_tips.h"
#include "editor/app/window_host.h"
#include "editor/colour/editor_colouring.h"
#include "editor/document/typing_aids.h"
#include "editor/view/rich_edit.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Turns the key, mouse, wheel, focus and drag events of the editor into commands, before the
// control itself sees them. In eventFilter, true keeps an event from the control and false lets it
// go on. A key press is tried as a shortcut in KeyDown, then as typing in Character, which
// prepares the line and mostly leaves the insertion to the control. The colouring's pending line
// ties the rest together: key releases, a short timer after a click and the loss of focus each
// check whether it is due for recolouring.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The editor's font sizes that zooming reaches, in points.
constexpr int kSmallestZoom = 6;
constexpr int kLargestZoom = 72;

}  // namespace

// The view is the parent, so this object is deleted along with it.
EditorEvents::EditorEvents(WindowHost& host, Settings& settings, RichEdit& view, EditorColouring& colouring,
                           EditCommands& edits, BuilderCommands& builders, TagHelpTips& tips, SiteCommands& site,
                           FindCommands& find)
    : QObject(&view), host_(host), settings_(settings), view_(view), colouring_(colouring), edits_(edits),
      builders_(builders), tips_(tips), site_(site), find_(find) {
  caretTimer_ = new QTimer(this);
  caretTimer_->setSingleShot(true);
  caretTimer_->setInterval(20);
  // Clicking into another line recolours the one left behind a moment later.
  connect(caretTimer_, &QTimer::timeout, this, [this] { RecolourLeftLine(); });
  // Both are needed: in a Qt scroll area keys and focus go to the view itself, while mouse, wheel
  // and drag events go to its viewport.
  view_.installEventFilter(this);
  view_.viewport()->installEventFilter(this);
}

void EditorEvents::RecolourLeftLine() {
  // -1 means that no line is pending. While the caret is still on the pending line nothing
  // happens, so a line is not recoloured in the middle of an edit.
  if (colouring_.ColorActive() && colouring_.PendingLine() != -1 && !colouring_.CaretOnPending()) colouring_.RecolorLine();
}

bool EditorEvents::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &view_ && watched != view_.viewport()) return false;
  const bool busy = host_.Busy();
  switch (event->type()) {
    case QEvent::KeyPress: {
      if (busy) return true;
      auto* key = static_cast<QKeyEvent*>(event);
      // Character is tried only when KeyDown declines, so a shortcut is not also handled as typed
      // text.
      return KeyDown(key) || Character(key);
    }
    case QEvent::KeyRelease:
      if (busy) return true;
      KeyUp(static_cast<QKeyEvent*>(event));
      return false;
    case QEvent::FocusOut:
      if (!busy && watched == &view_) FocusLost();
      return false;
    case QEvent::MouseButtonPress:
      if (busy) return true;
      // The filter runs before the control has handled the press, so the caret is still in its old
      // place; the 20 ms give it time to move.
      caretTimer_->start();
      return false;
    case QEvent::MouseButtonRelease:
      if (busy) return true;
      // After the control has taken the release, so that the selection is complete.
      QTimer::singleShot(0, this, [this] { tips_.SelectionTagHelp(); });
      return false;
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
      if (!busy && wheel->angleDelta().y() != 0) Zoom(wheel->angleDelta().y() > 0 ? 1 : -1);
      // Taken even when no zoom follows, so that Ctrl with the wheel never scrolls the text. Only
      // the sign of the delta counts: 120 gives one step up, -120 one step down.
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return !busy && site_.SiteDragEvent(event);
    case QEvent::ContextMenu:
      if (busy || !edits_.ContextMenu()) return true;
      // Must come before exec, which returns only once the menu has closed.
      edits_.UpdateEditMenu(find_.Search().CanFindAgain());
      edits_.ContextMenu()->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      tips_.SelectionTagHelp();
      return true;
    default:
      return false;
  }
}

bool EditorEvents::KeyDown(QKeyEvent* e) {
  const int key = e->key();
  // Other modifiers are masked out, KeypadModifier among them, so the exact comparisons below also
  // hold for the number pad, as with Ctrl and its 0.
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == Qt::Key_Insert) {
    if (mods == Qt::ShiftModifier) edits_.Paste();
    return true;  // never overtype
  }
  if (mods == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_V: edits_.Paste(); return true;
      case Qt::Key_C: edits_.Copy(); return true;
      case Qt::Key_X: edits_.Cut(); return true;
      case Qt::Key_Z: edits_.Undo(); return true;
      case Qt::Key_Y: edits_.Redo(); return true;
      default: break;
    }
  }
  if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z) {
    edits_.Redo();
    return true;
  }
  // Ctrl++ (with or without Shift, as the keyboard has it), Ctrl+- and Ctrl+0.
  if (mods & Qt::ControlModifier && !(mods & Qt::AltModifier)) {
    switch (key) {
      case Qt::Key_Plus:
      case Qt::Key_Equal: Zoom(1); return true;
      case Qt::Key_Minus:
      case Qt::Key_Underscore: Zoom(-1); return true;
      case Qt::Key_0:
        // Ctrl+Shift+0 does not zoom; it goes on to the custom tags' keys at the end.
        if (mods != Qt::ControlModifier) break;
        Zoom(0);
        return true;
      default: break;
    }
  }
  if (mods == Qt::AltModifier && key == Qt::Key_Space) {
    view_.SetSelText("&nbsp;");
    return true;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    if (view_.SelLength() > 0) {
      // Qt usually reports Shift+Tab as Key_Backtab, but Tab with the Shift modifier counts as
      // well.
      if (key == Qt::Key_Backtab || mods == Qt::ShiftModifier) edits_.OutdentLines();
      else edits_.IndentLines();
    } else {
      view_.SetSelText("\t");
    }
    return true;
  }
  // Taken here, so Character never sees the key and the new line gets no auto-indent.
  if (mods == Qt::ControlModifier && IsEnter(key)) {
    view_.SetSelText("<BR>");
    view_.SetSelText("\r\n");  // the key goes on to break the line, as Enter does
    return true;
  }
  // Asked last, so a custom tag's key cannot replace one of the keys taken above.
  return builders_.CustomTagKey(e);
}

// Returns true only for Enter, whose line break it inserts itself. For other typed characters it
// returns false once the line is ready, and the control inserts them.
bool EditorEvents::Character(QKeyEvent* e) {
  const bool enter = IsEnter(e->key());
  QString text = e->text();
  if (!enter && !RichEdit::Typable(text)) return false;
  const Document& doc = view_.document();
  if (colouring_.ColorActive()) {
    if (enter) {
      colouring_.PendCaretLine();  // the line is coloured before it is split
      colouring_.RecolorLine();
    } else if (!colouring_.CaretOnPending() && !CaretInComment(doc, view_.SelStart())) {
      // Reached when the caret is on a line other than the pending one and outside a comment;
      // further typing in the pending line skips this.
      colouring_.PlainCaretLine(false);
    }
  }
  if (text == "<" || text == ">") tips_.Hide();
  if (enter) {
    tips_.Hide();
    if (settings_.autoindent) view_.SetSelText(AutoIndentBreak(doc, view_.SelStart()));
    else view_.SetSelText("\r\n");  // never a line separator inside a line, whatever the modifiers
    return true;
  }
  if (text == "}" && view_.SelLength() == 0 && TabBeforeCaret(doc, view_.SelStart())) {
    // Selecting the tab is enough, as the false returned below lets the control type over it: a
    // caret at 15 gives a selection of one character from 14. With text already selected this is
    // skipped, since the "}" replaces that text.
    view_.SetSelStart(view_.SelStart() - 1);  // the "}" typed replaces the tab
    view_.SetSelLength(1);
  }
  tips_.Typed();
  return false;
}

void EditorEvents::Zoom(int step) {
  // The limits apply to steps only: 72 plus 1 stays 72, and the next line then returns without
  // setting the font again. Step 0 takes the size in the settings as it is.
  int size = step == 0 ? settings_.fontsize : std::clamp(view_.font().pointSize() + step, kSmallestZoom, kLargestZoom);
  if (size == view_.font().pointSize()) return;
  view_.SetEditorFont({settings_.fontname, size, settings_.Bold, settings_.Italic});
}

void EditorEvents::KeyUp(QKeyEvent* e) {
  // Done on release because by then the control has acted on the press and the caret is where the
  // key took it.
  RecolourLeftLine();
  int key = e->key();
  bool sideways = key == Qt::Key_Escape || key == Qt::Key_Left || key == Qt::Key_Right;
  // Moving sideways within a tag keeps the tip; it goes once the caret is outside. Up and Down
  // hide it wherever the caret lands.
  if (tips_.Shown() && sideways && !CaretInTag(view_.document(), view_.SelStart())) tips_.Hide();
  if (key == Qt::Key_Up || key == Qt::Key_Down) tips_.Hide();
}

void EditorEvents::FocusLost() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == tips_.tips() || focus == &view_) {
    // Focus that went to the tip is handed back, so typing goes on in the editor and the pending
    // line stays as it is.
    view_.setFocus();
  } else if (tips_.Shown()) {
    tips_.Hide();
  } else if (colouring_.ColorActive() && colouring_.PendingLine() != -1) {
    // Unlike RecolourLeftLine, this does not ask where the caret is: with the focus gone, the line
    // is coloured even if the caret is still in it.
    colouring_.RecolorLine();
  }
}
