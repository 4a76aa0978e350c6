// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/site/site_fixture.h"

#include "editor/app/small_windows.h"
#include "editor/site/base_folder_properties.h"
#include "editor/site/open_with_dialog.h"
#include "editor/site/shell_verbs.h"
#include "editor/site/web_links.h"
#include "editor/tags/menu_prompts.h"
#include "platform/publisher_channel.h"
#include "editor/view/rich_edit.h"
#include "shared/ini_file.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QToolButton>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

// Checks what the project view hands to programs outside the editor: the publisher, the desktop's
// viewers and the xdg-open command. A test usually stores base folders before Start(), selects a
// node or rows, runs the command, then reads the result from pub.ini, the recorded starts or the
// prompter. Where the publisher is replaced, its arguments collect in a vector the fixture owns.
// The last tests cover menu prompts and launches that fail, with PATH changed for a short time.
class ProjectShell : public SiteTest {
 protected:
  // The publisher's starts, each with its arguments, instead of starting it.
  std::vector<std::vector<std::string>>& RecordPublisherStarts() {
    // Returning true makes the view take the start as successful. The vector is never cleared, so
    // a test that publishes twice sees the sum of both.
    view().startPublisher = [this](const std::vector<std::string>& arguments) {
      started.push_back(arguments);
      return true;
    };
    return started;
  }
  std::vector<std::vector<std::string>> started;
};

TEST_F(ProjectShell, PublishHandsTheWholeBaseFolderToThePublisher) {
  std::string web = Dir("my web");
  Dir("my web/sub");
  StoreBaseFolders({Site("Web", web)});
  Start();
  // The key is the folder's path with "*1" added, the form ProjectTree::Key gives. The space in
  // "my web" has to survive the trip through the publisher's arguments.
  view().PrepareFolderMenu(Node(web + "/sub*1"));
  view().Action("popPublish")->trigger();
  // The real publisher starts on the base folder, not on the sub-folder, and takes the file.
  bool shown = QTest::qWaitFor([] { return PublisherWindowCaptions().contains("Publisher"); }, 20000);
  // The publisher removes pub.ini once it has taken it, so the file's absence is the sign that the
  // hand-off was read.
  bool consumed = QTest::qWaitFor([&] { return !std::filesystem::exists(home->File("pub.ini")); }, 5000);
  // Closed before the assertion, because a failing ASSERT leaves the test at once and the
  // publisher's window would stay open.
  ClosePublisherWindows();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(consumed);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_TRUE(QTest::qWaitFor([] { return PublisherWindowCaptions().isEmpty(); }, 10000));
}

// The same hand-off as "&Publish"; the publisher then queues what a sync would send.
TEST_F(ProjectShell, PublishChangedFilesAsksThePublisherToQueueThem) {
  std::string web = Dir("web");
  Dir("web/sub");
  StoreBaseFolders({Site("Web", web, "pw")});
  Start();
  RecordPublisherStarts();
  view().PrepareFolderMenu(Node(web + "/sub*1"));
  view().Action("popPublishChanged")->trigger();
  ASSERT_EQ(started.size(), 1u);
  // The menu was prepared on web/sub, yet the argument is the base folder.
  EXPECT_EQ(started[0], (std::vector<std::string>{"/b", web, "--changed"}));
  EXPECT_EQ(IniRead("*", "Pass", home->File("pub.ini")), ScramblePassword("pw"));
}

