// SPDX-License-Identifier: GPL-3.0-or-later
// The project view following the disk: files and folders that other programs make, remove
// or rename reach the file list and the folder tree without Refresh, with real files and
// the kernel's own reports. Each test waits for what the user would see, never a set time.
#include "tests/site/site_fixture.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeView>

#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FollowDisk : public SiteTest {
 protected:
  // A site "Web" in the folder `web` with these files, its files shown in the list.
  std::string ShowSite(const std::vector<std::string>& files, const std::vector<std::string>& folders = {}) {
    std::string web = Dir("web");
    for (const std::string& folder : folders) Dir("web/" + folder);
    for (const std::string& file : files) home->Write("web/" + file, "x");
    StoreBaseFolders({Site("Web", web)});
    Start();
    Click(tree().topLevelItem(0));
    EXPECT_EQ(view().ShownFolder(), web);
    return web;
  }
  // Waits until the list shows these names, in this order.
  bool ListShows(const std::vector<std::string>& names) {
    return QTest::qWaitFor([&] { return Names() == names; }, 10000);
  }
  std::vector<std::string> SelectedNames() {
    std::vector<std::string> names;
    for (int row : list().SelectedRows()) names.push_back(list().Text(row, FileList::kName).toStdString());
    return names;
  }
};

}  // namespace

TEST_F(FollowDisk, FilesMadeRemovedAndRenamedElsewhereReachTheList) {
  std::string web = ShowSite({"a.htm", "b.htm", "c.htm", "d.htm"});
  SelectRows({"b.htm", "d.htm"});
  home->Write("web/bb.htm", "new");
  fs::remove(web + "/c.htm");
  fs::rename(web + "/d.htm", web + "/e.htm");
  // A renamed file keeps its row and its selection; a new one takes its place in name order.
  ASSERT_TRUE(ListShows({"a.htm", "b.htm", "bb.htm", "e.htm"})) << ::testing::PrintToString(Names());
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"b.htm", "e.htm"}));
  EXPECT_EQ(list().Key(Row("e.htm")), web + "/e.htm");
  EXPECT_EQ(list().Text(list().CurrentRow(), FileList::kName), "b.htm");
  EXPECT_EQ(Status(), web + "  4 Object(s)") << "the count follows";

  // A file saved anew, as editors save (another file put in its place), shows its new size.
  home->Write("web/.a.htm.new", std::string(4096, 'x'));
  fs::rename(web + "/.a.htm.new", web + "/a.htm");
  EXPECT_TRUE(QTest::qWaitFor([&] { return list().Text(Row("a.htm"), FileList::kSize) == "4 KB"; }, 10000));
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"b.htm", "e.htm"}));

  // An upload recorded meanwhile shows with the next change in the folder.
  std::time_t sent = std::time(nullptr) + 60;
  std::string recorded = DateTimeText(sent);
  recorded[10] = 'T';
  home->Write("files.dat", "[*]\r\n" + web + "/b.htm=" + recorded + "\r\n");
  home->Write("web/b2.htm", "x");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return list().Text(Row("b.htm"), FileList::kPublished).toStdString() == DateTimeText(sent); }, 10000));

  // Sorted by a column, the new files take their places in that order.
  view().SortByHeader(1);
  view().SortByHeader(1);  // descending
  home->Write("web/c2.htm", "x");
  EXPECT_TRUE(ListShows({"e.htm", "c2.htm", "bb.htm", "b2.htm", "b.htm", "a.htm"}))
      << ::testing::PrintToString(Names());
}

// Rows come and go around the place the user scrolled to; the list stays there, in each view.
TEST_F(FollowDisk, TheListKeepsItsPlaceAndTheFilterHolds) {
  std::vector<std::string> files;
  for (int i = 100; i < 400; ++i) files.push_back("page" + std::to_string(i) + ".htm");
  std::string web = ShowSite(files);
  window->settings.PVFilter = "*.htm";
  list().resize(300, 200);
  for (int style : {0, 1, 2}) {
    SCOPED_TRACE(style);
    view().SetViewStyle(style);
    QAbstractItemView* shown = list().ActiveView();
    QScrollBar* bar = style == 1 ? shown->horizontalScrollBar() : shown->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 20; })) << "laid out: " << bar->maximum();
    list().SelectOnly(Row("page250.htm"));
    bar->setValue(bar->maximum() / 2);
    int place = bar->value();
    std::string early = "aaa" + std::to_string(style) + ".htm", late = "zzz" + std::to_string(style) + ".htm";
    home->Write("web/" + early, "x");
    home->Write("web/" + late, "x");
    fs::remove(web + "/page" + std::to_string(101 + style) + ".htm");
    home->Write("web/notes" + std::to_string(style) + ".txt", "x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Row(late) >= 0 && Row(early) >= 0; }, 10000));
    EXPECT_EQ(bar->value(), place) << "scrolled where it was";
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"page250.htm"});
    EXPECT_EQ(Row("notes" + std::to_string(style) + ".txt"), -1) << "the file filter holds for new files too";
  }
  EXPECT_EQ(list().Count(), 300 - 3 + 6);
}

// A site unpacked into the shown folder: thousands of reports, one look at the folder.
TEST_F(FollowDisk, ABurstOfFilesIsTakenInOneGo) {
  std::string web = ShowSite({});
  QSignalSpy followed(&view(), &ProjectView::diskFollowed);
  for (int i = 0; i < 2000; ++i) home->Write("web/file" + std::to_string(10000 + i) + ".gif", "GIF89a");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list().Count() == 2000; }, 30000)) << list().Count();
  EXPECT_EQ(followed.count(), 1);
  EXPECT_EQ(list().Text(0, FileList::kName), "file10000.gif");
  EXPECT_EQ(list().Text(1999, FileList::kName), "file11999.gif");
}

