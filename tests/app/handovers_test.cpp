// SPDX-License-Identifier: GPL-3.0-or-later
// A second copy's request as the running window takes it: answered at once, carried out
// from the event loop, one at a time, never under a dialog that is open.
#include "tests/app/window_fixture.h"

#include <QDialog>
#include <QTest>

using HandoverTest = WindowTest;

// Hands requests straight to the window's Receive and compares the answer, then lets the event
// loop run with qWait and looks at which file is open. The prompter plays the person: its reply
// has to be set before the wait or the close in which the question comes up, and it records what
// was asked.
TEST_F(HandoverTest, TheAnswerComesAtOnceAndTheFileOpensAfterTheQuestion) {
  std::string a = home->Write("a.htm", "<p>a</p>");
  std::string b = home->Write("b.htm", "<p>b</p>");
  std::string c = home->Write("c.htm", "<p>c</p>");
  Start(a);
  // The typed text is an unsaved change, without which opening another file would raise no
  // question.
  window->rich()->document().SetText("typed");
  EXPECT_EQ(window->Handover().Receive({"activate", ""}), kHandoverShown);
  EXPECT_EQ(window->Handover().Receive({b, ""}), kHandoverQueued);
  EXPECT_EQ(window->Handover().Receive({c, "id_TIME1"}), kHandoverQueued);
  EXPECT_EQ(window->Handover().Receive({c, ""}), kHandoverQueued);
  EXPECT_EQ(window->Documents().CurrentFile(), a) << "nothing is done before the answer has gone";
  EXPECT_TRUE(prompter.asked.empty());
  prompter.Then(Answer::No);
  QTest::qWait(50);
  EXPECT_EQ(window->Documents().CurrentFile(), c) << "the newest file asked for";
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save Changes to a.htm?"}) << "one question for them all";
  // The answer was No, so the typed text never reached the disk.
  EXPECT_EQ(ReadBytes(a), "<p>a</p>");

  // The missing file is reported twice: to the sender in the answer, and to the person from the
  // event loop, which is why the message is looked for after the wait.
  EXPECT_EQ(window->Handover().Receive({home->File("gone.htm"), ""}), kHandoverMissing);
  QTest::qWait(50);
  EXPECT_EQ(prompter.Texts().back(), "Could not open " + home->File("gone.htm") + ", the file does not exist.");
  EXPECT_EQ(window->Documents().CurrentFile(), c);
}

TEST_F(HandoverTest, AnOpenDialogIsFinishedFirst) {
  std::string a = home->Write("a.htm", "<p>a</p>");
  std::string b = home->Write("b.htm", "<p>b</p>");
  Start(a);
  QDialog dialog(window.get());
  // open() returns at once, so the test can go on while the dialog is up; exec() would block here.
  dialog.open();  // modal to the window, as Goto Line and the others are
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  EXPECT_EQ(window->Handover().Receive({b, ""}), kHandoverQueued);
  QTest::qWait(50);
  EXPECT_EQ(window->Documents().CurrentFile(), a) << "not under the dialog";
  dialog.reject();
  QTest::qWait(50);
  EXPECT_EQ(window->Documents().CurrentFile(), b) << "once the dialog has closed";
}

TEST_F(HandoverTest, AnEditorThatIsClosingTakesNothing) {
  std::string a = home->Write("a.htm", "<p>a</p>");
  std::string b = home->Write("b.htm", "<p>b</p>");
  Start(a);
  window->rich()->document().SetText("typed");
  std::string answer;
  // Runs while Close() is waiting on its save question, the one moment at which the request must
  // be refused.
  prompter.onAsk = [&](const Message&) { answer = window->Handover().Receive({b, ""}); };
  prompter.Then(Answer::Cancel);
  EXPECT_FALSE(Close());
  EXPECT_EQ(answer, kHandoverClosing) << "asked while its save question was open";
  // Otherwise the save question asked for b further down would hand b over once more from inside
  // that question.
  prompter.onAsk = nullptr;
  QTest::qWait(50);
  // A refused request is not kept for later: a is still open after the event loop has run.
  EXPECT_EQ(window->Documents().CurrentFile(), a);
  EXPECT_EQ(window->Handover().Receive({b, ""}), kHandoverQueued) << "once the close was cancelled";
  // Cancel left the typed text unsaved, so opening b asks again.
  prompter.Then(Answer::No);
  QTest::qWait(50);
  EXPECT_EQ(window->Documents().CurrentFile(), b);
}
