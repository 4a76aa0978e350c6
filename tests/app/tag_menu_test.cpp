// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTextDocument>
#include <QMenuBar>
#include <QTest>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "editor/builders/color_picker.h"
#include "tests/support/when_shown.h"

using TagMenuTest = WindowTest;

// Each step works on the text the one before it left, up to the new text for the toolbar button,
// so the steps cannot be reordered on their own.
TEST_F(TagMenuTest, MenuEntriesAndToolbarInsertTags) {
  Start();
  RichEdit* rich = window->rich();
  rich->document().SetText("word");
  rich->SetSelStart(0);
  rich->SetSelLength(4);
  window->Action("mnuBold")->trigger();
  EXPECT_EQ(Text(), "<B>word</B>");
  // The selection stays on the word and does not take in the new tags, so a further tag would go
  // directly around the word.
  EXPECT_EQ(rich->SelText(), "word");

  rich->SetSelStart(static_cast<int64_t>(Text().size()));
  window->Action("mnuEntityCopy")->trigger();
  EXPECT_EQ(Text(), "<B>word</B>&copy;");

  QAction* maroon = window->Action("mnuColor8");
  ASSERT_NE(maroon, nullptr) << "the colours are added at the first activation";
  EXPECT_EQ(maroon->text(), "Maroon ");
  maroon->trigger();
  EXPECT_EQ(Text(), "<B>word</B>&copy;#800000");
  EXPECT_EQ(window->Action("mnuColor"), nullptr) << "the placeholder entry is gone";

  rich->document().SetText("<B>text");
  // Position 7 is the end of the text: three characters for "<B>" and four for "text".
  rich->SetSelStart(7);
  // The cast is unchecked and relies on this toolbar entry being a QToolButton.
  static_cast<QToolButton*>(window->Views().panes().toolHold[1]->button(7))->click();  // the Bold toggle
  EXPECT_EQ(Text(), "<B>text</B><B>");
  // The click added "</B><B>" at 7. The caret ends up between the two tags, at 7 + 4 = 11, not at
  // the end of the text, which is 14.
  EXPECT_EQ(rich->SelStart(), 11);
}

TEST_F(TagMenuTest, ListsNeedSeveralLines) {
  Start();
  RichEdit* rich = window->rich();
  rich->document().SetText("one");
  rich->SetSelStart(0);
  rich->SetSelLength(3);
  // The entries are enabled or disabled when the menu is about to show. Sending the signal by hand
  // brings them up to date without opening the menu, and it has to be repeated after each change
  // of the selection.
  emit window->Menu("mnuHTML")->aboutToShow();
  EXPECT_FALSE(window->Action("mnuOrderedList")->isEnabled());
  rich->document().SetText("one\r\ntwo\r\nafter");
  rich->SetSelStart(0);
  // Ten characters cover "one" and "two" with both of their line ends (3 + 2 + 3 + 2) and stop
  // before "after". That is why </OL> lands directly in front of "after".
  rich->SetSelLength(10);
  emit window->Menu("mnuHTML")->aboutToShow();
  ASSERT_TRUE(window->Action("mnuOrderedList")->isEnabled());
  window->Action("mnuOrderedList")->trigger();
  EXPECT_EQ(Text(), "<OL>\r\n<LI>one\r\n<LI>two\r\n</OL>after");
  EXPECT_FALSE(window->Action("mnuSubScript")->isEnabled()) << "SubScript has no command";
}

TEST_F(TagMenuTest, HighlightedEntriesExplainThemselves) {
  Start();
  emit window->Menu("mnuFile")->aboutToShow();
  // Emits the signal Qt sends when an entry is highlighted, so the link from menu to status panel
  // is tested without a menu on the screen.
  emit window->Menu("mnuFile")->hovered(window->Action("mnuNew"));
  EXPECT_EQ(window->Frame().StatusText(1), "Create a new HTML document..");
  emit window->Menu("mnuFile")->hovered(window->Action("mnuBrowser"));
  EXPECT_EQ(window->Frame().StatusText(1), "Open in Browser");
  emit window->Menu("mnuMisc")->hovered(window->Action("mnuEntityAmp"));
  EXPECT_EQ(window->Frame().StatusText(1), "Insert a literal ampersand..");
  emit window->Menu("mnuFile")->aboutToHide();
  EXPECT_EQ(window->Frame().StatusText(1), "") << "closing the menu empties the panel";
}

namespace {

// The text a label or a tool-tip puts on the screen: markup is drawn, not shown.
QString Displayed(const QString& text, Qt::TextFormat format = Qt::AutoText) {
  // Follows Qt's own choice: under AutoText, a string that looks like markup is drawn as HTML. A
  // hint such as "Bold <B>", drawn that way, would lose its tag, and the comparison with the
  // expected text would fail.
  if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text))) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

}  // namespace

