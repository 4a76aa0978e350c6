// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/site/site_fixture.h"

#include "editor/app/settings.h"
#include "shared/registry.h"

#include <QAction>
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

using FileListFilling = SiteTest;

namespace {

// utime takes whole seconds, so the file's nanoseconds become 0 and its time can be compared
// exactly with the record's text.
void SetModified(const std::string& path, std::time_t when) {
  utimbuf times{when, when};
  ::utime(path.c_str(), &times);
}

// Turns the display text into the form of the upload record, where character 10, between date and
// time, is a "T" and not a space.
std::string Recorded(std::time_t when) {
  std::string text = DateTimeText(when);
  text[10] = 'T';
  return text;
}

}  // namespace

TEST_F(FileListFilling, ListingReportsProgressAndCounts) {
  std::string web = Dir("web");
  // The names run from page100 to page124. With three digits throughout, text order and number
  // order agree, so row 3 is page103.
  for (int i = 0; i < 25; ++i) home->Write("web/page" + std::to_string(100 + i) + ".htm", "x");
  StoreBaseFolders({Site("Web", web)});
  Start();
  // The recorder has to be there before the click, as the progress texts are replaced while the
  // folder loads and Status() would show the last one alone.
  StatusRecorder statuses(StatusPanel());
  Click(tree().topLevelItem(0));
  std::vector<std::string> progress;
  for (const auto& text : statuses.texts)
    if (text.rfind("Loading Files (", 0) == 0) progress.push_back(text);
  // Progress is told at each tenth file, counted from 0, so 25 files give 0, 10 and 20 and no text
  // for the last five.
  EXPECT_EQ(progress, (std::vector<std::string>{"Loading Files (0)", "Loading Files (10)", "Loading Files (20)"}));
  EXPECT_EQ(statuses.texts.front(), "Loading Files...");
  EXPECT_EQ(Status(), web + "  25 Object(s)");
  EXPECT_EQ(list().Count(), 25);
  EXPECT_EQ(view().ListBaseNumber(), 1);
  EXPECT_EQ(list().Text(0, FileList::kName), "page100.htm") << "in name order";

  // A click selects the file and tells its path and size.
  QRect item = list().listView()->visualRect(list().model()->index(3, 0));
  // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
  // list view around it.
  QTest::mouseClick(list().listView()->viewport(), Qt::LeftButton, {}, item.center());
  EXPECT_EQ(list().SelectedRows(), std::vector<int>{3});
  EXPECT_EQ(Status(), web + "/page103.htm     0 KB");
  QTest::keyClick(list().listView(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list().SelectedRows().size(), 25u);
}

TEST_F(FileListFilling, OnlyRegisteredTypesHidesTheUnknown) {
  std::string web = Dir("web");
  home->Write("web/index.htm", "x");
  home->Write("web/logo.gif", "x");
  home->Write("web/readme", "x");
  RegWriteString(RegRoot::LocalMachine, SettingsKey("file"), "OnlyShowRegTypes", "True");
  StoreBaseFolders({Site("Web", web)});
  Start();
  window->settings.OnlyShowRegTypes = true;
  Click(tree().topLevelItem(0));
  // The file without extension has no registered type. It is left out of the object count and
  // counted as hidden, so three files give 2 and 1.
  EXPECT_EQ(Status(), web + "  2 Object(s)   1 Hidden");
  EXPECT_EQ(Names(), (std::vector<std::string>{"index.htm", "logo.gif"}));
  window->settings.OnlyShowRegTypes = false;
  // The setting is used when the list is filled, so the folder is read again to bring "readme"
  // back.
  view().RefreshFiles();
  EXPECT_EQ(Names(), (std::vector<std::string>{"index.htm", "logo.gif", "readme"}));
  EXPECT_EQ(list().Image(2), kImageUnknown);
  EXPECT_EQ(list().Text(2, FileList::kType), "File");
}

TEST_F(FileListFilling, PublishedColumnAndChangedPages) {
  std::string web = Dir("web");
  std::string index = home->Write("web/Index.htm", "x");
  std::string news = home->Write("web/news.htm", "x");
  // An hour back leaves room for upload times on either side of the file's time without reaching
  // into the future.
  std::time_t now = std::time(nullptr) - 3600;
  SetModified(index, now);
  SetModified(news, now);
  // The upload is recorded 60 seconds before the file's time, so Index.htm counts as changed since
  // then. news.htm gets no entry, which must give "Never" and the plain picture, not the mark for
  // a changed page.
  home->Write("files.dat", "[*]\r\n" + index + "=" + Recorded(now - 60) + "\r\n");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  int row = Row("Index.htm");
  EXPECT_EQ(list().Image(row), kImageHtmlOld) << "changed after its upload";
  EXPECT_EQ(list().Text(row, FileList::kPublished).toStdString(), DateTimeText(now - 60));
  EXPECT_EQ(list().Text(row, FileList::kModified).toStdString(), DateTimeText(now));
  EXPECT_EQ(list().Text(Row("news.htm"), FileList::kPublished), "Never");
  EXPECT_EQ(list().Image(Row("news.htm")), kImageHtml);

  // Sent again: the publisher's stamp is the file's time and size as it went.
  struct stat st {};
  ASSERT_EQ(::stat(index.c_str(), &st), 0);
  // A stamp is seconds, a dot, nanoseconds padded to nine digits, the size and the time of
  // sending. Here the nanoseconds are 0, one digit, so eight zeros go before it. Without the
  // padding 42 nanoseconds would read as the fraction .42. The size is 1 for the single "x".
  home->Write("files.dat", "[*]\r\n" + index + "=" + Recorded(now + 5) + "\r\n[stamps]\r\n" + index + "=" +
                               std::to_string(st.st_mtim.tv_sec) + "." + std::string(9 - std::to_string(st.st_mtim.tv_nsec).size(), '0') +
                               std::to_string(st.st_mtim.tv_nsec) + " 1 " + std::to_string(now + 5) + "\r\n");
  view().RefreshFiles();
  EXPECT_EQ(list().Image(Row("Index.htm")), kImageHtml) << "uploaded again";
  EXPECT_EQ(list().Text(Row("Index.htm"), FileList::kPublished).toStdString(), DateTimeText(now + 5));
  // Saved again in the same second, to the same size: still a change.
  struct timespec times[2] = {st.st_mtim, st.st_mtim};
  // Seconds and size stay equal, so the change shows only if the nanoseconds are compared too: 0
  // becomes 1. The remainder keeps the value below a full second, which utimensat requires.
  times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
  ASSERT_EQ(::utimensat(AT_FDCWD, index.c_str(), times, 0), 0);
  view().RefreshFiles();
  EXPECT_EQ(list().Image(Row("Index.htm")), kImageHtmlOld);
}

TEST_F(FileListFilling, IconCacheOncePerTypeAndClearing) {
  std::string web = Dir("web");
  for (const char* name : {"a.gif", "b.gif", "x.exe", "y.exe", "c.css", "d.htm"}) home->Write(std::string("web/") + name, "x");
  StoreBaseFolders({Site("Web", web)});
  window.reset();
  Start();
  // Taken before a folder is opened, this is the number of built-in pictures; the counts below are
  // measured from it.
  int before = view().icons().Count();
  EXPECT_EQ(before, kBuiltInImages);
  Click(tree().topLevelItem(0));
  EXPECT_EQ(list().Image(Row("a.gif")), list().Image(Row("b.gif")));
  EXPECT_NE(list().Image(Row("x.exe")), list().Image(Row("y.exe"))) << "programs have their own pictures";
  // Six files add four pictures: the two gif files share one, the css file has one and each
  // program has its own. d.htm uses a built-in picture and adds none.
  EXPECT_EQ(view().icons().Count(), before + 4) << "gif, css and the two programs";

  window->settings.ClearOnMin = true;
  window->setWindowState(Qt::WindowMinimized);
  // The change of window state arrives as an event, so the events have to run before the status
  // text can be checked.
  QApplication::processEvents();
  EXPECT_EQ(Status(), "4 Icon(s) cleared from cache");
  EXPECT_EQ(view().icons().Count(), kBuiltInImages);
  EXPECT_EQ(tree().topLevelItemCount(), 1);
  window->setWindowState(Qt::WindowNoState);
  // The folder has to be selected again to fill the list, and the same four pictures come back
  // into the cache.
  Click(tree().topLevelItem(0));
  EXPECT_EQ(view().icons().Count(), before + 4);

  // The command clears the same four icons but reports them in a message box, where minimising
  // writes to the status panel.
  view().ClearIconCacheCommand();
  EXPECT_EQ(prompter.Texts().back(), "Icon cache cleared successfully. A total of 4 icons were removed.");
  EXPECT_EQ(prompter.asked.back().icon, Icon::Information);
  EXPECT_EQ(view().icons().Count(), kBuiltInImages);
  EXPECT_EQ(list().Count(), 0) << "empty until a folder is selected";
  EXPECT_EQ(tree().topLevelItemCount(), 1);

  // A removed base folder stays removed: the tree is rebuilt from what the editor holds.
  view().PrepareFolderMenu(tree().topLevelItem(0));
  view().Action("popRemBase")->trigger();
  view().ClearIconCacheOnMinimise();
  // The cache was emptied by the command and no folder has been loaded since, so there is nothing
  // left to count.
  EXPECT_EQ(Status(), "0 Icon(s) cleared from cache");
  EXPECT_EQ(tree().topLevelItemCount(), 0);
}

TEST_F(FileListFilling, SortingByHeadersIsByText) {
  std::string web = Dir("web");
  // The sizes are picked so that text order differs from number order: by number the files would
  // come as 300, 2000, 10000, but as text "10 KB" stands before "2 KB".
  home->Write("web/b.htm", std::string(10000, 'x'));
  home->Write("web/a.gif", std::string(2000, 'x'));
  home->Write("web/C.txt", std::string(300, 'x'));
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.gif", "b.htm", "C.txt"}));
  // SortByHeader counts the columns from 1: 1 is the name and 2 the size.
  view().SortByHeader(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"C.txt", "b.htm", "a.gif"})) << "0 KB, 10 KB, 2 KB: as text";
  EXPECT_TRUE(view().Action("popArrangeBy2")->isChecked());
  EXPECT_FALSE(view().Action("popArrangeBy1")->isChecked());
  view().SortByHeader(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.gif", "b.htm", "C.txt"})) << "the second click reverses";
  view().Action("popArrangeBy1")->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.gif", "b.htm", "C.txt"})) << "names without regard to case";
  emit list().headerClicked(4);  // "Published": no check mark
  // Sorting by a column without a menu entry must also take the mark away from the name entry that
  // was triggered before.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(view().Action("popArrangeBy" + std::to_string(i))->isChecked());
  // With sorting on, a new file takes its place (by name, descending after the second click).
  view().SortByHeader(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"C.txt", "b.htm", "a.gif"}));
  view().AddFileItem(home->Write("web/0.htm", "x"));
  // "0" sorts before the letters, so in descending order the new file belongs at the end.
  EXPECT_EQ(Names().back(), "0.htm");
}

