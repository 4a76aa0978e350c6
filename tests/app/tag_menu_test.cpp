#include "tests/app/window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "editor/builders/color_picker.h"
#include "tests/support/when_shown.h"

using TagMenuTest = WindowTest;

TEST_F(TagMenuTest, MenuEntriesAndToolbarInsertTags) {
  Start();
  RichEdit* rich = window->rich();
  rich->SetText("word");
  rich->SetSelStart(0);
  rich->SetSelLength(4);
  window->Action("mnuBold")->trigger();
  EXPECT_EQ(Text(), "<B>word</B>");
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

  rich->SetText("<B>text");
  rich->SetSelStart(7);
  static_cast<QToolButton*>(window->ToolButton(1, 7))->click();  // the Bold toggle
  EXPECT_EQ(Text(), "<B>text</B><B>");
  EXPECT_EQ(rich->SelStart(), 11);
}

TEST_F(TagMenuTest, ListsNeedSeveralLines) {
  Start();
  RichEdit* rich = window->rich();
  rich->SetText("one");
  rich->SetSelStart(0);
  rich->SetSelLength(3);
  emit window->Menu("mnuHTML")->aboutToShow();
  EXPECT_FALSE(window->Action("mnuOrderedList")->isEnabled());
  rich->SetText("one\r\ntwo\r\nafter");
  rich->SetSelStart(0);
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
  emit window->Menu("mnuFile")->hovered(window->Action("mnuNew"));
  EXPECT_EQ(window->StatusText(1), "Create a new HTML document..");
  emit window->Menu("mnuFile")->hovered(window->Action("mnuBrowser"));
  EXPECT_EQ(window->StatusText(1), "Open in Browser");
  emit window->Menu("mnuMisc")->hovered(window->Action("mnuEntityAmp"));
  EXPECT_EQ(window->StatusText(1), "Insert a literal ampersand..");
  emit window->Menu("mnuFile")->aboutToHide();
  EXPECT_EQ(window->StatusText(1), "") << "closing the menu empties the panel";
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
    rich->SetText(c.before);
    rich->SetSelStart(static_cast<int64_t>(std::string(c.before).size()));
    WhenShown<ColorPicker>([](ColorPicker* picker) {
      picker->hexBox()->setText("#FF0000");
      picker->ApplyHex();
      picker->accept();
    });
    window->Action("mnuColorPicker")->trigger();
    EXPECT_EQ(Text(), c.after);
  }
}
