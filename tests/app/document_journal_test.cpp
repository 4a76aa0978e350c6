// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved work after a crash, through the real window: the journal written while typing, the
// question at the next open, and what a save then writes.
#include "tests/app/window_fixture.h"

#include "shared/rescue_copy.h"
#include "tests/document/generated_files.h"
#include "tests/support/send_key.h"

#include <QTest>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class DocumentRecoveryTest : public WindowTest {
 protected:
  void Type(const QString& text) {
    for (QChar c : text) SendKey(window->rich(), c == '\n' ? Qt::Key_Return : 0, Qt::NoModifier, c == '\n' ? "\r" : QString(c));
  }
  std::vector<std::string> Recovery(const std::string& suffix = "") const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(home->File("recovery"), ec)) {
      std::string name = entry.path().filename().string();
      if (name.find(suffix) != std::string::npos) names.push_back(name);
    }
    return names;
  }
  // The journal reaches the disk once typing pauses.
  bool JournalWritten() {
    return QTest::qWaitFor([&] { return !Recovery(".journal").empty(); }, 10000);
  }
  // The editor ends without closing its window, as a crash or a kill ends it.
  void Crash() {
    window.reset();
    prompter.Clear();
  }
  bool Asked(const std::string& start) const {
    for (const auto& text : prompter.Texts())
      if (text.rfind(start, 0) == 0) return true;
    return false;
  }
};

}  // namespace

// Whatever the page's encoding and line ends, the recovered text is what the editor held,
// and saving it writes what a save before the crash would have written, byte for byte.
TEST_F(DocumentRecoveryTest, TypedTextComesBackAfterACrash) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8, LF", "<p>one</p>\n<p>two</p>\n"},
      {"UTF-8 with a mark, CR LF", "\xEF\xBB\xBF<p>caf\xC3\xA9</p>\r\n<p>two</p>\r\n"},
      {"Windows-1252", "<p>caf\xE9</p>\r\n<p>\x80 two</p>\r\n"},
      {"mixed line ends, no last one", "<p>one</p>\r\n<p>two</p>\n<p>three</p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string page = home->Write("page.htm", c.bytes);
    Start(page);
    window->rich()->SetSelStart(3);
    Type("new \xE2\x82\xAC\nline ");
    ASSERT_TRUE(JournalWritten());
    const std::string held = Text();
    const std::string wouldSave = SavedAfter(page, held);
    Crash();

    prompter.Then(Answer::Yes);
    Start(page);
    ASSERT_TRUE(Asked("Recover the unsaved changes of page.htm from ")) << ::testing::PrintToString(prompter.Texts());
    EXPECT_EQ(Text(), held);
    EXPECT_TRUE(window->Documents().DocumentDirty());
    ASSERT_TRUE(window->Documents().SaveDocument());
    EXPECT_EQ(ReadBytes(page), wouldSave);
    EXPECT_TRUE(Recovery(".journal").empty()) << "a save deletes the journal";
    EXPECT_TRUE(Close());
    window.reset();
    fs::remove_all(home->File("recovery"));
  }
}

TEST_F(DocumentRecoveryTest, TheAnswersRecoverDiscardOrKeepAside) {
  std::string page = home->Write("page.htm", "<p>x</p>\r\n");
  struct Case {
    Answer answer;
    std::string text;  // the editor's text afterwards
    size_t kept;       // journals kept aside
  } cases[] = {{Answer::Yes, "<p>xyz</p>\r\n", 0}, {Answer::No, "<p>x</p>\r\n", 0}, {Answer::Cancel, "<p>x</p>\r\n", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    fs::remove_all(home->File("recovery"));
    Start(page);
    window->rich()->SetSelStart(4);
    Type("yz");
    ASSERT_TRUE(JournalWritten());
    Crash();
    prompter.Then(c.answer);
    Start(page);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].title, "Recover");
    EXPECT_NE(prompter.asked[0].text.find("<p>xyz</p>"), std::string::npos) << "what it holds is shown";
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Recovery(".kept").size(), c.kept);
    EXPECT_EQ(Recovery(".journal").size() - c.kept, c.answer == Answer::Yes ? 1u : 0u)
        << "a recovered page goes on in a journal of its own";
    Crash();
    Start(page);
    EXPECT_EQ(prompter.Texts().empty(), c.answer != Answer::Yes) << "nothing is offered twice";
    Crash();
  }
}

// A journal is replayed only on the file it was written for: once the file changed, it is
// kept aside and never applied.
TEST_F(DocumentRecoveryTest, AJournalOfAFileThatChangedSinceIsKeptAside) {
  std::string page = home->Write("page.htm", "<p>x</p>\r\n");
  Start(page);
  window->rich()->SetSelStart(4);
  Type("yz");
  ASSERT_TRUE(JournalWritten());
  Crash();
  home->Write("page.htm", "<p>changed by another program</p>\r\n");
  Start(page);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(Text(), "<p>changed by another program</p>\r\n");
  EXPECT_EQ(Recovery(".kept").size(), 1u);
  EXPECT_TRUE(window->Frame().StatusText(1).contains("no longer fit the file"));
}

TEST_F(DocumentRecoveryTest, AnUntitledPageIsOfferedAtTheNextStart) {
  Start();
  window->Documents().FileNew();
  Type("unsaved\nwork");
  ASSERT_TRUE(JournalWritten());
  const std::string held = Text();
  Crash();
  prompter.Then(Answer::Yes);
  Start();
  ASSERT_TRUE(Asked("Recover the unsaved changes of New File from "));
  EXPECT_EQ(Text(), held);
  EXPECT_EQ(window->Documents().CurrentFile(), "");
  EXPECT_EQ(Caption(), "Tamberly - New File");
  EXPECT_TRUE(window->Documents().DocumentDirty());
}

// Closing cleanly, reverting and undoing back to the saved text leave no journal.
TEST_F(DocumentRecoveryTest, NoJournalOutlivesACleanEnd) {
  std::string page = home->Write("page.htm", "<p>x</p>\r\n");
  struct Case {
    const char* what;
    std::function<void(MainWindow&, ScriptedPrompter&)> end;
  } cases[] = {
      {"closed, not saved", [](MainWindow& w, ScriptedPrompter& p) {
         p.Then(Answer::No);
         w.close();
       }},
      {"reverted", [](MainWindow& w, ScriptedPrompter& p) {
         p.Then(Answer::Yes);
         w.Documents().FileRevert();
       }},
      {"undone", [](MainWindow& w, ScriptedPrompter&) { w.Edits().Undo(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(page);
    window->rich()->SetSelStart(4);
    Type("y");
    ASSERT_TRUE(JournalWritten());
    c.end(*window, prompter);
    EXPECT_TRUE(Recovery(".journal").empty());
    Crash();
  }
}

// A save written in place that was cut short left a complete copy of its text: offered back
// before the page is read.
TEST_F(DocumentRecoveryTest, ACopyLeftByAnInterruptedSaveIsPutBack) {
  std::string page = home->Write("page.htm", std::string("<p>new te") + std::string(6, '\0'));
  ASSERT_TRUE(WriteRescueCopy(page, "<p>new text</p>\r\n"));
  prompter.Then(Answer::Yes);
  Start(page);
  ASSERT_TRUE(Asked("page.htm was being saved when the editor stopped"));
  EXPECT_EQ(ReadBytes(page), "<p>new text</p>\r\n");
  EXPECT_EQ(Text(), "<p>new text</p>\r\n");
  EXPECT_FALSE(FindRescueCopy(page));
  EXPECT_FALSE(window->Documents().DocumentDirty());
}
