// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/site_search_window.h"

#include "shared/app_paths.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives the search window through its public widgets and commands, with a host that stands in for
// the editor. The host answers prompts from a script and records what the window asks of it: pages
// opened, reloads and questions. SiteFixture builds a three-page site, connects host and window,
// and runs each command until the window is idle. The tests then compare the result rows, the
// summary, the prompts and the bytes on disk.
class TestHost : public SiteSearchHost {
 public:
  Prompter& Prompts() override { return prompter; }
  std::vector<Folder> SiteFolders() override { return folders; }
  std::string CurrentFile() override { return current; }
  bool DocumentDirty() override { return dirty; }
  bool OpenPageAt(const std::string& path, int64_t line, size_t column, size_t length) override {
    opened.push_back({path, line, column, length});
    return true;
  }
  void ReloadCurrentPage() override { ++reloads; }

  struct Opened {
    std::string path;
    int64_t line;
    size_t column, length;
    // Lets EXPECT_EQ compare whole vectors of opened places, in order.
    bool operator==(const Opened&) const = default;
  };
  ScriptedPrompter prompter;
  std::vector<Folder> folders;
  std::string current;
  bool dirty = false;
  std::vector<Opened> opened;
  int reloads = 0;
};

// A site with LF pages and one CR LF page, so that a replace which changed line ends would show.
// The style sheet has no "café": it counts among the pages searched but gets no row.
struct SiteFixture {
  SiteFixture() {
    host.folders = {{"My Site", home.File("site")}};
    index = home.Write("site/index.htm", "<html>\n<p>Café</p>\n<p>CAFÉ au lait</p>\n</html>\n");
    about = home.Write("site/about/about.htm", "<p>no coffee</p>\r\n<p>café</p>\r\n");
    style = home.Write("site/style.css", "p { color: black }\n");
    window = std::make_unique<SiteSearchWindow>(host, nullptr);
    window->LookIn(home.File("site"));
  }
  // Starts a command and processes Qt events until Running() is false, for at most 20 seconds.
  // Sleeping instead would keep queued signals and timers from being delivered. A command that
  // stops early with a message never needs the wait.
  void Run(void (SiteSearchWindow::*command)()) {
    (window.get()->*command)();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Running(); }, 20000));
  }
  // Flattens the tree in display order: pages stand at the margin and their hits are indented by
  // two blanks, so one vector checks both text and nesting.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    QTreeWidget* list = window->results();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* page = list->topLevelItem(i);
      rows.push_back(page->text(0).toStdString());
      for (int k = 0; k < page->childCount(); ++k)
        rows.push_back("  " + page->child(k)->text(0).toStdString());
    }
    return rows;
  }

  // Members are destroyed in reverse order, so the window goes first, while the host it was built
  // with and the folder still exist.
  TempHome home;
  TestHost host;
  std::string index, about, style;
  std::unique_ptr<SiteSearchWindow> window;
};

}  // namespace

TEST(SiteSearchWindow, ListsTheHitsByPageAndLineAndOpensThem) {
  SiteFixture site;
  EXPECT_EQ(site.window->lookIn()->currentText().toStdString(), "My Site  (" + site.home.File("site") + ")");
  site.window->findWhat()->setEditText("café");
  site.Run(&SiteSearchWindow::FindAll);
  EXPECT_EQ(site.Rows(), (std::vector<std::string>{"index.htm  (2 hits)", "  2: <p>Café</p>", "  3: <p>CAFÉ au lait</p>",
                                                   "about/about.htm  (1 hit)", "  2: <p>café</p>"}));
  EXPECT_EQ(site.window->summary()->text().toStdString(), "3 hits in 2 pages (3 pages searched).");

  QTreeWidget* list = site.window->results();
  site.window->OpenResult(list->topLevelItem(0)->child(1));
  site.window->OpenResult(list->topLevelItem(1));
  EXPECT_EQ(site.host.opened, (std::vector<TestHost::Opened>{{site.index, 3, 3, 5}, {site.about, 2, 3, 5}}));
  EXPECT_EQ(ReadBytes(DataFile("find.mru")), "café\r\n") << "the search is remembered";

  // With match case on, only the lower-case "café" in about.htm is left, and a page without hits
  // loses its row.
  site.window->matchCase()->setChecked(true);
  site.Run(&SiteSearchWindow::FindAll);
  EXPECT_EQ(site.Rows(), (std::vector<std::string>{"about/about.htm  (1 hit)", "  2: <p>café</p>"}))
      << "CAFÉ and Café are no hits now";
  site.window->findWhat()->setEditText("tea");
  site.Run(&SiteSearchWindow::FindAll);
  EXPECT_EQ(site.window->summary()->text().toStdString(), "Nothing found (3 pages searched).");
  EXPECT_TRUE(site.host.prompter.asked.empty());
}

