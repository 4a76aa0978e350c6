#include "tests/site/site_fixture.h"

#include "editor/site/base_folder_properties.h"
#include "editor/site/open_with_dialog.h"
#include "editor/site/shell_verbs.h"
#include "editor/site/web_links.h"
#include "editor/tags/menu_prompts.h"
#include "platform/publisher_channel.h"
#include "platform/rich_edit.h"
#include "shared/ini_file.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

using ProjectShell = SiteTest;

TEST_F(ProjectShell, PublishHandsTheWholeBaseFolderToThePublisher) {
  std::string web = Dir("my web");
  Dir("my web/sub");
  StoreBaseFolders({Site("Web", web)});
  Start();
  view().PrepareFolderMenu(Node(web + "/sub*1"));
  view().Action("popPublish")->trigger();
  // The real publisher starts on the base folder, not on the sub-folder, and takes the file.
  bool shown = QTest::qWaitFor([] { return PublisherWindowCaptions().contains("Publisher"); }, 20000);
  bool consumed = QTest::qWaitFor([&] { return !std::filesystem::exists(home->File("pub.ini")); }, 5000);
  ClosePublisherWindows();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(consumed);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_TRUE(QTest::qWaitFor([] { return PublisherWindowCaptions().isEmpty(); }, 10000));
}

TEST_F(ProjectShell, QuickPublishWritesTheSelectedRows) {
  std::string web = Dir("web");
  for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"}) home->Write(std::string("web/") + name, "x");
  BaseFolder site = Site("Web", web, "pw");
  site.htmlDir = "";
  site.passive = true;
  StoreBaseFolders({site});
  Start();
  std::vector<std::vector<std::string>> started;
  view().startPublisher = [&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  };
  Click(tree().topLevelItem(0));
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

  list().listView()->clearSelection();
  view().QuickPublish();
  EXPECT_EQ(IniRead("Files", "Count", pub), "0");

  view().startPublisher = [](const std::vector<std::string>&) { return false; };
  view().QuickPublish();
  EXPECT_EQ(prompter.Texts().back(), "An error occured while trying to start The Publisher.");
}

TEST_F(ProjectShell, IncompletePublishInformationOpensTheProperties) {
  std::string web = Dir("web");
  StoreBaseFolders({Site("Web", web, "")});
  Start();
  bool started = false;
  view().startPublisher = [&](const std::vector<std::string>&) { return started = true; };
  bool shown = false;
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
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
  EXPECT_FALSE(started);
  view().PrepareFolderMenu(tree().topLevelItem(0));
  view().Publish();
  EXPECT_TRUE(started) << "complete now";
  EXPECT_EQ(IniRead("*", "Pass", home->File("pub.ini")), ScramblePassword("now"));
}

TEST_F(ProjectShell, ShellVerbsFromTheDesktop) {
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
    dialog->list()->setCurrentRow(dialog->list()->row(dialog->list()->findItems("Test Viewer", Qt::MatchExactly).value(0)));
    dialog->accept();
  });
  view().FileDoubleClick();
  EXPECT_TRUE(offered);
  EXPECT_TRUE(prompter.asked.empty()) << "the chosen program started";
}

TEST_F(ProjectShell, BrowserPreviewOfTheDocument) {
  Start();
  window->rich()->SetText("<p>draft</p>");
  static_cast<QToolButton*>(window->ToolButton(0, 3))->click();
  EXPECT_EQ(ReadBytes(home->File("temp.htm")), "<p>draft</p>\r\n") << "an untitled document goes through temp.htm";
  EXPECT_EQ(Status(), "Opened temp.htm in Test Viewer...");

  std::string page = home->Write("page.htm", "<p>old</p>");
  window->OpenDocument(page);
  window->rich()->SetText("<p>changed</p>");
  ASSERT_TRUE(window->DocumentDirty());
  window->Action("mnuBrowser")->trigger();
  EXPECT_EQ(ReadBytes(page), "<p>changed</p>\r\n") << "the browser reads the saved file";
  EXPECT_FALSE(window->DocumentDirty());
  EXPECT_EQ(Status(), "Opened page.htm in Test Viewer...");

  window->Action("mnuReadMe")->trigger();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Readme.htm not found!"});
  home->Write("readme.htm", "<p>read me</p>");
  window->Action("mnuReadMe")->trigger();
  EXPECT_EQ(Status(), "Opened readme.htm in Test Viewer...");
  EXPECT_EQ(prompter.asked.size(), 1u);
}

TEST_F(ProjectShell, MenuEntriesAndPrompts) {
  Start();
  for (const char* name : {"mnuBrowser", "mnuReadMe", "mnuHomePage", "mnuWeb1", "mnuWeb6", "mnuNewBaseFolder",
                           "mnuClearIconCache", "mnuContents"})
    EXPECT_TRUE(window->Action(name)->isEnabled()) << name;
  EXPECT_TRUE(window->ToolButton(0, 3)->isEnabled());
  EXPECT_EQ(WebLinkAddress(2), "https://www.w3.org/TR/html/");
  RegWriteString(RegRoot::LocalMachine, std::string(kProductKey) + "\\about", "Web3", "https://example.org/html");
  EXPECT_EQ(WebLinkAddress(2), "https://example.org/html");
  EXPECT_EQ(WebLinkAddress(6), "");

  // The project view's menus have their own prompts.
  emit view().FileMenu()->aboutToShow();
  emit view().FileMenu()->hovered(view().Action("popDelete"));
  EXPECT_EQ(Status(), "Move selected file(s)/folder to the recycle bin..");
  emit window->Menu("mnuEdit")->aboutToShow();
  emit window->Menu("mnuEdit")->hovered(window->Action("mnuDelete"));
  EXPECT_EQ(Status(), "Removes selected text..");
  emit view().FolderMenu()->aboutToShow();
  emit view().FolderMenu()->hovered(view().Action("popRemBase"));
  EXPECT_EQ(Status(), "Removes the base folder from the Project View. The folder is not deleted, just removed..");
}
