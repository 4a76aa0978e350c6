// SPDX-License-Identifier: GPL-3.0-or-later
// The real editor on an X server of its own, killed with SIGKILL after the user typed: the
// next start offers the typed text back, and saving it writes exactly what a save before
// the kill would have written. xdotool types and answers the questions.
#include "editor/document/document.h"
#include "editor/recovery/recovery_journal.h"
#include "tests/app/x_editor_fixture.h"
#include "tests/document/generated_files.h"

#include <signal.h>

#include <filesystem>
#include <optional>

namespace {

class RecoveryX : public XEditorTest {
 protected:
  void SetUp() override {
    XEditorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Not a first run, which would offer its wizard.
    RegWriteString(RegRoot::LocalMachine, SettingsKey("editor"), "fontname", "Courier New");
  }
  void StartPage(const std::string& page) { StartEditor({QString::fromStdString(page)}, false); }
  // The text the journal on disk replays to, once one is there.
  std::optional<std::string> Journalled(const std::string& base) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(home.File("recovery"), ec)) {
      if (entry.path().extension() != ".journal") continue;  // not one still being put in place
      auto journal = ReadJournal(ReadBytes(entry.path().string()));
      if (journal) return ReplayJournal(*journal, base);
    }
    return std::nullopt;
  }

};

// The control's text for a file's: every line end a CR LF.
std::string EditorText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\r' || text[i] == '\n') out += "\r\n";
    else out += text[i];
  }
  return out;
}

std::string StoreText(const std::string& editorText) {
  std::string out;
  for (char c : editorText)
    if (c != '\r') out += c;
  return out;
}

}  // namespace

TEST_F(RecoveryX, TypedTextComesBackAfterTheEditorIsKilled) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8, LF", "<p>caf\xC3\xA9</p>\n<p>two</p>\n"},
      {"Windows-1252, CR LF", "<p>caf\xE9</p>\r\n<p>two</p>\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string page = home.Write("page.htm", c.bytes);
    std::filesystem::remove_all(home.File("recovery"));
    Document read;
    std::string text;
    ASSERT_EQ(read.Open(page, text), Document::OpenResult::Opened);
    const std::string typed = EditorText(text) + "killed<b>\r\nx";
    const std::string wouldSave = SavedAfter(page, typed);

    StartPage(page);
    QString window;
    ASSERT_TRUE(WaitFor([&] {
      QStringList found = Xdo({"search", "--onlyvisible", "--name", "^Tamberly - page\\.htm$"});
      if (found.size() == 1) window = found[0];
      return !window.isEmpty() && Xdo({"search", "--onlyvisible", "--class", "larkpad"}).size() == 1;
    })) << "the page loaded and the splash closed";
    // The window takes keys once its start-up has run.
    ASSERT_TRUE(WaitFor([&] {
      Xdo({"windowfocus", "--sync", window});
      return Xdo({"getwindowfocus"}) == QStringList{window};
    }));
    Xdo({"key", "ctrl+End"});
    Xdo({"type", "--delay", "30", "killed<b>"});
    Xdo({"key", "Return"});
    Xdo({"type", "x"});
    ASSERT_TRUE(WaitFor([&] { return Journalled(StoreText(EditorText(text))) == StoreText(typed); }))
        << "the journal holds what was typed once typing pauses";
    ::kill(static_cast<pid_t>(editor.processId()), SIGKILL);
    ASSERT_TRUE(editor.waitForFinished(30000));

    StartPage(page);
    ASSERT_TRUE(Answer("Recover", "y")) << "the next start offers the typed text back, and the question takes the answer";
    // Ending the session asks about the recovered changes; Yes saves them.
    editor.terminate();
    ASSERT_TRUE(Answer("Save Changes?", "y"));
    ASSERT_TRUE(editor.waitForFinished(30000));
    EXPECT_EQ(ReadBytes(page), wouldSave) << "byte for byte what a save before the kill would have written";
  }
}