TEST_F(FileListFilling, ViewStyleIsStoredFromTheList) {
  Start();
  ASSERT_TRUE(Close());
  // Written after the first window has closed, because closing stores the view style and would
  // overwrite the value.
  RegWriteString(RegRoot::LocalMachine, SettingsKey("window"), "ViewStyle", "3");
  window.reset();
  Start();
  EXPECT_EQ(list().CurrentView(), FileList::kDetails);
  // The cast brings the detail view to the base class, so that both sides of the comparison have
  // the same pointer type.
  EXPECT_EQ(list().ActiveView(), static_cast<QAbstractItemView*>(list().detailView()));
  EXPECT_TRUE(view().Action("popFileView2")->isChecked());
  view().Action("popFileView0")->trigger();
  EXPECT_EQ(list().ActiveView(), static_cast<QAbstractItemView*>(list().listView()));
  ASSERT_TRUE(Close());
  // The stored number is one more than the menu entry's: popFileView0 is stored as 1, and the 3
  // read above checked popFileView2.
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, SettingsKey("window"), "ViewStyle"), "1");
}

TEST_F(FileListFilling, FileFilter) {
  std::string web = Dir("web");
  for (const char* name : {"a.htm", "b.HTML", "c.gif", "d.txt"}) home->Write(std::string("web/") + name, "x");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  // The answer is queued before the command runs, since the prompt takes it during the call.
  prompter.ThenInput("*.htm;*.html");
  view().Action("mnuFileFilter")->trigger();
  EXPECT_EQ(prompter.inputPrompts.back(),
            "You can modify what types of files are shown in the project view by specifying a file filter.\r\n"
            "Type the extensions or filenames you want filtered seperated by semi-colons(;).\r\n\r\n"
            "Example: *.htm;*.html;*.txt\r\nNOTE: Use *.* if you want all files shown.");
  EXPECT_EQ(window->settings.PVFilter, "*.htm;*.html");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.htm", "b.HTML"}));
  prompter.ThenInput("../*");
  view().FileFilterCommand();
  EXPECT_EQ(prompter.Texts().back(), "Invalid File Filter.");
  // A refused filter leaves the last good one in place, so the list cannot end up with a pattern
  // that leads out of the folder.
  EXPECT_EQ(window->settings.PVFilter, "*.htm;*.html");
  prompter.ThenInput(std::nullopt);
  view().FileFilterCommand();
  prompter.ThenInput("");
  view().FileFilterCommand();
  EXPECT_EQ(window->settings.PVFilter, "*.htm;*.html") << "Cancel and an empty answer change nothing";
  ASSERT_TRUE(Close());
  // Read after closing, the registry must hold the accepted filter, with no trace of the refused
  // or empty answers.
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, SettingsKey("file"), "PVFilter"), "*.htm;*.html");
}

