// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/handover_queue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::string_literals;

// Checks the text form of a hand-over request, the verdict a second copy draws from the answer it
// gets, and the queue that holds requests until they are carried out. The first two tests are
// tables of inputs and expected results for FormatHandover, ParseHandover and JudgeHandoverAnswer.
// The queue tests push paths as Open or Missing and take them out again, since the order in which
// they leave shows what was folded, replaced or dropped.
TEST(HandoverMessage, ReadsBackWhatWasWrittenAndWhatEarlierVersionsSent) {
  for (const HandoverRequest& request : {
           HandoverRequest{"activate", ""},
           HandoverRequest{"/web/my pages/ä b.htm", "launcher-42_TIME1234"},
           HandoverRequest{"/web/line\nbreak=.htm", "id with \"quotes\" and = signs"},
           HandoverRequest{"/web/a.htm:12", "", {12, 0}},
           HandoverRequest{"/web/a.htm", "id", {12, 5}},
       }) {
    SCOPED_TRACE(request.command);
    EXPECT_EQ(ParseHandover(FormatHandover(request)), request);
  }
  // A zero byte parts the fields, so the messages that hold one need the s suffix: built from a
  // plain literal, the string would end at the first zero byte and the fields after it would go
  // untested.
  struct Case {
    std::string message;
    HandoverRequest read;
  } cases[] = {
      {"/web/a.htm", {"/web/a.htm", ""}},  // an earlier version's: the command alone
      {"", {"", ""}},
      {"/a.htm\0colour=blue\0startup-id=x_TIME1"s, {"/a.htm", "x_TIME1"}},  // unknown fields skipped
      {"/a.htm\0startup-id"s, {"/a.htm", ""}},
      {"/a.htm\0\0\0"s, {"/a.htm", ""}},
      {"activate\0startup-id=\0startup-id=second"s, {"activate", "second"}},
      {"/a.htm\0place=12:5"s, {"/a.htm", "", {12, 5}}},
      {"/a.htm\0place=x"s, {"/a.htm", "", {}}},  // a place it cannot read: the file at its start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ParseHandover(c.message), c.read);
  }
}

TEST(HandoverMessage, TheSecondCopyEndsNonZeroWhenTheFileWasNotTaken) {
  struct Case {
    // No value means that no answer came in time. That differs from an empty or unknown answer,
    // which did come and is judged as the file not being taken.
    std::optional<std::string> answer;
    std::string command;
    int exitCode;
    std::string message;
  } cases[] = {
      {"queued", "/a.htm", 0, ""},
      {"shown", "activate", 0, ""},
      {"missing", "/gone.htm", 3, "larkpad: /gone.htm was not opened: the file does not exist.\n"},
      {"closing", "/a.htm", 3,
       "larkpad: /a.htm was not opened: the running editor is closing; start larkpad again once it has ended.\n"},
      {std::nullopt, "/a.htm", 3,
       "larkpad: /a.htm was not opened: the running editor did not answer within 10 seconds; it may still open "
       "the file once it does.\n"},
      {std::nullopt, "activate", 3, "larkpad: the running editor did not answer within 10 seconds.\n"},
      {"1", "/a.htm", 3, "larkpad: /a.htm was not opened: the running editor did not take it.\n"},
      {"", "/a.htm", 3, "larkpad: /a.htm was not opened: the running editor did not take it.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(none)") + " " + c.command);
    // The 10 is the number of seconds named in the message when there is no answer. For "activate"
    // that message names no file, as none was handed over.
    HandoverVerdict verdict = JudgeHandoverAnswer(c.answer, c.command, 10);
    EXPECT_EQ(verdict.exitCode, c.exitCode);
    EXPECT_EQ(verdict.message, c.message);
  }
}

namespace {

using Kind = HandoverQueue::Kind;

// Empties the queue, relying on Take giving no value once nothing is left. Missing files are
// marked in the result, so one comparison checks order and kind together.
std::vector<std::string> Drain(HandoverQueue& queue) {
  std::vector<std::string> taken;
  while (auto item = queue.Take()) taken.push_back(item->path + (item->kind == Kind::Missing ? " (missing)" : ""));
  return taken;
}

}  // namespace

TEST(HandoverQueue, TheNewestFileWinsDuplicatesFoldAndTheQueueStaysSmall) {
  struct Push {
    std::string path;
    Kind kind;
  };
  struct Case {
    const char* name;
    std::vector<Push> pushes;
    std::vector<std::string> taken;
  } cases[] = {
      {"one", {{"a", Kind::Open}}, {"a"}},
      {"the newer file replaces the older", {{"a", Kind::Open}, {"b", Kind::Open}}, {"b"}},
      {"the same file twice is one", {{"a", Kind::Open}, {"a", Kind::Open}}, {"a"}},
      {"each missing file is told, once, in turn",
       {{"x", Kind::Missing}, {"a", Kind::Open}, {"y", Kind::Missing}, {"x", Kind::Missing}},
       {"a", "y (missing)", "x (missing)"}},
      {"a file asked for again after it was missing", {{"a", Kind::Missing}, {"a", Kind::Open}}, {"a"}},
      {"a missing file does not replace one to open", {{"a", Kind::Open}, {"x", Kind::Missing}}, {"a", "x (missing)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandoverQueue queue;
    // A path pushed again counts from its latest push: x, a, y, x leaves y before x among the
    // missing files.
    for (const Push& push : c.pushes) queue.Push(push.path, push.kind);
    EXPECT_EQ(Drain(queue), c.taken);
    EXPECT_TRUE(queue.Empty());
  }

  // A flood: thousands of requests leave at most a bounded few, the newest among them, and
  // the file to open outlasts any number of messages after it.
  HandoverQueue messages;
  messages.Push("wanted", Kind::Open);
  // The file to open takes one place, which leaves kMaxPending - 1 for the messages, and the
  // oldest of those are dropped. Were the limit 8, gone93 to gone99 would remain, and 100 - 8 + 1
  // = 93 is the first of them.
  for (int i = 0; i < 100; ++i) messages.Push("gone" + std::to_string(i), Kind::Missing);
  EXPECT_EQ(messages.Size(), HandoverQueue::kMaxPending);
  EXPECT_EQ(messages.Take()->path, "wanted");
  EXPECT_EQ(messages.Take()->path, "gone" + std::to_string(100 - HandoverQueue::kMaxPending + 1));

  HandoverQueue flood;
  for (int i = 0; i < 5000; ++i) {
    flood.Push("page" + std::to_string(i % 7), Kind::Open);
    flood.Push("gone" + std::to_string(i), Kind::Missing);
    // Checked after each pair of pushes, so that the limit holds all the way through and not just
    // at the end.
    EXPECT_LE(flood.Size(), HandoverQueue::kMaxPending);
  }
  std::vector<std::string> taken = Drain(flood);
  // Must stop the test on a mismatch, because the lines below index from the end of the list.
  ASSERT_EQ(taken.size(), HandoverQueue::kMaxPending);
  EXPECT_EQ(taken.back(), "gone4999 (missing)");
  // The last round pushes its page just before gone4999, and 4999 % 7 is 1, so page1 stands last
  // but one. Its place shows that a replaced file to open moves up to its newest push.
  EXPECT_EQ(taken[taken.size() - 2], "page" + std::to_string(4999 % 7)) << "the newest file to open is kept";
}
