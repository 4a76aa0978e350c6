// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/help_contents.h"

#include "tests/app/window_fixture.h"
#include "tests/support/desktop_programs.h"

#include <QAction>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

using HelpContents = WindowTest;

TEST_F(HelpContents, TheManualLiesBesideTheProgram) {
  std::string index = ManualIndexPath();
  ASSERT_FALSE(index.empty());
  EXPECT_NE(ReadBytes(index).find("Tamberly manual"), std::string::npos);
  for (const char* page : {"editor.html", "project-view.html", "publishing.html", "scripts.html", "settings.html"})
    EXPECT_TRUE(fs::is_regular_file(fs::path(index).parent_path() / page)) << page;
}

// F1 asks for the desktop's web browser, never for its program for HTML files (here a
// text editor, as on many desktops), which would show the manual's source.
TEST_F(HelpContents, F1OpensTheManualInTheWebBrowser) {
  DesktopPrograms programs;
  programs.Add("tamberly-test-editor", {"text/html"}, "%f");
  programs.Add("tamberly-test-browser", {"x-scheme-handler/http", "x-scheme-handler/https"});
  Start();
  QAction* contents = window->Action("mnuContents");
  EXPECT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
  contents->trigger();
  // The whole argument list is compared: the browser gets the path of the index page and nothing
  // else.
  EXPECT_EQ(programs.WaitForStart("tamberly-test-browser"), std::vector<std::string>{ManualIndexPath()});
  EXPECT_FALSE(programs.Started("tamberly-test-editor"));
  EXPECT_TRUE(prompter.asked.empty());
}

// Each case sets whether there is a manual and which programs are registered for web addresses,
// then expects either one message or a started browser. The first case has a browser, so its
// message can only be about the manual.
TEST_F(HelpContents, FailuresAreSaid) {
  struct Case {
    bool manual;
    std::vector<std::string> browsers;  // the entry ids registered for web addresses
    std::vector<std::string> said;
  } cases[] = {
      {false, {"tamberly-test-browser.desktop"}, {"Help file not found!"}},
      {true, {}, {"Couldn't find browser..."}},
      // This editor registered for web addresses is no browser either.
      {true, {"org.example.tamberly.larkpad.desktop"}, {"Couldn't find browser..."}},
      {true, {"tamberly-test-browser.desktop"}, {}},
  };
  // Made anew for each case, so that a browser registered for one is not registered for the next.
  for (const auto& c : cases) {
    DesktopPrograms programs;
    programs.Add("tamberly-test-editor", {"text/html"}, "%f");
    for (const auto& id : c.browsers) programs.AddEntry(id, {"x-scheme-handler/http"});
    // The prompter outlives the cases; without this, the texts and asked[0] below would include
    // messages from an earlier one.
    prompter.Clear();
    // An empty path stands for a manual that was not found.
    ShowHelpContents(prompter, c.manual ? ManualIndexPath() : std::string());
    EXPECT_EQ(prompter.Texts(), c.said) << c.manual << " " << c.browsers.size();
    if (!c.said.empty()) {
      EXPECT_EQ(prompter.asked[0].title, "Tamberly");
    }
    if (c.said.empty()) EXPECT_FALSE(programs.WaitForStart("tamberly-test-browser").empty());
    EXPECT_FALSE(programs.Started("tamberly-test-editor"));
    // The editor must not start itself as the browser, even where its own entry is the one
    // registered for web addresses.
    EXPECT_FALSE(programs.Started("org.example.tamberly.larkpad"));
  }
}