TEST(SiteSearchWindow, ReplaceAsksForEachPageOrForAll) {
  SiteFixture site;
  // A third page with a hit is needed to show that Yes to All also covers pages after the one
  // being asked about.
  std::string third = site.home.Write("site/z/last.htm", "café");
  site.window->findWhat()->setEditText("café");
  site.window->replaceWith()->setEditText("thé");
  // No is for index.htm; Yes to All then takes about/about.htm and z/last.htm without another
  // question.
  site.host.prompter.Then(Answer::No).Then(Answer::YesToAll);
  site.Run(&SiteSearchWindow::ReplaceAll);
  ASSERT_EQ(site.host.prompter.asked.size(), 2u) << "Yes to All asks no more";
  EXPECT_EQ(site.host.prompter.asked[0].text, "Replace the 2 hits in index.htm?");
  EXPECT_EQ(site.host.prompter.asked[0].buttons, Buttons::YesToAllNoCancel);
  EXPECT_EQ(site.host.prompter.asked[1].text, "Replace the 1 hit in about/about.htm?");
  EXPECT_EQ(ReadBytes(site.index), "<html>\n<p>Café</p>\n<p>CAFÉ au lait</p>\n</html>\n") << "answered No";
  EXPECT_EQ(ReadBytes(site.about), "<p>no coffee</p>\r\n<p>thé</p>\r\n") << "line ends kept";
  EXPECT_EQ(ReadBytes(third), "thé");
  EXPECT_EQ(site.window->summary()->text().toStdString(), "Replaced 2 hits in 2 pages.");
  // A declined page keeps its hit rows, whereas a replaced page shows only its count, since its
  // old hits are no longer in the file.
  EXPECT_EQ(site.Rows(), (std::vector<std::string>{"index.htm  (2 hits)", "  2: <p>Café</p>", "  3: <p>CAFÉ au lait</p>",
                                                   "about/about.htm  (1 hit replaced)", "z/last.htm  (1 hit replaced)"}));
  EXPECT_EQ(site.host.reloads, 0) << "no page open in the editor was changed";

  // Drops the questions recorded so far, so that the count below covers the second run alone.
  site.host.prompter.Clear();
  site.host.prompter.Then(Answer::Yes).Then(Answer::Cancel);
  site.window->findWhat()->setEditText("<p>");
  site.Run(&SiteSearchWindow::ReplaceAll);
  EXPECT_EQ(site.host.prompter.asked.size(), 2u);
  // index.htm was answered Yes and is still unchanged, so nothing may be written before the last
  // question has been answered.
  EXPECT_EQ(ReadBytes(site.index), "<html>\n<p>Café</p>\n<p>CAFÉ au lait</p>\n</html>\n")
      << "Cancel replaces nothing, not even what was agreed to before";
  // "<p>" stands twice in index.htm and twice in about.htm. The summary stays that of the search,
  // because no replace took place.
  EXPECT_EQ(site.window->summary()->text().toStdString(), "4 hits in 2 pages (4 pages searched).");
}

