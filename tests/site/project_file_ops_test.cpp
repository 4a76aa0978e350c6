// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/site/site_fixture.h"

#include "editor/builders/page_builder.h"
#include "tests/support/hang_guard.h"
#include "tests/support/when_shown.h"
#include "editor/site/image_view.h"
#include "editor/view/rich_edit.h"

#include <QAction>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

using FileOperations = SiteTest;

namespace {

// Tests what the file list, its menus and drops do to files on disk and to the open document.
// Apart from the image viewer test, each test writes its files, stores the base folders, calls
// Start and clicks a tree node so that the list shows a folder. Answers are queued in the prompter
// before the action that asks for them. The pictures take their data format from an argument and
// not from the file name, so the two can differ.
std::string WritePicture(const std::string& path, int width, int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  image.save(QString::fromStdString(path), format);
  return path;
}

// The caller owns the returned data. The paths become file URLs, the form in which a file manager
// offers dragged files.
QMimeData* FilesData(const std::vector<std::string>& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const auto& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
  data->setUrls(urls);
  return data;
}

}  // namespace

TEST_F(FileOperations, DeleteRenameAndTheOpenDocument) {
  std::string web = Dir("web");
  for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm", "Index.HTM"}) home->Write(std::string("web/") + name, "x");
  StoreBaseFolders({Site("Web", web)});
  Start(web + "/Index.HTM");
  Click(tree().topLevelItem(0));
  ASSERT_EQ(list().Count(), 5);

  SelectRows({"b.htm", "d.htm"});
  // The editor holds text so that a Delete key reaching it instead of the list could show up in
  // the check below.
  window->rich()->document().SetText("text");
  prompter.Then(Answer::Yes);
  QTest::keyClick(list().listView(), Qt::Key_Delete);  // the list's key, not the Edit menu's
  EXPECT_EQ(Text(), "text");
  EXPECT_EQ(prompter.asked.size(), 1u) << "one question, the Trash's";
  EXPECT_EQ(Status(), "2 Object(s) deleted...");
  // The order ignores case: by bytes "Index.HTM" would come first.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.htm", "c.htm", "Index.HTM"}));
  EXPECT_FALSE(std::filesystem::exists(web + "/b.htm"));

  SelectRows({"a.htm"});
  prompter.Then(Answer::No);
  view().DeleteFiles();
  EXPECT_EQ(Status(), "Operation Aborted.");
  EXPECT_TRUE(std::filesystem::exists(web + "/a.htm"));

  // The renamed file is named in lower case; the open document follows it.
  view().FileLabelEdited(Row("Index.HTM"), "Home.HTM");
  EXPECT_TRUE(std::filesystem::exists(web + "/home.htm"));
  EXPECT_FALSE(std::filesystem::exists(web + "/Index.HTM"));
  EXPECT_EQ(window->Documents().CurrentFile(), web + "/home.htm");
  EXPECT_EQ(Caption(), "Tamberly - home.htm");
  // The list's row has to carry the new path too, since later actions on the row find the file by
  // this key.
  EXPECT_EQ(list().Key(Row("home.htm")), web + "/home.htm");

  view().FileLabelEdited(Row("a.htm"), "../../outside.htm");
  EXPECT_TRUE(std::filesystem::exists(web + "/a.htm"));
  EXPECT_FALSE(std::filesystem::exists(home->path() + "/outside.htm"));
  EXPECT_EQ(prompter.Texts().back(), "Cannot rename a.htm: A file name can not contain '/'.");
  // A plain POSIX rename replaces an existing target without asking, so a name that is already
  // taken needs a refusal of its own. That a.htm is still there shows that nothing was moved.
  view().FileLabelEdited(Row("a.htm"), "c.htm");
  EXPECT_TRUE(std::filesystem::exists(web + "/a.htm")) << "never onto another file";
  EXPECT_EQ(ReadBytes(web + "/c.htm"), "x");
  EXPECT_EQ(prompter.asked.back().title, "Error Renaming File");
}

