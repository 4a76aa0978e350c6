// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/recent_files_menu.h"

#include "editor/app/document_commands.h"
#include "shared/recently_used.h"
#include "tests/app/window_fixture.h"

#include <QAction>
#include <QMenu>

#include <sys/stat.h>

#include <filesystem>

using RecentFilesTest = WindowTest;

namespace {

// The File menu's Recent Files, where the window puts it.
RecentFilesMenu* Recent(MainWindow& window) { return window.findChild<RecentFilesMenu*>("mnuRecentFiles"); }

// The entries of File > Recent Files as the user sees them when it opens.
std::vector<std::string> Entries(MainWindow& window) {
  // Sends the signal that opening the menu would send, so the entries are brought up to date
  // without showing anything. Separators are left out of the result.
  QMenu* menu = window.findChild<QMenu*>("mnuRecentFiles");
  emit menu->aboutToShow();
  std::vector<std::string> texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts.push_back(action->text().toStdString());
  return texts;
}

// Numbers start at 1 for the newest page. The menu is refreshed first, as in Entries, so the
// number fits the present list; a number past its end gives a null pointer.
QAction* RecentEntry(MainWindow& window, int number) {
  QMenu* menu = window.findChild<QMenu*>("mnuRecentFiles");
  emit menu->aboutToShow();
  return menu->findChild<QAction*>(QString("mnuRecent%1").arg(number));
}

}  // namespace

TEST_F(RecentFilesTest, PagesOpenedAndSavedComeFirstOnceEach) {
  std::string a = home->Write("site/a.htm", "a\n"), b = home->Write("site/b.htm", "b\n");
  std::string c = home->Write("site/R&D.htm", "c\n");
  Start();
  QMenu* file = window->Menu("mnuFile");
  QList<QAction*> entries = file->actions();
  qsizetype saveAs = entries.indexOf(window->Action("mnuSaveAs"));
  // indexOf gives -1 for an action that is not in the menu, and the lines below index from this
  // position.
  ASSERT_GE(saveAs, 0);
  EXPECT_EQ(entries[saveAs + 1]->menu(), window->findChild<QMenu*>("mnuRecentFiles")) << "right after Save As";
  EXPECT_EQ(entries[saveAs + 1]->text(), "Recen&t Files");
  EXPECT_EQ(Entries(*window), (std::vector<std::string>{"(No recent files)", "&Clear List"}));

  for (const std::string& page : {a, b, c}) ASSERT_TRUE(window->Documents().OpenDocument(page));
  // The newest page comes first. The "&" before a digit makes it the entry's key, so an "&" in a
  // file name has to be doubled to be shown: "R&D.htm" becomes "R&&D.htm".
  EXPECT_EQ(Entries(*window), (std::vector<std::string>{"&1 " + home->File("site/R&&D.htm"), "&2 " + b, "&3 " + a,
                                                        "&Clear List"}));
  // Opening a listed page moves it to the front without a second entry: c, b, a becomes a, c, b.
  // Saving under a new name then puts that name before them.
  ASSERT_TRUE(window->Documents().OpenDocument(a));
  std::string saved = home->File("site/saved.htm");
  ASSERT_TRUE(window->Documents().SaveDocumentAs(saved));
  EXPECT_EQ(Recent(*window)->List().Paths(), (std::vector<std::string>{saved, a, c, b}));

  // Twelve pages, many0 to many11, overfill the list of ten. The newest ten are many11 down to
  // many2, so the earlier pages, many0 and many1 have dropped off.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(window->Documents().OpenDocument(home->Write("many" + std::to_string(i) + ".htm", "x")));
  ASSERT_EQ(Recent(*window)->List().Paths().size(), 10u) << "the last ten";
  EXPECT_EQ(Recent(*window)->List().Paths().front(), home->File("many11.htm"));
  EXPECT_EQ(Entries(*window)[9], "&0 " + home->File("many2.htm")) << "the tenth is reached with 0";

  // Kept in the settings store: the next start has the same list.
  std::vector<std::string> before = Recent(*window)->List().Paths();
  // The list must survive a complete exit and start: the first window is closed and destroyed
  // before the second reads the store.
  ASSERT_TRUE(Close());
  window.reset();
  Start();
  EXPECT_EQ(Recent(*window)->List().Paths(), before);

  window->findChild<QAction*>("mnuRecentClear")->trigger();
  EXPECT_TRUE(Recent(*window)->List().Paths().empty());
}

