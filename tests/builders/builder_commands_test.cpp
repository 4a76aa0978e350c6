// SPDX-License-Identifier: GPL-3.0-or-later
// The builders, the custom tags and tag help as the main window offers them.
#include "tests/app/window_fixture.h"

#include "editor/app/small_windows.h"
#include "editor/builders/font_builder.h"
#include "editor/builders/image_builder.h"
#include "editor/builders/page_builder.h"
#include "editor/tags/custom_tag_editor.h"
#include "editor/tags/custom_tags.h"
#include "editor/tags/tag_help.h"
#include "shared/ini_file.h"
#include "tests/builders/dialog_helpers.h"
#include "tests/builders/test_images.h"
#include "tests/support/send_key.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>

namespace {

// Drives the builders, custom tags and tag help through the main window and checks the page text,
// menu or tip that results. A test writes any data files it needs, starts the window, sets text
// and selection on the rich edit, then triggers an action, tool button or key. Code for a dialog
// is registered with WhenShown before the trigger, and a flag it sets proves that the dialog
// really came up. Type sends one key per character: Qt names letter keys by their upper-case code,
// while the character itself travels as the key's text.
void Type(RichEdit* rich, const std::string& text) {
  for (char c : text) {
    int key = c == ' ' ? static_cast<int>(Qt::Key_Space) : static_cast<int>(QChar(c).toUpper().unicode());
    SendKey(rich, key, Qt::NoModifier, QString(QChar(c)));
  }
}

// Scans the table for an exact match, so the key needs its leading bracket and the table's own
// case, as in "<td". An unknown key gives an empty text, not a failure.
std::string HelpFor(const char* key) {
  for (const TagHelpEntry& entry : TagHelpTable())
    if (std::string(entry.key) == key) return entry.help;
  return {};
}

class WiringTest : public WindowTest {
 protected:
  // The base set-up goes first because the load reads from the data folder of the running test.
  void SetUp() override {
    WindowTest::SetUp();
    LoadCustomTags(CustomTags());  // as start-up does, from this test's own data folder
  }

  // SetUp has already loaded the tags once, before ct.dat had this content. The file is therefore
  // written and loaded again, and only then does the window start, so that its Custom menu lists
  // these tags.
  MainWindow& StartWithTags(const std::string& ctDat) {
    home->Write("ct.dat", ctDat);
    LoadCustomTags(CustomTags());
    return Start();
  }

  // The start is set before the length, which counts from it. Positions are zero-based: in "say
  // hello", start 4 and length 5 cover "hello".
  void Select(int64_t start, int64_t length) {
    window->rich()->SetSelStart(start);
    window->rich()->SetSelLength(length);
  }

  // Waits for a tip shown or hidden by the tip timer.
  bool TipVisibleSoon() { return QTest::qWaitFor([&] { return window->TagHelp().tips()->isVisible(); }, 1000); }
  // Polls because the tip timer acts some time after the key. The wait ends as soon as the state
  // is reached and gives false after 1000 ms.
  bool TipHiddenSoon() { return QTest::qWaitFor([&] { return !window->TagHelp().tips()->isVisible(); }, 1000); }
  std::string TipText() const { return window->TagHelp().tips()->Text().toStdString(); }

  // Turns the menu into plain texts so that one comparison covers entries, order and separator. A
  // shortcut is part of the action's text, set off by a tab, as in "Table\tCtrl+Shift+T".
  std::vector<std::string> CustomCaptions() const {
    std::vector<std::string> captions;
    for (QAction* action : window->Menu("mnuCustom")->actions())
      captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return captions;
  }
};

// The count entry holds the highest section number, not the number of tags: count=1 goes with
// sections 0 and 1. Each %cr% becomes a line break when the tag is inserted, and macro=none leaves
// a tag without a key.
const char* kTwoTags =
    "[*]\r\ncount=1\r\n[0]\r\nname=Table\r\nbegin=<TABLE>%cr%<TR><TD>\r\nend=</TD></TR>%cr%</TABLE>\r\n"
    "macro=Ctrl+Shift+T\r\n[1]\r\nname=Note\r\nbegin=<!--\r\nend=-->\r\nmacro=none\r\n";

}  // namespace