// Enter ends the typed name and renames the file; it does not also open the file, as Enter
// on the list does (which asked to save the open document in the middle of the rename).
TEST_F(FileOperations, EnterEndsARenameAndOpensNothing) {
  // Static, because only a lambda without captures converts to the plain function pointer that Qt
  // takes as a message handler.
  static QStringList warnings;
  // A static list outlives the test, so a repeated run in the same process would still hold the
  // earlier messages.
  warnings.clear();
  QtMessageHandler earlier = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    warnings << text;
  });
  std::string web = Dir("web");
  home->Write("web/a.htm", "a");
  std::string page = home->Write("web/page.htm", "p");
  StoreBaseFolders({Site("Web", web)});
  Start(page);
  Click(tree().topLevelItem(0));
  // The unsaved text is the bait: opening another file would now bring a question, and the checks
  // below would see it.
  window->rich()->document().SetText("unsaved");
  SelectRows({"a.htm"});
  view().RenameFile();
  auto* field = list().ActiveView()->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr) << "the name is being edited";
  field->setText("b.htm");
  // The key goes to the name field, not to the list, because the question is whether the list acts
  // on it as well.
  QTest::keyClick(field, Qt::Key_Return);
  // The wait runs the event loop, so a file that is opened late by the same key would also be
  // noticed below.
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(web + "/b.htm"); }, 5000));
  EXPECT_TRUE(prompter.asked.empty()) << ::testing::PrintToString(prompter.Texts());
  EXPECT_EQ(window->Documents().CurrentFile(), page);
  EXPECT_EQ(Text(), "unsaved");
  // The earlier handler is put back before the check, so the messages that follow go their usual
  // way again.
  qInstallMessageHandler(earlier);
  // Qt prints this warning when a view is told to commit or close an editor it does not know as
  // its own.
  EXPECT_FALSE(warnings.join('\n').contains("does not belong to this view")) << warnings.join('\n').toStdString();

  // The answer is for the question about the unsaved text; with No the text is given up and the
  // file can open.
  prompter.Then(Answer::No);
  QTest::keyClick(list().ActiveView(), Qt::Key_Return);
  EXPECT_EQ(window->Documents().CurrentFile(), web + "/b.htm") << "Enter on the list itself still opens the file";
}

TEST_F(FileOperations, DropsOnTheListCopyIntoTheShownFolder) {
  std::string web = Dir("web");
  std::string outside = home->Write("elsewhere/new.gif", "g");
  std::string twin = home->Write("elsewhere/b.htm", "b2");
  home->Write("web/a.htm", "a");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  window->settings.safety = "md";
  // One file comes from outside and one already lies in the shown folder. The second must neither
  // stop the copy nor appear twice.
  std::unique_ptr<QMimeData> data(FilesData({outside, web + "/a.htm"}));
  // Item views take their drag and drop events on the viewport, not on the view widget itself.
  QWidget* target = list().ActiveView()->viewport();
  EXPECT_TRUE(DragOver(target, data.get(), QPoint(5, 5)));
  EXPECT_TRUE(Drop(target, data.get(), QPoint(5, 5)));
  EXPECT_TRUE(prompter.asked.empty()) << "without the letter c no question";
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.htm", "new.gif"}));

  // With the letter c in the setting, the same kind of drop asks first.
  window->settings.safety = "mcd";
  prompter.Then(Answer::No);
  view().DropOnList({twin});
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Are you sure you want to copy these files?"});
  EXPECT_FALSE(std::filesystem::exists(web + "/b.htm"));
  // No answer is queued this time, so the copy relies on the prompter's default answer going
  // ahead.
  view().DropOnList({twin});
  EXPECT_EQ(ReadBytes(web + "/b.htm"), "b2");
}

TEST_F(FileOperations, NewFilesAndSaveHere) {
  std::string web = Dir("web");
  // The template has to lie in the home folder before a new file is made, as its bytes become the
  // content of that file.
  home->Write("autotag.dat", "<HTML>\r\n</HTML>\r\n");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  view().Action("popNewFile")->trigger();
  view().NewFile();
  // The name without a number comes first. Compared by bytes it would be second, because a space
  // (0x20) sorts before a dot (0x2E).
  EXPECT_EQ(Names(), (std::vector<std::string>{"HyperText.htm", "HyperText 1.htm"}));
  EXPECT_EQ(ReadBytes(web + "/HyperText.htm"), "<HTML>\r\n</HTML>\r\n") << "from the template";
  EXPECT_EQ(window->Documents().CurrentFile(), web + "/HyperText 1.htm") << "the new file is opened";
  EXPECT_NE(list().findChild<QLineEdit*>(), nullptr) << "its name is being edited";

  // Save File Here with an untitled document asks for the name.
  window->Documents().FileNew();
  window->rich()->document().SetText("<p>new</p>");
  std::string sub = Dir("web/sub");
  // The folder was made after the tree had loaded, so it has no node until the tree is read again.
  view().RefreshFolders();
  // A node's key is the folder's path, a star and the number of its base folder, counted from 1.
  QTreeWidgetItem* node = Node(sub + "*1");
  ASSERT_NE(node, nullptr);
  // The folder menu's actions work on the node prepared here, which need not be the folder shown
  // in the list.
  view().PrepareFolderMenu(node);
  prompter.ThenInput("about");
  view().Action("popSaveHere")->trigger();
  EXPECT_EQ(window->Documents().CurrentFile(), sub + "/about.htm");
  // The typed name had no extension and got ".htm"; the text had no line end and got one when
  // saved.
  EXPECT_EQ(ReadBytes(sub + "/about.htm"), "<p>new</p>\r\n");
  // Saved into the folder again: the file is there, so the question comes.
  view().PrepareFolderMenu(node);
  prompter.Then(Answer::No);
  view().SaveFileHere();
  EXPECT_EQ(prompter.Texts().back(), "This file already exists. Overwrite?");

  // Taken names are looked for in the target folder only: "HyperText.htm" exists one level up, yet
  // the new file here gets no number.
  view().PrepareFolderMenu(node);
  view().Action("popNewHtml")->trigger();
  EXPECT_EQ(view().ShownFolder(), sub);
  EXPECT_TRUE(std::filesystem::exists(sub + "/HyperText.htm"));
}