TEST_F(RecentFilesTest, ChoosingAnEntryOpensItAfterTheSaveQuestion) {
  std::string a = home->Write("a.htm", "page a\n"), b = home->Write("b.htm", "page b\n");
  Start(a);
  ASSERT_TRUE(window->Documents().OpenDocument(b));
  window->rich()->document().SetText("changed");
  prompter.Then(Answer::Cancel);
  // Entry 1 is b, the page shown, and entry 2 is a, opened before it. The cancelled attempt leaves
  // this order alone, so the second try below uses the same number.
  RecentEntry(*window, 2)->trigger();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save Changes to b.htm?"});
  EXPECT_EQ(window->Documents().CurrentFile(), b) << "cancelled: the changed page stays";
  EXPECT_EQ(Text(), "changed");

  prompter.Clear();
  prompter.Then(Answer::No);
  RecentEntry(*window, 2)->trigger();
  EXPECT_EQ(window->Documents().CurrentFile(), a);
  // The file on disk has a bare LF; the editor's text holds CR LF line ends.
  EXPECT_EQ(Text(), "page a\r\n");
  EXPECT_EQ(Recent(*window)->List().Paths().front(), a);
}

TEST_F(RecentFilesTest, APageThatIsGoneIsTakenOffWithAMessage) {
  std::string a = home->Write("a.htm", "a\n"), gone = home->Write("gone.htm", "g\n");
  Start(gone);
  ASSERT_TRUE(window->Documents().OpenDocument(a));
  // Removed after a has been opened, so the list still has it as entry 2 and finds out only when
  // it is chosen.
  std::filesystem::remove(gone);
  RecentEntry(*window, 2)->trigger();
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, gone + "\r\nThis page no longer exists. It is taken off the list of recent files.");
  EXPECT_EQ(prompter.asked[0].title, "Recent Files");
  EXPECT_EQ(Recent(*window)->List().Paths(), std::vector<std::string>{a});
  EXPECT_EQ(window->Documents().CurrentFile(), a) << "the page shown stays";

  // A named pipe is not gone: it stays on the list, and the open says what it is.
  std::string pipe = home->File("pipe.htm");
  // A pipe exists but is no page, which keeps apart the two reasons for a failed open: a missing
  // path leaves the list, one that is merely unsuitable stays.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Put on the list directly, since the editor does not open a pipe; it becomes entry 1.
  Recent(*window)->Note(pipe);
  prompter.Clear();
  RecentEntry(*window, 1)->trigger();
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "pipe.htm is not a regular file.\r\nFolders, named pipes and devices cannot be opened.");
  EXPECT_EQ(Recent(*window)->List().Paths().front(), pipe);
}

// Every page opened or saved goes to the desktop's list too, beside what other programs
// put there; a damaged list changes nothing and fails no save.
TEST_F(RecentFilesTest, PagesGoToTheDesktopListAndADamagedOneFailsNothing) {
  std::string list = home->File("recently-used.xbel");
  // The space in the name makes the entry's address differ from the plain path, so the comparison
  // needs FileUri.
  std::string a = home->Write("a b.htm", "a\n");
  Start(a);
  std::optional<std::vector<std::string>> hrefs = RecentHrefs(ReadBytes(list));
  // The parser returns an optional, so it must hold a list before the next line reads it.
  ASSERT_TRUE(hrefs.has_value());
  EXPECT_EQ(*hrefs, std::vector<std::string>{FileUri(a)});
  EXPECT_NE(ReadBytes(list).find("<mime:mime-type type=\"text/html\"/>"), std::string::npos);
  EXPECT_NE(ReadBytes(list).find("name=\"larkpad\" exec=\"&apos;larkpad %u&apos;\""), std::string::npos);

  std::string saved = home->File("saved.htm");
  ASSERT_TRUE(window->Documents().SaveDocumentAs(saved));
  // This list grows at the end, the oldest page first, the reverse of the order in the editor's
  // own menu.
  EXPECT_EQ(RecentHrefs(ReadBytes(list)), (std::vector<std::string>{FileUri(a), FileUri(saved)}));

  // The bookmark and the root element are never closed, so this is not well-formed XML. The save
  // below must still write the page, ask nothing and leave these bytes exactly as they are.
  const std::string damaged = "<xbel><bookmark href=\"file:///other\">";
  home->Write("recently-used.xbel", damaged);
  window->rich()->document().SetText("more");
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_EQ(ReadBytes(saved), "more\n");
  EXPECT_EQ(ReadBytes(list), damaged) << "another program's damaged list is left as it was";
  EXPECT_TRUE(prompter.asked.empty());
}