TEST_F(FileListFilling, DoubleClickOpensInTheEditorOrWithTheDesktop) {
  std::string web = Dir("web");
  std::string page = home->Write("web/page.HTM", "<p>page</p>");
  home->Write("web/notes.txt", "notes");
  home->Write("web/logo.gif", "GIF89a");
  home->Write("web/Makefile", "all:");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  // FileDoubleClick works on the selected row, so each step selects its file first. The capital
  // ".HTM" must open like a small one.
  list().SelectOnly(Row("page.HTM"));
  view().FileDoubleClick();
  EXPECT_EQ(window->Documents().CurrentFile(), page);
  list().SelectOnly(Row("notes.txt"));
  view().FileDoubleClick();
  EXPECT_EQ(Text(), "notes") << "an extension of the Associations setting";
  list().SelectOnly(Row("Makefile"));
  view().FileDoubleClick();
  EXPECT_EQ(Text(), "all:") << "a name without extension opens in the editor";

  prompter.Clear();
  list().SelectOnly(Row("logo.gif"));
  view().FileDoubleClick();
  EXPECT_TRUE(prompter.asked.empty()) << "the desktop's program for GIF pictures started";
  // The picture went to another program, so the editor still holds the file opened before it.
  EXPECT_EQ(window->Documents().CurrentFile(), web + "/Makefile");

  // With the last button set to 2 the double click is ignored, and the text of Makefile stays
  // although notes.txt is selected.
  view().SetLastButton(2);
  list().SelectOnly(Row("notes.txt"));
  view().FileDoubleClick();
  EXPECT_EQ(Text(), "all:") << "only after a left click";
}