TEST_F(FileOperations, LinksAndTagsForTheSelectedFile) {
  std::string site = Dir("site");
  Dir("site/docs");
  Dir("site/img");
  // Qt can read GIF but not write it, so the file holds PNG data under a GIF name. The size in the
  // tag further down must then come from the data.
  WritePicture(site + "/img/Logo.GIF", 88, 31, "PNG");
  home->Write("site/look.css", "body { color: red }");
  std::string page = home->Write("site/docs/page.htm", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\nlogo\r\n</BODY>\r\n</HTML>");
  StoreBaseFolders({Site("Site", site)});
  Start(page);
  QTreeWidgetItem* img = Node(site + "/img*1");
  Click(img);
  list().SelectOnly(Row("Logo.GIF"));
  // The link is relative to the open page: from site/docs one step up, then down into img. The
  // case of the name is kept.
  EXPECT_EQ(view().SelectedFileLink(), "../img/Logo.GIF");
  int64_t at = static_cast<int64_t>(Text().find("logo"));
  // Exactly the four letters of "logo" are selected, so the link has to wrap them instead of being
  // inserted beside them.
  window->rich()->SetSelStart(at);
  window->rich()->SetSelLength(4);
  view().Action("popInsertLink")->trigger();
  EXPECT_NE(Text().find("<A HREF=\"../img/Logo.GIF\">logo</A>"), std::string::npos) << Text();

  // The file popup offers the picture's own entries.
  ASSERT_TRUE(view().PrepareFileMenu());
  EXPECT_EQ(view().Action("popSpecial")->text(), "&Insert Image");
  EXPECT_TRUE(view().Action("popSpecial2")->isVisible());
  EXPECT_FALSE(view().Action("mnuLinkToStyle")->isVisible());
  EXPECT_EQ(view().FileMenu()->defaultAction(), view().Action("ShellCommands")) << "the desktop's program for it";

  // A drop on the editor inserts the IMG tag with the picture's size.
  window->rich()->SetSelStart(0);
  QMimeData* data = view().BeginListDrag(1);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(DragOver(window->rich()->viewport(), data, QPoint(10, 10)));
  EXPECT_TRUE(Drop(window->rich()->viewport(), data, QPoint(10, 10)));
  EXPECT_EQ(Text().find("<IMG"), std::string::npos) << "the tag comes when the drag has ended";
  // The order matters: the drop only takes note of the files, the end of the drag inserts the tag,
  // and the data is deleted after that.
  view().EndListDrag();
  delete data;
  // Searching backwards from position 0 can match only at the very start, so this checks a prefix
  // and leaves the rest of the ALT text open.
  EXPECT_EQ(Text().rfind("<IMG SRC=\"../img/Logo.GIF\" WIDTH=88 HEIGHT=31 ALT=\"Logo.GIF - ", 0), 0u) << Text();

  // A style sheet goes into the head, inline; or as a link.
  Click(tree().topLevelItem(0));
  list().SelectOnly(Row("look.css"));
  ASSERT_TRUE(view().PrepareFileMenu());
  EXPECT_EQ(view().Action("popSpecial")->text(), "&Insert Style Sheet");
  EXPECT_TRUE(view().Action("mnuLinkToStyle")->isVisible());
  EXPECT_EQ(view().FileMenu()->defaultAction(), view().Action("popOpen")) << "an Associations type";
  view().Action("mnuLinkToStyle")->trigger();
  // The page lies in docs and the style sheet one level above it, hence the "../".
  EXPECT_NE(Text().find("<HEAD>\r\n<LINK REL=STYLE TYPE=\"text/css\" HREF=\"../look.css\">"), std::string::npos) << Text();
  view().Action("popSpecial")->trigger();
  EXPECT_NE(Text().find("<STYLE>\r\n<!--/* Begin StyleSheet */\r\nbody { color: red }\r\n/* End StyleSheet */-->"),
            std::string::npos)
      << Text();

  // An untitled document links from the site's root.
  window->Documents().FileNew();
  list().SelectOnly(Row("look.css"));
  EXPECT_EQ(view().SelectedFileLink(), "look.css");
  Click(img);
  list().SelectOnly(Row("Logo.GIF"));
  EXPECT_EQ(view().SelectedFileLink(), "img/Logo.GIF");
}

TEST_F(FileOperations, TheImageViewer) {
  std::string bmp = WritePicture(home->path() + "/b.bmp", 7, 9, "BMP");
  // The extension promises a picture and the content is none, so the name alone must not be
  // enough.
  std::string fake = home->Write("fake.gif", "not a picture");

  std::string pipe = home->File("pipe.gif");
  // Opening a named pipe for reading blocks until someone writes to it, and here nobody does.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  ScriptedPrompter asked;
  ShowImageViewer(fake, asked, nullptr);
  EXPECT_EQ(asked.Texts(), std::vector<std::string>{"Invalid Picture!"});
  EXPECT_EQ(asked.asked[0].title, "Error");
  // Set up before the pipe is opened, because a viewer that waited for it would never return to
  // the checks.
  HangGuard guard;
  ShowImageViewer(pipe, asked, nullptr);
  EXPECT_EQ(asked.Texts().back(), "Invalid Picture!") << "a named pipe is no picture, and is not waited for";
  ImageViewer viewer(QImage(QString::fromStdString(bmp)), "b.bmp", nullptr);
  // The window takes the size of the picture, 7 by 9, without any margin.
  EXPECT_EQ(viewer.size(), QSize(7, 9));
}

TEST_F(FileOperations, PageBuilderHereWritesIntoTheShownFolder) {
  std::string web = Dir("web");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  ASSERT_TRUE(view().Action("mnuPageBuildHere")->isEnabled());
  prompter.ThenInput("news");
  std::string target;
  // Registered before the action is triggered, so that it is in place when the builder appears.
  WhenShown<PageBuilder>([&](PageBuilder* builder) {
    // The target is copied out while the builder exists and compared after it has finished.
    target = builder->Target();
    builder->field(0)->setText("News");
    builder->Finish();
  });
  view().Action("mnuPageBuildHere")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Documents().CurrentFile() == web + "/news.htm"; }, 5000));
  EXPECT_EQ(target, web + "/news.htm");
  EXPECT_TRUE(std::filesystem::exists(web + "/news.htm"));
  EXPECT_EQ(window->Documents().CurrentFile(), web + "/news.htm") << "the new page is opened";
  std::vector<std::string> names = Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "news.htm"), names.end()) << "and listed";
}