TEST_F(FollowDisk, FoldersMadeOrRemovedBelowALoadedNodeReachTheTree) {
  std::string web = ShowSite({"index.htm"}, {"alpha", "gamma/g1"});
  QTreeWidgetItem* root = tree().topLevelItem(0);
  ASSERT_EQ(Children(root), (std::vector<std::string>{"alpha", "gamma"}));
  Dir("web/beta/b1");
  Dir("web/gamma/g2");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return Children(root) == std::vector<std::string>{"alpha", "beta", "gamma"};
      },
      10000))
      << ::testing::PrintToString(Children(root));
  QTreeWidgetItem* beta = root->child(1);
  EXPECT_EQ(ProjectTree::Key(beta), web + "/beta*1");
  EXPECT_EQ(Children(beta), std::vector<std::string>{"b1"}) << "with its own folders, as a load gives them";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Children(root->child(2)) == std::vector<std::string>{"g1", "g2"}; }, 10000));
  EXPECT_EQ(tree().currentItem(), root) << "the selection stays";

  fs::remove_all(web + "/alpha");
  EXPECT_TRUE(QTest::qWaitFor([&] { return Children(root) == std::vector<std::string>{"beta", "gamma"}; }, 10000));
  EXPECT_EQ(Names(), std::vector<std::string>{"index.htm"}) << "folders are no files";

  // Watched: the shown folder and each loaded node's; a folder of a node not yet loaded is not.
  std::set<std::string> watched = view().WatchedFolders();
  EXPECT_TRUE(watched.count(web));
  EXPECT_TRUE(watched.count(web + "/beta"));
  EXPECT_TRUE(watched.count(web + "/gamma"));
  EXPECT_FALSE(watched.count(web + "/gamma/g1"));
  EXPECT_FALSE(watched.count(web + "/alpha")) << "no longer shown";
  Click(root->child(0)->child(0));  // beta/b1: selected, so loaded and shown
  EXPECT_TRUE(QTest::qWaitFor([&] { return view().WatchedFolders().count(web + "/beta/b1") == 1; }, 10000));
  view().SetContextNode(root);
  view().RemoveBaseFolderCommand();
  EXPECT_TRUE(QTest::qWaitFor([&] { return view().WatchedFolders().empty(); }, 10000))
      << "nothing shown, nothing watched";
}

// The folder on show is removed: its node goes, the tree selects the folder that held it,
// and the list shows that folder's files, saying what happened.
TEST_F(FollowDisk, TheShownFolderRemovedWhileShown) {
  std::string web = ShowSite({"index.htm"}, {"old/inner"});
  home->Write("web/old/a.htm", "x");
  QTreeWidgetItem* root = tree().topLevelItem(0);
  Click(root->child(0));
  ASSERT_EQ(view().ShownFolder(), web + "/old");
  ASSERT_EQ(Names(), std::vector<std::string>{"a.htm"});
  fs::remove_all(web + "/old");
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->childCount() == 0; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Names() == std::vector<std::string>{"index.htm"}; }, 10000));
  EXPECT_EQ(tree().currentItem(), root);
  EXPECT_EQ(view().ShownFolder(), web);
  EXPECT_EQ(Status(), "Directory not found: " + web + "/old");

  // The base folder itself removed: the list empties, the node waits to be selected.
  fs::remove_all(web);
  EXPECT_TRUE(QTest::qWaitFor([&] { return list().Count() == 0 && view().ShownFolder().empty(); }, 10000));
  EXPECT_EQ(Status(), "Directory not found: " + web);
}

// While the user renames a file in the list, the list waits; the change comes once the
// name is done.
TEST_F(FollowDisk, NothingMovesUnderARenameInProgress) {
  std::string web = ShowSite({"a.htm", "b.htm"});
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
  list().SelectOnly(Row("b.htm"));
  list().StartEdit(Row("b.htm"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list().Editing(); }));
  home->Write("web/a1.htm", "x");
  ASSERT_TRUE(QTest::qWaitFor([&] { return view().DiskChangesPending(); }, 10000));
  view().FollowDisk();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.htm", "b.htm"})) << "the row being renamed stays where it is";
  auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(field, nullptr);
  field->setText("c.htm");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(ListShows({"a.htm", "a1.htm", "c.htm"})) << ::testing::PrintToString(Names());
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"c.htm"});
  EXPECT_TRUE(fs::exists(web + "/c.htm"));
}

// A folder made with New > Folder and named in the tree: the tree waits while the name is
// typed and shows the folder once, under its new name.
TEST_F(FollowDisk, ANewFolderNamedInTheTreeIsShownOnce) {
  std::string web = ShowSite({"index.htm"}, {"alpha"});
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
  QTreeWidgetItem* root = tree().topLevelItem(0);
  view().SetContextNode(root);
  view().NewSubfolder();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree().Editing(); }));
  ASSERT_TRUE(fs::is_directory(web + "/New Folder"));
  Dir("web/omega");
  ASSERT_TRUE(QTest::qWaitFor([&] { return view().DiskChangesPending(); }, 10000));
  view().FollowDisk();
  EXPECT_EQ(Children(root), (std::vector<std::string>{"alpha", "New Folder"})) << "nothing moves under the name";
  auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(field, nullptr);
  field->setText("images");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return Children(root) == std::vector<std::string>{"alpha", "images", "omega"};
      },
      10000))
      << ::testing::PrintToString(Children(root));
  EXPECT_TRUE(fs::is_directory(web + "/images"));
  EXPECT_EQ(ProjectTree::Key(root->child(1)), web + "/images*1");
}