TEST_F(ProjectShell, QuickPublishWritesTheSelectedRows) {
  std::string web = Dir("web");
  for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"}) home->Write(std::string("web/") + name, "x");
  BaseFolder site = Site("Web", web, "pw");
  site.htmlDir = "";
  site.passive = true;
  StoreBaseFolders({site});
  Start();
  RecordPublisherStarts();
  Click(tree().topLevelItem(0));
  // Selected in the order e, b, but expected in pub.ini as b, e: the files are numbered by row,
  // not by selection. c.htm and d.htm lie between them and are not written, hence a count of 2.
  SelectRows({"e.htm", "b.htm"});
  ASSERT_TRUE(view().PrepareFileMenu());
  EXPECT_TRUE(view().Action("popQuickUpload")->isEnabled());
  view().Action("popQuickUpload")->trigger();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], std::vector<std::string>{"/q"});
  std::string pub = home->File("pub.ini");
  EXPECT_EQ(IniRead("Files", "1", pub), web + "/b.htm") << "the rows from the first to the last";
  EXPECT_EQ(IniRead("Files", "2", pub), web + "/e.htm");
  EXPECT_EQ(IniRead("Files", "Count", pub), "2");
  EXPECT_EQ(IniRead("*", "BaseDir", pub), web);
  EXPECT_EQ(IniRead("*", "AltDir", pub), "");
  EXPECT_EQ(IniRead("*", "Pass", pub), ScramblePassword("pw"));
  EXPECT_EQ(IniRead("*", "Passive", pub), "True");

  // Without a selection pub.ini is still written, and its count of 0 replaces the earlier 2.
  list().listView()->clearSelection();
  view().QuickPublish();
  EXPECT_EQ(IniRead("Files", "Count", pub), "0");

  // A start that returns false must end in a prompt. Only the last prompt is compared.
  view().startPublisher = [](const std::vector<std::string>&) { return false; };
  view().QuickPublish();
  EXPECT_EQ(prompter.Texts().back(), "An error occured while trying to start The Publisher.");
}

// Quick Publish hands over no file the site keeps private, nor a link out of it; it
// says which it left out, and with nothing left it starts nothing.
TEST_F(ProjectShell, QuickPublishLeavesOutWhatIsNotPublished) {
  std::string web = Dir("web");
  // One file for each outcome: a.htm goes out, .env and a.htm~ match built-in patterns, and
  // draft.htm matches the site's own ignore file.
  for (const char* name : {"a.htm", ".env", "a.htm~", "draft.htm"}) home->Write(std::string("web/") + name, "x");
  home->Write("web/.publishignore", "draft.htm\n");
  // All the link needs is a target outside the site's folder. Asserted because without the link
  // the list would have no passwd.htm row to select.
  ASSERT_EQ(::symlink("/etc/passwd", (web + "/passwd.htm").c_str()), 0);
  StoreBaseFolders({Site("Web", web, "pw")});
  Start();
  RecordPublisherStarts();
  Click(tree().topLevelItem(0));
  SelectRows({"a.htm", ".env", "a.htm~", "draft.htm", "passwd.htm"});
  view().QuickPublish();
  ASSERT_EQ(started.size(), 1u);
  std::string pub = home->File("pub.ini");
  EXPECT_EQ(IniRead("Files", "Count", pub), "1");
  EXPECT_EQ(IniRead("Files", "1", pub), web + "/a.htm");
  ASSERT_FALSE(prompter.Texts().empty());
  std::string told = prompter.Texts().back();
  // Each reason names the pattern that matched, and for .publishignore also its line, here the
  // first and only one. The texts are searched for one by one, so their order in the message is
  // free.
  for (const std::string& line : {web + "/.env: left out by the built-in list (.env)",
                                  web + "/a.htm~: left out by the built-in list (*~)",
                                  web + "/draft.htm: left out by .publishignore line 1 (draft.htm)",
                                  web + "/passwd.htm: a link that leads out of the site's folder"})
    EXPECT_NE(told.find(line), std::string::npos) << line << "\n" << told;

  // With its only file left out there is no second start, so the total stays at the 1 recorded
  // above.
  SelectRows({".env"});
  view().QuickPublish();
  EXPECT_EQ(started.size(), 1u) << "nothing to publish, no publisher";
}