TEST_F(TagMenuTest, HintsAndPromptsShowTagsAsTheyAre) {
  Start();
  // value(0) gives null when the status bar has no label, which the next line catches.
  QLabel* panel = window->Frame().status()->findChildren<QLabel*>().value(0);
  ASSERT_NE(panel, nullptr);
  struct Case {
    int button;
    const char* hint;
  } cases[] = {{0, "Comment <!--"}, {1, "Line Break <BR>"}, {2, "Horizontal Rule <HR>"}, {7, "Bold <B>"},
               {8, "Italics <i>"}, {10, "Center <CENTER>"}};
  for (const auto& c : cases) {
    QWidget* button = window->Views().panes().toolHold[1]->button(c.button);
    EXPECT_EQ(Displayed(button->toolTip()), c.hint);
    QTest::mouseMove(button);
    // The Enter event is also sent directly, so the hint does not depend on the platform turning
    // the pointer's move into one.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(Displayed(panel->text(), panel->textFormat()), c.hint);
  }
  emit window->Menu("mnuTextAttributes")->hovered(window->Action("mnuBold"));
  EXPECT_EQ(Displayed(panel->text(), panel->textFormat()), "Tag: <B>      Info: Renders text in Bold");
  window->Frame().SetStatus("Tag: <P>       Info: Inserts a Double Line break and Starts a new paragraph..");
  // Eight characters are just "Tag: <P>", which is enough to show that the tag was not taken for
  // markup.
  EXPECT_EQ(Displayed(panel->text(), panel->textFormat()).left(8), "Tag: <P>");
}

// The menus as the user opens them: from the menu bar, and the editor's context menu.
TEST_F(TagMenuTest, EveryEntryUnderThePointerExplainsItself) {
  Start();
  window->rich()->document().SetText("no selection");
  QMenu* edit = window->Menu("mnuEdit");
  // Puts something in the panel first; without it, the empty text expected below could simply be
  // what was there from the start.
  window->Frame().SetStatus("before");
  window->menuBar()->setActiveAction(edit->menuAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }));
  EXPECT_EQ(window->Frame().StatusText(1), "") << "a title of the menu bar has no prompt";
  // Moves the pointer itself to the middle of the entry, so that the menu decides what is
  // highlighted, then lets the events run before the panel is read.
  auto point = [](QMenu* menu, QAction* entry) {
    QTest::mouseMove(menu, menu->actionGeometry(entry).center());
    QApplication::processEvents();
  };
  // Stays null if the menu has no separator, which the ASSERT in the loop below reports. With
  // several, the last one is used.
  QAction* separator = nullptr;
  for (QAction* a : edit->actions())
    if (a->isSeparator()) separator = a;
  // The order is part of the test. Each prompt differs from the one before it, so a panel that did
  // not change is noticed, and the separator follows a filled panel that it has to empty.
  struct Case {
    QAction* entry;
    const char* prompt;
  } cases[] = {
      {window->Action("mnuSelectAll"), "Select all text in the document.."},
      {window->Action("mnuCut"), "Cut selected text to the clipboard.."},  // disabled: nothing selected
      {window->Action("mnuSelectAll"), "Select all text in the document.."},
      {separator, ""},
      {window->Action("mnuFindNext"), "Search for next instance of last find or replace.."},  // disabled too
      {window->Action("mnuWordWrap"), "Toggles wrapping of long lines at the window edge.."},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.entry, nullptr);
    point(edit, c.entry);
    EXPECT_EQ(window->Frame().StatusText(1).toStdString(), c.prompt) << c.entry->text().toStdString();
  }
  edit->hide();
  EXPECT_EQ(window->Frame().StatusText(1), "") << "closing the menu empties the panel";

  QMenu* context = window->Edits().ContextMenu();
  context->popup(window->rich()->mapToGlobal(QPoint(20, 20)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return context->isVisible(); }));
  // The last entry of the context menu is the one that cancels it.
  point(context, context->actions().back());
  EXPECT_EQ(window->Frame().StatusText(1), "Cancels the current menu..") << "the context menu's own entry";
  context->hide();
  EXPECT_EQ(window->Frame().StatusText(1), "");
}

TEST_F(TagMenuTest, ColorPickerValueGetsQuotesWhenItNeedsThem) {
  home->Write("colors.dat", "[FavoriteColors]\r\n");
  Start();
  RichEdit* rich = window->rich();
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {{"<font color=", "<font color=\"#FF0000\""}, {"<font color=\"", "<font color=\"#FF0000"}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    rich->document().SetText(c.before);
    rich->SetSelStart(static_cast<int64_t>(std::string(c.before).size()));
    // Must be set up before the trigger. The text is checked as soon as trigger returns, so the
    // picker has to be filled in and accepted while that call is still running.
    WhenShown<ColorPicker>([](ColorPicker* picker) {
      picker->hexBox()->setText("#FF0000");
      picker->ApplyHex();
      picker->accept();
    });
    window->Action("mnuColorPicker")->trigger();
    EXPECT_EQ(Text(), c.after);
  }
}