TEST_F(FileListFilling, BrowseItemsForAnotherList) {
  std::string gif = home->Write("pics/a.gif", "x");
  std::string page = home->Write("pics/INDEX.HTM", "x");
  std::string odd = home->Write("pics/readme", "x");
  std::string link = home->Write("pics/Start.lnk", "x");
  Start();
  QListWidget other;
  EXPECT_TRUE(view().AddBrowseItem(gif, &other, false));
  EXPECT_FALSE(view().AddBrowseItem(gif, &other, false)) << "each file once";
  EXPECT_TRUE(view().AddBrowseItem(page, &other, false));
  window->settings.OnlyShowRegTypes = true;
  // The third argument decides whether the main window's setting applies: the same file is refused
  // with true and taken with false.
  EXPECT_FALSE(view().AddBrowseItem(odd, &other, true)) << "hidden when the main window hides unregistered types";
  EXPECT_TRUE(view().AddBrowseItem(odd, &other, false));
  EXPECT_TRUE(view().AddBrowseItem(link, &other, false));
  // Six calls leave four items, because the repeated and the hidden file add no row. The items
  // keep the order in which they were added.
  ASSERT_EQ(other.count(), 4);
  EXPECT_EQ(other.item(1)->text(), "Index.htm");
  EXPECT_EQ(other.item(3)->text(), "Start");
  // The shown name can differ from the file's, as "Start" does for Start.lnk, so the full path is
  // kept as bytes in the item's user data.
  EXPECT_EQ(other.item(0)->data(Qt::UserRole).toByteArray().toStdString(), gif);
}