TEST_F(WiringTest, BuildersCanBeChosen) {
  Start();
  for (const char* name : {"mnuPageBuilder", "mnuImageBuilder", "mnuFontBuilder", "mnuColorPicker", "mnuCustomEditor"})
    EXPECT_TRUE(window->Action(name)->isEnabled()) << name;
  // Buttons are looked up by id; the tests below open the Font Builder with 3 and the Image
  // Builder with 5.
  for (int button : {3, 5, 6}) EXPECT_TRUE(window->Views().panes().toolHold[1]->button(button)->isEnabled()) << button;
  EXPECT_EQ(CustomCaptions(), (std::vector<std::string>{"none", "-", "Custom Tag &Editor"}));
  EXPECT_FALSE(window->Action("mnuCustomTag")->isEnabled()) << "no tags: a disabled none";
}

TEST_F(WiringTest, TheCustomMenuListsTheTags) {
  StartWithTags(kTwoTags);
  EXPECT_EQ(CustomCaptions(), (std::vector<std::string>{"Table\tCtrl+Shift+T", "Note", "-", "Custom Tag &Editor"}));
  window->rich()->document().SetText("say hello");
  Select(4, 5);
  window->Menu("mnuCustom")->actions()[1]->trigger();
  EXPECT_EQ(Text(), "say <!--hello-->");
  // The selection stays on the inner text, not on the inserted tag. That is why the second tag,
  // entry 0, lands between the comment marks instead of around them.
  EXPECT_EQ(window->rich()->SelText(), "hello");
  window->Menu("mnuCustom")->actions()[0]->trigger();
  EXPECT_EQ(Text(), "say <!--<TABLE>\r\n<TR><TD>hello</TD></TR>\r\n</TABLE>-->");
}

TEST_F(WiringTest, TheEditorsOkSavesAndRebuildsTheMenu) {
  Start();
  bool done = false;
  WhenShown<CustomTagEditor>([&](CustomTagEditor* editor) {
    editor->nameField()->setText("Row");
    // One line break takes three forms here: a newline in the field, %cr% in ct.dat and CR LF in
    // the page.
    editor->beginField()->setPlainText("<TR>\n<TD>");
    editor->endField()->setPlainText("</TD>");
    editor->macroKey()->setCurrentText("F7");
    // The fields have to be taken into the tag list before the dialog is accepted, as accepting is
    // what saves the list and rebuilds the menu.
    editor->AddOrUpdate();
    editor->accept();
    done = true;
  });
  window->Action("mnuCustomEditor")->trigger();
  // Fails after five seconds if the editor never appeared; without the flag, the checks inside the
  // handler could be skipped unnoticed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(CustomCaptions(), (std::vector<std::string>{"Row\tF7", "-", "Custom Tag &Editor"}));
  EXPECT_EQ(IniRead("0", "begin", home->File("ct.dat")), "<TR>%cr%<TD>");
  window->rich()->document().SetText("");
  SendKey(window->rich(), Qt::Key_F7);
  EXPECT_EQ(Text(), "<TR>\r\n<TD></TD>") << "the new key works at once";
}