TEST_F(FileOperations, TheOpenDocumentFollowsMovesAndFolderRenames) {
  std::string web = Dir("web");
  std::string target = Dir("web/target");
  // The file has plain "\n" line ends while the editor's text uses "\r\n"; the saved bytes below
  // show that the file keeps its own kind.
  std::string page = home->Write("web/page.htm", "<p>old</p>\n");
  StoreBaseFolders({Site("Web", web)});
  Start(page);
  Click(tree().topLevelItem(0));
  tree().expandItem(tree().topLevelItem(0));
  window->rich()->SetSelStart(0);
  // The insertion leaves the document unsaved and the cursor behind the new line, which is where
  // the "<hr>" goes later.
  window->rich()->SetSelText("<h1>work</h1>\r\n");

  // Moved into another folder by a drop on the tree.
  view().SetLastButton(2);
  view().TreeDrop(Node(target + "*1"), {page}, QPoint());
  // The menu is only hidden: the dropped files stay remembered for the action triggered next.
  view().DropMenu()->hide();
  prompter.Then(Answer::Yes);
  view().Action("popMove")->trigger();
  ASSERT_EQ(Status(), "1 Object(s) moved...");
  EXPECT_EQ(window->Documents().CurrentFile(), target + "/page.htm");
  EXPECT_EQ(Caption(), "Tamberly - page.htm");
  prompter.Clear();
  // The save must go to the new place without taking the moved file for one that somebody else
  // changed or removed.
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_TRUE(prompter.asked.empty()) << "the move was the program's own: nothing to ask";
  EXPECT_EQ(ReadBytes(target + "/page.htm"), "<h1>work</h1>\n<p>old</p>\n");
  EXPECT_FALSE(std::filesystem::exists(page)) << "no second copy at the old place";

  // Its folder renamed in the tree.
  window->rich()->SetSelText("<hr>\r\n");
  // Here the folder changes its name and not the file, so the document's path has to follow a
  // change in its middle.
  view().FolderLabelEdited(Node(target + "*1"), "pages");
  EXPECT_EQ(window->Documents().CurrentFile(), web + "/pages/page.htm");
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(ReadBytes(web + "/pages/page.htm"), "<h1>work</h1>\n<hr>\n<p>old</p>\n");
  EXPECT_FALSE(std::filesystem::exists(target));
}
