// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over between two real editors through the real channel, on a real X server:
// the second copy ends long before a person answers the first one's question.
#include "tests/app/x_editor_fixture.h"

#include "editor/app/handover_queue.h"
#include "tests/support/x_client.h"

#include <algorithm>

namespace {

using HandOverX = XEditorBothWays;
using HandOverDisplays = XEditorTest;

std::string LastOpenFile() { return RegReadString(RegRoot::LocalMachine, SettingsKey("file"), "LastOpenFile"); }

// A page of about a megabyte, as real ones can be.
std::string BigPage() {
  std::string page;
  while (page.size() < 1024 * 1024) page += "<p class=\"x\">Some text of the other page, <b>bold</b> and plain.</p>\r\n";
  return page;
}

}  // namespace

TEST_P(HandOverX, AQuestionAnsweredAfterTheSenderHasGoneKeepsTheEditorAndItsWork) {
  StoreLastRun("2");
  XClient screen(x->display().toStdString());
  ASSERT_TRUE(screen.Connected());
  screen.ListenForStartupMessages();
  struct Case {
    const char* key;
    QString startupId;
    std::string removal;
    bool saved;
  } cases[] = {
      {"n", "handover-test-1_TIME0", "remove: ID=handover-test-1_TIME0", false},
      {"y", "handover test \"2\"_TIME0", "remove: ID=\"handover test \\\"2\\\"_TIME0\"", true},
  };
  const std::string big = BigPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::string a = home.Write("a.htm", "<p>a</p>\r\n");
    std::string other = home.Write("other.htm", big);
    ASSERT_FALSE(StartWithKeyboard(a, false).isEmpty());  // its questions shown, for a person to answer
    Xdo({"type", "typed"});

    auto [exitCode, errors] = HandOver({QString::fromStdString(other)}, c.startupId);
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_EQ(errors, "");
    ASSERT_FALSE(WaitForWindow("Save Changes?").isEmpty()) << "the question, after the second copy has ended";
    EXPECT_TRUE(WaitFor([&] {
      auto messages = screen.StartupMessages();
      return std::find(messages.begin(), messages.end(), c.removal) != messages.end();
    })) << "the launcher is told the second copy's start is over";
    QTest::qWait(4000);  // a person reads the question
    ASSERT_TRUE(Answer("Save Changes?", c.key));
    EXPECT_FALSE(WaitForWindow("Tamberly - other.htm").isEmpty()) << "the file handed over is open";
    EXPECT_EQ(editor.state(), QProcess::Running) << "the editor lives on";
    EXPECT_EQ(ReadBytes(a), c.saved ? "typed<p>a</p>\r\n" : "<p>a</p>\r\n");

    ASSERT_TRUE(Terminated());
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_EQ(LastOpenFile(), other) << "the settings were written at exit";
  }
}

// Thousands of hand-overs while the save question is open: the requests are taken as they
// come, no second question opens over the first, and the newest file is the one opened.
TEST_P(HandOverX, AFloodOfHandOversAsksOneQuestionAtATime) {
  StoreLastRun("2");
  std::string a = home.Write("a.htm", "<p>a</p>\r\n");
  std::vector<std::string> pages;
  for (int i = 0; i < 5; ++i) pages.push_back(home.Write("p" + std::to_string(i) + ".htm", "<p>page</p>\r\n"));
  std::string last = home.Write("last.htm", "<p>last</p>\r\n");
  ASSERT_FALSE(StartWithKeyboard(a, false).isEmpty());
  Xdo({"type", "typed"});

  size_t mostQuestions = 0;
  for (int i = 0; i < 3000; ++i) {
    HandoverRequest request{pages[static_cast<size_t>(i) % pages.size()], ""};
    auto answer = SendInstanceCommand(Channel(), QByteArray::fromStdString(FormatHandover(request)), 10000);
    ASSERT_EQ(answer, QByteArray(kHandoverQueued)) << i;
    if (i % 500 == 499) mostQuestions = std::max<size_t>(mostQuestions, Windows("Save Changes?").size());
  }
  EXPECT_EQ(SendInstanceCommand(Channel(), QByteArray::fromStdString(FormatHandover({last, ""})), 10000),
            QByteArray(kHandoverQueued));
  ASSERT_FALSE(WaitForWindow("Save Changes?").isEmpty());
  EXPECT_LE(mostQuestions, 1u) << "one question at a time";
  EXPECT_EQ(Windows("Save Changes?").size(), 1);
  ASSERT_TRUE(Answer("Save Changes?", "n"));
  EXPECT_FALSE(WaitForWindow("Tamberly - last.htm").isEmpty()) << "the newest request wins";
  QTest::qWait(1000);
  EXPECT_TRUE(Windows("Save Changes?").isEmpty()) << "nothing more to ask: the page is clean";
  EXPECT_EQ(Windows("Tamberly - last.htm").size(), 1) << "and nothing older opened after it";
  EXPECT_EQ(editor.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, HandOverX, ::testing::Bool(), WindowManagerName);

// A larkpad on another display opens its own editor there: the channel is the display's.
TEST_F(HandOverDisplays, EachDisplayHasAnEditorOfItsOwn) {
  XServer second;
  ASSERT_FALSE(second.display().isEmpty()) << "no second free X display";
  StoreLastRun("2");
  std::string a = home.Write("a.htm", "<p>a</p>\r\n");
  std::string b = home.Write("b.htm", "<p>b</p>\r\n");
  std::string c = home.Write("c.htm", "<p>c</p>\r\n");
  StartEditor({QString::fromStdString(a)});
  ASSERT_FALSE(WaitForWindow("Tamberly - a.htm").isEmpty());
  QProcess other;
  StartLarkpad(other, {QString::fromStdString(b)}, EditorEnvironment(true, second.display()));
  EXPECT_FALSE(WaitForWindow("Tamberly - b.htm", second.display()).isEmpty()) << "a second editor, on its display";
  EXPECT_EQ(other.state(), QProcess::Running);

  EXPECT_EQ(HandOver({QString::fromStdString(c)}, {}, second.display()).first, 0);
  EXPECT_FALSE(WaitForWindow("Tamberly - c.htm", second.display()).isEmpty()) << "handed to the editor of that display";
  EXPECT_EQ(Windows("Tamberly - a.htm").size(), 1) << "the first display's editor keeps its page";
  other.kill();
  other.waitForFinished();
}