TEST_F(WiringTest, ShortcutKeys) {
  StartWithTags(
      "[*]\r\ncount=3\r\n[0]\r\nname=A\r\nbegin=<a>\r\nend=</a>\r\nmacro=Ctrl+Shift+A\r\n"
      "[1]\r\nname=Five\r\nbegin=<5>\r\nend=</5>\r\nmacro=F5\r\n[2]\r\nname=Two\r\nbegin=<2>\r\nend=\r\nmacro=F2\r\n"
      "[3]\r\nname=One\r\nbegin=<1>\r\nend=\r\nmacro=F1\r\n");
  RichEdit* rich = window->rich();
  // Each case starts from a selected "x", so a result of "x" means that no tag was applied. F5
  // gives the same tag with and without Shift. The tags on F1 and F2 have an empty end, so they
  // could only add text in front.
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    const char* result;
  } cases[] = {
      {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "<a>x</a>"},
      {Qt::Key_F5, Qt::NoModifier, "<5>x</5>"},
      {Qt::Key_F5, Qt::ShiftModifier, "<5>x</5>"},
      {Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, "x"},  // no tag on it
      {Qt::Key_F1, Qt::NoModifier, "x"},                           // never looked up
      {Qt::Key_F2, Qt::ShiftModifier, "<2>x"},                     // a key no menu entry holds
  };
  for (const auto& c : cases) {
    rich->document().SetText("x");
    Select(0, 1);
    SendKey(rich, c.key, c.mods);
    EXPECT_EQ(Text(), c.result) << c.key;
  }

  // F2 stays the Color Picker's, as its menu entry shows.
  home->Write("colors.dat", "[FavoriteColors]\r\n");
  // With colors.dat in place the picker has no missing file to report. The flag is read straight
  // after the key, without a wait, so the picker has to open and close while SendKey runs.
  bool picker = false;
  WhenShown<ColorPicker>([&](ColorPicker* shown) {
    picker = true;
    shown->reject();
  });
  rich->document().SetText("x");
  Select(0, 1);
  SendKey(rich, Qt::Key_F2);
  EXPECT_TRUE(picker);
  EXPECT_EQ(Text(), "x");
}

TEST_F(WiringTest, TheTagsAreSavedAtExit) {
  StartWithTags(kTwoTags);
  // Start-up has read the file by now. With it deleted, whatever is found after closing must have
  // been written at exit.
  std::filesystem::remove(home->File("ct.dat"));
  ASSERT_TRUE(Close());
  EXPECT_EQ(IniRead("*", "count", home->File("ct.dat")), "1");
  EXPECT_EQ(IniRead("1", "name", home->File("ct.dat")), "Note");
}

TEST_F(WiringTest, TagHelpWhileTyping) {
  Start();
  RichEdit* rich = window->rich();
  rich->setFocus();
  Type(rich, "<font ");
  ASSERT_TRUE(TipVisibleSoon());
  EXPECT_EQ(TipText(), "<FONT FACE=\"font1,font2\" SIZE=n COLOR=#color>");
  Type(rich, ">");
  EXPECT_FALSE(window->TagHelp().tips()->isVisible()) << "a typed > hides it at once";

  rich->document().SetText("<TD ALIGN=LEFT>");
  // Position 4 lies just after "<TD ", so the typed x falls inside a tag that already has its
  // closing bracket. The lookup ignores case: "<TD" finds the help for "<td".
  rich->SetSelStart(4);
  Type(rich, "x");
  ASSERT_TRUE(TipVisibleSoon());
  EXPECT_EQ(TipText(), HelpFor("<td"));
  SendKey(rich, Qt::Key_Left);
  EXPECT_TRUE(window->TagHelp().tips()->isVisible()) << "still inside the tag";
  // Up hides the tip even though the page has just one line, unlike Left, which keeps it while the
  // caret stays in the tag.
  SendKey(rich, Qt::Key_Up);
  EXPECT_FALSE(window->TagHelp().tips()->isVisible());

  // The tip was hidden by the step before, so it is shown directly here to give the next keystroke
  // something to hide.
  window->TagHelp().ShowTagHelp(HelpFor("<td"));
  rich->document().SetText("<br ");
  rich->SetSelStart(4);
  Type(rich, " ");
  EXPECT_TRUE(TipHiddenSoon()) << "a tag without help hides the tip at the next tick";

  window->TagHelp().ShowTagHelp(HelpFor("<td"));
  rich->document().SetText("<b>x");
  // Position 3 is right behind the closing bracket of "<b>"; Right then moves the caret past the
  // x, and the tip must go without waiting for the timer.
  rich->SetSelStart(3);
  SendKey(rich, Qt::Key_Right);
  EXPECT_FALSE(window->TagHelp().tips()->isVisible()) << "moved out of the tag";
}