TEST_F(ProjectShell, IncompletePublishInformationOpensTheProperties) {
  std::string web = Dir("web");
  // Site() fills in the other publish fields, so the empty password alone makes the information
  // incomplete.
  StoreBaseFolders({Site("Web", web, "")});
  Start();
  // This flag hides the fixture's vector of the same name. The replacement sets it and returns
  // true in one expression.
  bool started = false;
  view().startPublisher = [&](const std::vector<std::string>&) { return started = true; };
  bool shown = false;
  // Set up before Publish(), since a modal dialog would hold up the test. OnModal looks for the
  // dialog every 10 ms and gives up after 5 seconds.
  OnModal<BaseFolderProperties>([&](BaseFolderProperties* dialog) {
    shown = true;
    EXPECT_EQ(dialog->passwordField()->text(), "");
    dialog->passwordField()->setText("now");
    dialog->accept();
  });
  view().PrepareFolderMenu(tree().topLevelItem(0));
  view().Publish();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{
                                  "You need to fill out the publish information for this base folder before you can "
                                  "upload files.."});
  EXPECT_EQ(prompter.asked[0].icon, Icon::Exclamation);
  EXPECT_EQ(prompter.asked[0].title, "Publish");
  EXPECT_FALSE(std::filesystem::exists(home->File("pub.ini")));
  // The wait runs the event loop, so the dialog may also come up after Publish() has returned.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
  EXPECT_FALSE(started);
  // The second attempt shows that the password typed in the dialog was kept: it now reaches
  // pub.ini.
  view().PrepareFolderMenu(tree().topLevelItem(0));
  view().Publish();
  EXPECT_TRUE(started) << "complete now";
  EXPECT_EQ(IniRead("*", "Pass", home->File("pub.ini")), ScramblePassword("now"));
}

TEST_F(ProjectShell, ShellVerbsFromTheDesktop) {
  // The upper-case ending checks that the type is found regardless of case. The verb is the name
  // of the program's desktop file.
  ShellVerbs html = BuildShellVerbs("/w/index.HTM");
  ASSERT_FALSE(html.items.empty());
  EXPECT_EQ(html.items[0].caption, "Open with Test Viewer");
  EXPECT_EQ(html.items[0].verb, "tamberly-test-viewer.desktop");
  EXPECT_EQ(html.defaultItem, 0);
  ShellVerbs unknown = BuildShellVerbs("/w/data.zzqq");
  ASSERT_EQ(unknown.items.size(), 1u);
  EXPECT_EQ(unknown.items[0].caption, "Open &With");
  EXPECT_EQ(unknown.items[0].verb, kNewAssociation);
  EXPECT_EQ(unknown.defaultItem, 0);

  // An unregistered type offers the programs for what the file holds.
  std::string web = Dir("web");
  // The ending is unknown, so only the HTML content can lead the dialog to offer Test Viewer.
  std::string odd = home->Write("web/page.zzqq", "<!DOCTYPE html>\n<html><head><title>x</title></head></html>\n");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  list().SelectOnly(Row("page.zzqq"));
  ASSERT_TRUE(view().PrepareFileMenu());
  EXPECT_EQ(view().Action("ShellCommands")->text(), "Open &With");
  EXPECT_EQ(view().FileMenu()->defaultAction(), view().Action("ShellCommands"));
  bool offered = false;
  OnModal<OpenWithDialog>([&](OpenWithDialog* dialog) {
    offered = !dialog->list()->findItems("Test Viewer", Qt::MatchExactly).isEmpty();
    // When the entry is missing, value(0) gives a null pointer instead of failing, and the test
    // reports it through `offered`.
    dialog->list()->setCurrentRow(dialog->list()->row(dialog->list()->findItems("Test Viewer", Qt::MatchExactly).value(0)));
    dialog->accept();
  });
  view().FileDoubleClick();
  EXPECT_TRUE(offered);
  EXPECT_TRUE(prompter.asked.empty()) << "the chosen program started";
}

TEST_F(ProjectShell, MenuEntriesAndPrompts) {
  Start();
  for (const char* name : {"mnuBrowser", "mnuReadMe", "mnuHomePage", "mnuWeb1", "mnuWeb6", "mnuNewBaseFolder",
                           "mnuClearIconCache", "mnuContents"})
    EXPECT_TRUE(window->Action(name)->isEnabled()) << name;
  EXPECT_TRUE(window->Views().panes().toolHold[0]->button(3)->isEnabled());
  EXPECT_EQ(WebLinkAddress(2), "https://www.w3.org/TR/html/");
  // Indexes count from 0 and the stored names from 1, so "Web3" replaces the address at index 2.
  RegWriteString(RegRoot::LocalMachine, std::string(kProductKey) + "\\about", "Web3", "https://example.org/html");
  EXPECT_EQ(WebLinkAddress(2), "https://example.org/html");
  EXPECT_EQ(WebLinkAddress(6), "");

  // The project view's menus have their own prompts.
  emit view().FileMenu()->aboutToShow();
  // The signals are emitted in the order an opening menu sends them, without showing it. The Edit
  // menu comes in between to prove that each menu brings back its own prompts.
  emit view().FileMenu()->hovered(view().Action("popDelete"));
  EXPECT_EQ(Status(), "Move selected file(s)/folder to the recycle bin..");
  emit window->Menu("mnuEdit")->aboutToShow();
  emit window->Menu("mnuEdit")->hovered(window->Action("mnuDelete"));
  EXPECT_EQ(Status(), "Removes selected text..");
  emit view().FolderMenu()->aboutToShow();
  emit view().FolderMenu()->hovered(view().Action("popRemBase"));
  EXPECT_EQ(Status(), "Removes the base folder from the Project View. The folder is not deleted, just removed..");
}

