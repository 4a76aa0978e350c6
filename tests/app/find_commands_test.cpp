// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/site_search_window.h"
#include "tests/site/site_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace {

// Tests the search through a whole site from the main window: which folder it offers to look in,
// how a hit opens in the editor, and how a replace on disk reaches the open page. The helpers look
// the search window up among the main window's children on each call, so a test has to open it
// before using them. Searches and replaces are started through Run, which returns once the work
// has ended or the time limit has passed.
class FindInSite : public SiteTest {
 protected:
  SiteSearchWindow* Window() { return window->findChild<SiteSearchWindow*>(); }
  void Run(void (SiteSearchWindow::*command)()) {
    (Window()->*command)();
    // The command may return while the search still runs, so results are read only after this
    // wait. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window()->Running(); }, 20000));
  }
  std::string LookIn() { return Window()->lookIn()->currentData().toString().toStdString(); }
};

}  // namespace

TEST_F(FindInSite, LooksInTheSiteOfThePageOrTheFolderOfTheMenu) {
  std::string web = Dir("web"), other = Dir("other");
  Dir("web/docs");
  std::string page = home->Write("web/docs/page.htm", "<p>td</p>");
  StoreBaseFolders({Site("Other", other), Site("Web", web)});
  Start(page);
  // Selects the "td" between the tags, offsets 3 to 5, which the search window must take over as
  // its text.
  window->rich()->SetSelStart(3);
  window->rich()->SetSelLength(2);
  window->Action("mnuFindInSite")->trigger();
  ASSERT_TRUE(Window());
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(LookIn(), web) << "the site of the page being edited";
  EXPECT_EQ(Window()->findWhat()->currentText(), "td") << "the selection is what to find";
  EXPECT_EQ(Window()->lookIn()->count(), 2);

  QTreeWidgetItem* docs = Node(web + "/docs*2");
  ASSERT_TRUE(docs);
  view().SetContextNode(docs);
  view().Action("popFindInFolder")->trigger();
  EXPECT_EQ(LookIn(), web + "/docs");
  EXPECT_EQ(Window()->lookIn()->count(), 3) << "the folder, then the sites";
  EXPECT_EQ(window->findChildren<SiteSearchWindow*>().size(), 1u) << "one window, shown again";
}

TEST_F(FindInSite, AHitOpensThroughTheEditorsOpenAndAReplaceShowsInTheOpenPage) {
  std::string web = Dir("web");
  std::string first = home->Write("web/a.htm", "<p>one</p>\r\n<td>café</td>\r\n");
  std::string second = home->Write("web/b.htm", "x\n\n  CAFÉ\n");
  StoreBaseFolders({Site("Web", web)});
  Start(first);
  window->rich()->SetSelStart(0);
  // Gives the first page an unsaved change, so that opening a hit in another file has to ask
  // first.
  window->Edits().InsertText("changed ");
  window->Find().OpenFindInSite(web);
  Window()->findWhat()->setEditText("café");
  Run(&SiteSearchWindow::FindAll);
  QTreeWidget* results = Window()->results();
  ASSERT_EQ(results->topLevelItemCount(), 2);

  prompter.Then(Answer::No);
  // The top items are files and their children the hits, so this is the first hit in b.htm.
  Window()->OpenResult(results->topLevelItem(1)->child(0));
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Save Changes to a.htm?") << "as every open asks";
  EXPECT_EQ(window->Documents().CurrentFile(), second);
  EXPECT_EQ(window->rich()->SelText(), "CAFÉ");
  EXPECT_EQ(window->rich()->document().LineFromChar(window->rich()->SelStart()), 2);
  EXPECT_EQ(ReadBytes(first), "<p>one</p>\r\n<td>café</td>\r\n") << "not saved";

  Window()->replaceWith()->setEditText("thé");
  prompter.Then(Answer::YesToAll);
  Run(&SiteSearchWindow::ReplaceAll);
  // On disk the file keeps its bare "\n" line ends, while the editor shows the same page with
  // "\r\n".
  EXPECT_EQ(ReadBytes(second), "x\n\n  thé\n");
  EXPECT_EQ(ReadBytes(first), "<p>one</p>\r\n<td>thé</td>\r\n");
  EXPECT_EQ(Text(), "x\r\n\r\n  thé\r\n") << "the open page is read again";
  EXPECT_FALSE(window->Documents().DocumentDirty());
}
