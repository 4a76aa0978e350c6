// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/help_contents.h"

#include "tests/app/window_fixture.h"

#include <QAction>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Programs registered on the test's private desktop for this test only: desktop entries
// and default-program lines, taken away again at the end.
class DesktopPrograms {
 public:
  DesktopPrograms()
      : applications_(std::string(std::getenv("XDG_DATA_HOME")) + "/applications"),
        mimeapps_(std::string(std::getenv("XDG_CONFIG_HOME")) + "/mimeapps.list"),
        oldMimeapps_(ReadBytes(mimeapps_)) {}
  ~DesktopPrograms() {
    for (const auto& file : added_) fs::remove(file);
    std::ofstream(mimeapps_, std::ios::binary) << oldMimeapps_;
  }
  // A program `id` whose command is `exec`, the default for `type`.
  void Add(const std::string& id, const std::string& exec, const std::string& type) {
    std::string file = applications_ + "/" + id;
    std::ofstream(file) << "[Desktop Entry]\nType=Application\nName=" << id << "\nExec=" << exec
                        << "\nMimeType=" << type << ";\n";
    added_.push_back(file);
    std::ofstream(mimeapps_, std::ios::app) << type << "=" << id << "\n";
  }

 private:
  std::string applications_, mimeapps_, oldMimeapps_;
  std::vector<std::string> added_;
};

}  // namespace

using HelpContents = WindowTest;

TEST_F(HelpContents, TheManualLiesBesideTheProgram) {
  std::string index = ManualIndexPath();
  ASSERT_FALSE(index.empty());
  EXPECT_NE(ReadBytes(index).find("Tamberly manual"), std::string::npos);
  for (const char* page : {"editor.html", "project-view.html", "publishing.html", "scripts.html", "settings.html"})
    EXPECT_TRUE(fs::is_regular_file(fs::path(index).parent_path() / page)) << page;
}

TEST_F(HelpContents, F1OpensTheManualInTheWebBrowser) {
  // The browser copies what it is given where the test can look at it.
  DesktopPrograms programs;
  std::string shown = home->File("shown.html");
  programs.Add("tamberly-test-browser.desktop", "cp %f " + shown, "x-scheme-handler/http");
  Start();
  QAction* contents = window->Action("mnuContents");
  EXPECT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
  contents->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ReadBytes(shown) == ReadBytes(ManualIndexPath()); }, 20000));
  EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(HelpContents, TheManualNeverOpensInTheEditorItself) {
  // No web browser, and this editor is the program for HTML files.
  DesktopPrograms programs;
  programs.Add("org.example.tamberly.larkpad.desktop", "/bin/true %f", "text/html");
  QObject context;
  bool failed = false;
  OpenInWebBrowser(&context, ManualIndexPath(), [&] { failed = true; });
  EXPECT_TRUE(failed);
}

TEST_F(HelpContents, FailuresAreSaid) {
  struct Case {
    std::string index;
    bool opens;
    std::vector<std::string> said;
  } cases[] = {
      {"", true, {"Help file not found!"}},
      {"/usr/share/tamberly/help/index.html", false, {"Couldn't find browser..."}},
      {"/usr/share/tamberly/help/index.html", true, {}},
  };
  for (const auto& c : cases) {
    prompter.Clear();
    std::string opened;
    ShowHelpContents(prompter, c.index, [&](const std::string& page, std::function<void()> failed) {
      opened = page;
      if (!c.opens) failed();
    });
    EXPECT_EQ(prompter.Texts(), c.said) << c.index;
    EXPECT_EQ(opened, c.index);
    if (!c.said.empty()) {
      EXPECT_EQ(prompter.asked[0].title, "Tamberly");
    }
  }
}