namespace {

// The desktop's opener for one test: a script of its own in a folder of its own, or none
// at all, found first on the PATH.
class Opener {
 public:
  // A null script leaves the folder empty, which stands for a desktop without an opener.
  Opener(const TempHome& home, const char* script) : folder_(home.File("opener")) {
    std::filesystem::create_directories(folder_);
    if (script) {
      std::string path = folder_ + "/xdg-open";
      // The temporary stream closes at the end of this statement, so the script is complete before
      // it is made executable.
      std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // Copied before PATH changes, as setenv may invalidate what getenv returned. With a script the
    // new PATH is the folder, then the old PATH, so the script is found first and other commands
    // still work. Without one it is the folder alone, so no installed xdg-open can be found.
    oldPath_ = std::getenv("PATH");
    ::setenv("PATH", (folder_ + (script ? ":" + oldPath_ : std::string())).c_str(), 1);
  }
  ~Opener() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    // The next Opener uses the same folder name, and a script left behind would turn its "no
    // opener" case into a working one.
    std::filesystem::remove_all(folder_);
  }

 private:
  std::string folder_;
  std::string oldPath_;
};

// Relies on launches making their QProcess a child of the application object and deleting it when
// it ends.
bool OpenersDone() { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }

}  // namespace

TEST_F(ProjectShell, FailedLaunchesSayWhy) {
  std::string web = Dir("web");
  home->Write("web/a.htm", "<p>a</p>");
  StoreBaseFolders({Site("Web", web)});
  Start();
  Click(tree().topLevelItem(0));
  struct Launch {
    const char* name;
    std::function<void()> run;
    const char* text;
    const char* title;
  } launches[] = {
      {"QuickView", [&] { list().SelectOnly(Row("a.htm")); view().QuickView(); }, "QuickView failed!", "QuickView"},
      {"Explore", [&] { view().PrepareFolderMenu(tree().topLevelItem(0)); view().ExploreFolder(); },
       "Couldn't open explorer.", "Explore"},
  };
  // The cast gives both list elements the type const char*; a bare nullptr would leave the list's
  // type undeducible.
  for (const char* script : {"exit 1", static_cast<const char*>(nullptr)}) {
    Opener opener(*home, script);
    for (const Launch& launch : launches) {
      SCOPED_TRACE(std::string(launch.name) + (script ? ": the opener fails" : ": no opener"));
      prompter.Clear();
      launch.run();
      // Waits for the process as well as the prompt, so a late report cannot land in the next
      // launch's prompts.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.asked.empty() && OpenersDone(); }, 10000));
      ASSERT_EQ(prompter.Texts(), std::vector<std::string>{launch.text});
      EXPECT_EQ(prompter.asked[0].title, launch.title);
      EXPECT_EQ(prompter.asked[0].icon, Icon::Critical);
    }
  }

  // The script appends its first argument to a file outside the opener's folder. The temporary
  // string lives until the constructor has written the script, and the pointer is not kept.
  Opener working(*home, ("echo \"$1\" >> " + home->File("opened")).c_str());
  prompter.Clear();
  list().SelectOnly(Row("a.htm"));
  view().QuickView();
  ASSERT_TRUE(QTest::qWaitFor([&] { return OpenersDone(); }, 10000));
  // Because the script appends, a second launch would show up as a second line.
  EXPECT_EQ(ReadBytes(home->File("opened")), web + "/a.htm\n");
  EXPECT_TRUE(prompter.asked.empty());
}