TEST_F(WiringTest, TagHelpForASelection) {
  Start();
  RichEdit* rich = window->rich();
  rich->document().SetText("see <img src=a.gif> here\r\nnext line");
  // Covers exactly "<img src=a.gif>", 15 characters from position 4. The later length of 26 runs
  // on over the line end into "next line".
  Select(4, 15);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(rich->viewport(), &release);
  Select(4, 15);  // the control's own release handling may have moved the caret
  window->TagHelp().SelectionTagHelp();
  ASSERT_TRUE(window->TagHelp().tips()->isVisible());
  EXPECT_EQ(TipText(), HelpFor("<img"));
  Select(4, 26);
  window->TagHelp().SelectionTagHelp();
  EXPECT_FALSE(window->TagHelp().tips()->isVisible()) << "a selection over two lines hides it";

  window->settings.AutoCopy = false;
  // The same selection brought up the tip before, and the tip is hidden at this point, so only the
  // changed setting can keep it away.
  Select(4, 15);
  window->TagHelp().SelectionTagHelp();
  EXPECT_FALSE(window->TagHelp().tips()->isVisible()) << "selection tag popups switched off";
  window->settings.TagHelp = false;
  rich->document().SetText("<font");
  rich->SetSelStart(5);
  Type(rich, " ");
  // A tip that must not come can't be polled for, so the test gives the timer a fixed time to act
  // before it looks.
  QTest::qWait(120);
  EXPECT_FALSE(window->TagHelp().tips()->isVisible()) << "tag popups switched off";
}

TEST_F(WiringTest, TheTipStaysPutForTheSameText) {
  Start();
  window->rich()->document().SetText("<table ");
  window->rich()->SetSelStart(7);
  ASSERT_TRUE(window->TagHelp().LookupTagHelp("<table "));
  // An arbitrary spot that serves as a marker: showing the same text again must not place the tip
  // anew at the caret.
  window->TagHelp().tips()->move(7, 9);
  window->TagHelp().ShowTagHelp(HelpFor("<table"));
  EXPECT_EQ(window->TagHelp().tips()->pos(), QPoint(7, 9));
  EXPECT_FALSE(window->TagHelp().LookupTagHelp("<table>"));
  EXPECT_TRUE(window->TagHelp().tips()->isVisible()) << "a failed lookup changes nothing";
}

TEST_F(WiringTest, ATipNearTheRightEdgeEndsAtTheMainWindowsEdge) {
  Start();
  // 75 letters and the 8 characters of " <table " put the caret at column 83, far enough right for
  // a tip starting there to run over the window's edge.
  std::string line = std::string(75, 'x') + " <table ";
  window->rich()->document().SetText(line);
  window->rich()->SetSelStart(static_cast<int64_t>(line.size()));
  QApplication::processEvents();
  // A visible tip with the same text would keep its place, so it is hidden first to make the
  // lookup position it afresh.
  window->TagHelp().tips()->hide();
  ASSERT_TRUE(window->TagHelp().LookupTagHelp("<table "));
  QRect owner = window->frameGeometry();
  QPoint caret = window->rich()->viewport()->mapToGlobal(window->rich()->cursorRect().topLeft());
  // Guards the check below: if the tip fitted beside the caret, its right edge would not need to
  // be pulled back to the window's edge. Both sides are in screen coordinates.
  ASSERT_GT(caret.x() + window->TagHelp().tips()->width(), owner.x() + owner.width()) << "the caret lies near the edge";
  EXPECT_EQ(window->TagHelp().tips()->x() + window->TagHelp().tips()->width(), owner.x() + owner.width());
}