TEST(SiteSearchWindow, ThePageWithUnsavedChangesIsLeftOut) {
  SiteFixture site;
  site.host.current = site.about;
  // A page that is open and dirty would have its file changed underneath the unsaved text, so it
  // must be neither asked about nor written.
  site.host.dirty = true;
  site.window->findWhat()->setEditText("CAFÉ");
  site.Run(&SiteSearchWindow::FindAll);
  // No replacement text has been set, so the hits are deleted: "<p>Café</p>" becomes "<p></p>".
  site.host.prompter.Then(Answer::YesToAll);
  site.Run(&SiteSearchWindow::ReplaceAll);
  EXPECT_EQ(site.host.prompter.Texts(), std::vector<std::string>{"Replace the 2 hits in index.htm?"});
  EXPECT_EQ(ReadBytes(site.about), "<p>no coffee</p>\r\n<p>café</p>\r\n");
  EXPECT_EQ(ReadBytes(site.index), "<html>\n<p></p>\n<p> au lait</p>\n</html>\n");
  EXPECT_EQ(site.window->summary()->text().toStdString(),
            "Replaced 2 hits in 1 page. about/about.htm was left out: it has unsaved changes in the editor.");
  std::vector<std::string> rows = site.Rows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "about/about.htm: left out, it has unsaved changes in the editor"),
            rows.end());
  EXPECT_EQ(site.host.reloads, 0);

  // Without unsaved changes the page open in the editor is replaced and read again.
  site.host.current = site.index;
  site.host.dirty = false;
  // "p>" ends both the opening and the closing tag, so one replace turns "<p></p>" into
  // "<div></div>".
  site.window->findWhat()->setEditText("p>");
  site.window->replaceWith()->setEditText("div>");
  site.host.prompter.Then(Answer::YesToAll);
  site.Run(&SiteSearchWindow::ReplaceAll);
  EXPECT_EQ(ReadBytes(site.index), "<html>\n<div></div>\n<div> au lait</div>\n</html>\n");
  // Yes to All changes about.htm as well, but only index.htm is open in the editor, so there is
  // one reload for the run.
  EXPECT_EQ(site.host.reloads, 1);
}

TEST(SiteSearchWindow, RegularExpressionsAndWhatGoesWrong) {
  SiteFixture site;
  site.window->regex()->setChecked(true);
  site.window->findWhat()->setEditText("<p>(\\w+)");
  // The group is used twice, once in the attribute and once to put the matched word back. \w takes
  // é as a letter, so "Café" is captured whole.
  site.window->replaceWith()->setEditText("<p class=\"\\1\">\\1");
  site.host.prompter.Then(Answer::YesToAll);
  site.Run(&SiteSearchWindow::ReplaceAll);
  EXPECT_EQ(ReadBytes(site.index), "<html>\n<p class=\"Café\">Café</p>\n<p class=\"CAFÉ\">CAFÉ au lait</p>\n</html>\n");
  EXPECT_EQ(ReadBytes(site.about), "<p class=\"no\">no coffee</p>\r\n<p class=\"café\">café</p>\r\n");

  struct Case {
    const char* find;
    const char* replace;
    const char* says;
  } cases[] = {
      {"<p>(", "", "The regular expression is not valid: missing closing parenthesis (at the end)."},
      {"(c)af", "\\2", "The replacement uses \\2, but the expression has only 1 group."},
  };
  for (const Case& c : cases) {
    site.host.prompter.Clear();
    site.window->findWhat()->setEditText(c.find);
    site.window->replaceWith()->setEditText(c.replace);
    site.Run(&SiteSearchWindow::ReplaceAll);
    // The message is the only prompt, so a bad expression or replacement ends the command before
    // any page is asked about.
    ASSERT_EQ(site.host.prompter.asked.size(), 1u) << c.find;
    EXPECT_EQ(site.host.prompter.asked[0].text, c.says);
    EXPECT_EQ(site.host.prompter.asked[0].title, "Find in Site");
  }

  // The box for regular expressions is still checked, and this page makes the nested repeat run
  // out of steps. The message must come once for the search.
  site.home.Write("site/nested.htm", std::string(40, 'a') + "b");
  site.host.prompter.Clear();
  site.window->findWhat()->setEditText("(a+)+$");
  site.Run(&SiteSearchWindow::FindAll);
  EXPECT_EQ(site.host.prompter.Texts(), std::vector<std::string>{kTooComplexMessage});
  // rfind starting at position 0 can match only at the beginning, so a result of 0 means that the
  // summary starts with these words.
  EXPECT_EQ(site.window->summary()->text().toStdString().rfind("The regular expression needed too many steps", 0), 0u);
}
