// SPDX-License-Identifier: GPL-3.0-or-later
// The document, the read-me and the web links in the desktop's web browser: the program
// for http(s) addresses, never the one for HTML files, which here is a text editor as on
// many desktops. Both are scripts on the test's private desktop recording what they get.
#include "editor/site/browser_preview.h"

#include "editor/app/small_windows.h"
#include "editor/site/web_links.h"
#include "shared/app_paths.h"
#include "tests/site/site_fixture.h"
#include "tests/support/desktop_programs.h"

#include <QAction>
#include <QToolButton>

namespace {

constexpr const char* kBrowser = "tamberly-test-browser";
constexpr const char* kEditor = "tamberly-test-editor";

class BrowserPreview : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    programs = std::make_unique<DesktopPrograms>();
    programs->Add(kEditor, {"text/html", "application/xhtml+xml"}, "%f");
  }
  void TearDown() override {
    SiteTest::TearDown();
    programs.reset();
  }
  void AddBrowser(const std::vector<std::string>& schemes) { programs->Add(kBrowser, schemes); }
  std::vector<std::string> Shown() { return programs->WaitForStart(kBrowser); }
  std::unique_ptr<DesktopPrograms> programs;
};

}  // namespace

TEST_F(BrowserPreview, F4ShowsTheSavedDocumentInTheBrowser) {
  AddBrowser({"x-scheme-handler/http", "x-scheme-handler/https"});
  std::string page = home->Write("site/my page.htm", "<p>old</p>");
  Start(page);
  window->rich()->document().SetText("<p>new</p>");
  window->Documents().SetDocumentDirty(true);
  QAction* browser = window->Action("mnuBrowser");
  EXPECT_EQ(browser->shortcut(), QKeySequence(Qt::Key_F4));
  browser->trigger();
  // The browser reads the file: it holds what the editor shows.
  EXPECT_EQ(Shown(), std::vector<std::string>{home->File("site/my page.htm")});
  EXPECT_EQ(ReadBytes(page).find("<p>new</p>"), 0u);
  EXPECT_FALSE(window->Documents().DocumentDirty());
  EXPECT_EQ(Status(), "Opened my page.htm in tamberly-test-browser...");
  EXPECT_FALSE(programs->Started(kEditor));
  EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(BrowserPreview, AnUntitledDocumentGoesThroughTempHtm) {
  AddBrowser({"x-scheme-handler/https"});  // only the https handler: it is asked next
  Start();
  window->rich()->document().SetText("<p>draft</p>");
  static_cast<QToolButton*>(window->Views().panes().toolHold[0]->button(3))->click();  // the file toolbar's browser button
  std::string scratch = DataFile("temp.htm");
  EXPECT_EQ(Shown(), std::vector<std::string>{scratch});
  EXPECT_EQ(ReadBytes(scratch), "<p>draft</p>\r\n");
  EXPECT_EQ(Status(), "Opened temp.htm in tamberly-test-browser...");
}

TEST_F(BrowserPreview, ReadMeAndWebLinks) {
  AddBrowser({"x-scheme-handler/http", "x-scheme-handler/https"});
  Start();
  struct Case {
    const char* action;
    std::string shown;
  } cases[] = {
      {"mnuReadMe", DataFile("readme.htm")},
      {"mnuWeb1", WebLinkAddress(0)},
      {"mnuWeb3", WebLinkAddress(2)},
      {"mnuHomePage", HomePageAddress()},
  };
  std::filesystem::remove(DataFile("readme.htm"));
  window->Action("mnuReadMe")->trigger();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Readme.htm not found!"});
  prompter.Clear();
  home->Write("readme.htm", "<p>read me</p>");
  for (const auto& c : cases) {
    DesktopPrograms each;  // a browser of its own for each, so each start is seen
    each.Add(kBrowser, {"x-scheme-handler/http", "x-scheme-handler/https"});
    window->Action(c.action)->trigger();
    EXPECT_EQ(each.WaitForStart(kBrowser), std::vector<std::string>{c.shown}) << c.action;
  }
  EXPECT_FALSE(programs->Started(kEditor));
  EXPECT_TRUE(prompter.asked.empty());
}

// With no browser the page never goes to the program for HTML files: the user is told.
TEST_F(BrowserPreview, WithoutABrowserItIsSaid) {
  std::string page = home->Write("site/index.htm", "<p>x</p>");
  home->Write("readme.htm", "<p>read me</p>");
  Start(page);
  AboutBox about(prompter, window.get());
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"mnuBrowser", [&] { window->Action("mnuBrowser")->trigger(); }},
      {"mnuReadMe", [&] { window->Action("mnuReadMe")->trigger(); }},
      {"mnuWeb2", [&] { window->Action("mnuWeb2")->trigger(); }},
      {"mnuHomePage", [&] { window->Action("mnuHomePage")->trigger(); }},
      {"the About box's link", [&] { about.OpenWebLink(); }},
  };
  for (const auto& c : cases) {
    prompter.Clear();
    c.run();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Couldn't find browser..."}) << c.name;
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked[0].title, "Tamberly");
    EXPECT_EQ(prompter.asked[0].icon, Icon::Critical);
  }
  window->Action("mnuBrowser")->trigger();
  EXPECT_EQ(Status(), "Couldn't find browser...");
  QTest::qWait(300);  // time enough for a wrongly started program to leave its record
  EXPECT_FALSE(programs->Started(kEditor));
}