TEST_F(WiringTest, PageBuilderOpensTheNewPage) {
  Start();
  // What the builders tell of the files they write, on its way to the project view.
  std::vector<std::string> created;
  // The window's own callback is copied before it is replaced, and the replacement passes each
  // path on, so the project view still hears of new files while the test records them.
  auto toProjectView = window->Builders().fileCreated;
  window->Builders().fileCreated = [&created, toProjectView](const std::string& path) {
    created.push_back(path);
    if (toProjectView) toProjectView(path);
  };
  std::string target = home->File("web/new.htm");
  std::filesystem::create_directories(home->File("web"));
  bool done = false;
  WhenShown<PageBuilder>([&](PageBuilder* wizard) {
    wizard->field(0)->setText("Cookies");
    // The answer is queued before Browse asks for it. The name has no extension, and the page
    // still ends up as new.htm.
    prompter.ThenFile(home->File("web/new"));
    wizard->Browse();
    wizard->Finish();
    done = true;
  });
  window->Action("mnuPageBuilder")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(window->Documents().CurrentFile(), target);
  EXPECT_EQ(Caption(), "Tamberly - new.htm");
  EXPECT_NE(Text().find("<TITLE>Cookies</TITLE>"), std::string::npos);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0], target);

  // A changed document is offered for saving first; Cancel writes nothing.
  window->rich()->document().SetText("changed");
  std::string here = home->File("web/here.htm");
  // Without this reset the second wait would succeed at once on the flag left by the first wizard.
  done = false;
  WhenShown<PageBuilder>([&](PageBuilder* wizard) {
    EXPECT_EQ(wizard->Target(), here) << "Page Builder Here gives the file";
    prompter.Then(Answer::Cancel);
    wizard->Finish();
    done = true;
  });
  window->Builders().OpenPageBuilder(here);
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_FALSE(std::filesystem::exists(here));
  EXPECT_EQ(Text(), "changed");
}

TEST_F(WiringTest, ImageBuilderPutsTheTagBeforeTheSelection) {
  std::string page = home->Write("site/index.htm", "hello world");
  std::filesystem::create_directories(home->File("site/img"));
  // WIDTH and HEIGHT in the expected tag are this picture's real size, 120 by 60. SRC is relative
  // to the folder of the open page: from site/index.htm the file is img/logo.gif.
  ASSERT_TRUE(WriteGif(home->File("site/img/logo.gif"), 120, 60));
  Start(page);
  Select(6, 5);
  bool done = false;
  WhenShown<ImageBuilder>([&](ImageBuilder* builder) {
    builder->ListImageFolder(home->File("site/img"));
    builder->Preview(home->File("site/img/logo.gif"));
    builder->altText()->setText("Logo");
    builder->accept();
    done = true;
  });
  static_cast<QToolButton*>(window->Views().panes().toolHold[1]->button(5))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(Text(), "hello <IMG SRC=\"img/logo.gif\" ALT=\"Logo\" WIDTH=120 HEIGHT=60>world");
  EXPECT_EQ(window->rich()->SelText(), "world") << "the selection is still selected";
}

TEST_F(WiringTest, FontBuilderWrapsTheSelection) {
  Start();
  window->rich()->document().SetText("hello");
  Select(0, 5);
  bool done = false;
  std::string faces;
  WhenShown<FontBuilder>([&](FontBuilder* builder) {
    // With the timer stopped, the batches are loaded by hand until every installed font has a row,
    // however many the system has.
    builder->fontLoader()->stop();
    while (builder->fontList()->topLevelItemCount() < static_cast<int>(InstalledFonts().size())) builder->LoadFontBatch();
    // A failed ASSERT leaves only this lambda. The flag then stays false, so the wait below fails
    // the test as well.
    ASSERT_GE(builder->fontList()->topLevelItemCount(), 2);
    // Row 1 is added before row 0, which shows that the tag lists faces in the order they were
    // added, not in list order.
    for (int i : {1, 0}) builder->AddFace(builder->fontList()->topLevelItem(i));
    faces = builder->fontList()->topLevelItem(1)->text(0).toStdString() + ", " +
            builder->fontList()->topLevelItem(0)->text(0).toStdString();
    builder->accept();
    done = true;
  });
  static_cast<QToolButton*>(window->Views().panes().toolHold[1]->button(3))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(Text(), "<FONT FACE=\"" + faces + "\">hello</FONT>");
  EXPECT_EQ(window->rich()->SelText(), "hello");
}
