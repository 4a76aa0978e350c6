// SPDX-License-Identifier: GPL-3.0-or-later
// The control's undo history, its saved place, whole-text replacements, and the edits it
// reports: what they change comes back byte for byte over many generated texts.
#include "editor/view/rich_edit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Texts of every line-end style and of one- to four-byte characters.
std::string RandomText(std::mt19937& rng, size_t length) {
  static const std::string pieces[] = {"a", "<b>", "\r\n", "\n", "\r", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", " ", "td"};
  std::string text;
  while (text.size() < length) text += pieces[rng() % std::size(pieces)];
  return text;
}

}  // namespace

TEST(RichEditUndo, TheSavedPlaceIsFoundAgainByUndoAndRedo) {
  RichEdit edit;
  edit.SetText("ab");
  EXPECT_TRUE(edit.Modified()) << "a new text is not the saved one until it is marked";
  edit.SetModified(false);
  edit.SetSelStart(2);
  edit.SetSelText("c");
  EXPECT_TRUE(edit.Modified());
  edit.Undo();
  EXPECT_FALSE(edit.Modified());
  edit.Redo();
  EXPECT_TRUE(edit.Modified());
  edit.SetModified(false);
  edit.SetSelText("d");
  edit.Undo();
  EXPECT_FALSE(edit.Modified()) << "a change after the saved place never joins the step before it";
  edit.Undo();
  EXPECT_TRUE(edit.Modified());
  edit.SetSelText("x");
  EXPECT_TRUE(edit.Modified()) << "the saved text lay among the undone steps, out of reach now";
  while (edit.CanUndo()) edit.Undo();
  EXPECT_TRUE(edit.Modified());
  edit.SetRangePlain(0, edit.TextLength());
  EXPECT_TRUE(edit.Modified()) << "colours never count";
}

// Replace All's change: the whole text replaced as one step that keeps what both share.
TEST(RichEditUndo, AWholeTextReplacementIsOneStepBothWays) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    RichEdit edit;
    std::string before = RandomText(rng, rng() % 60), after = before;
    // A few changes somewhere in it, or an unrelated text.
    if (round % 5 == 0) after = RandomText(rng, rng() % 60);
    else
      for (int n = 0; n < 3 && !after.empty(); ++n)
        after.insert(rng() % after.size(), RandomText(rng, rng() % 4));
    edit.SetText(before);
    std::string shownBefore = edit.Text();
    edit.ReplaceWholeText(after);
    edit.SetText(after);
    std::string shownAfter = edit.Text();
    edit.SetText(before);
    edit.ReplaceWholeText(after);
    ASSERT_EQ(edit.Text(), shownAfter) << "round " << round;
    if (shownBefore == shownAfter) continue;
    edit.Undo();
    ASSERT_EQ(edit.Text(), shownBefore) << "round " << round;
    EXPECT_FALSE(edit.CanUndo()) << "one step";
    edit.Redo();
    ASSERT_EQ(edit.Text(), shownAfter) << "round " << round;
  }
}

// Every change the control makes is reported, so that the reports replayed on its text as it
// was give its text as it is, whatever mix of typing, pasting, undo and redo made it.
TEST(RichEditUndo, TheReportedEditsReplayToTheText) {
  std::mt19937 rng(5);
  RichEdit edit;
  edit.SetText(RandomText(rng, 200));
  std::string replayed = edit.StoreText();
  edit.SetEditListener([&](size_t at, size_t removed, std::string_view inserted) {
    ASSERT_LE(at + removed, replayed.size());
    replayed.replace(at, removed, inserted);
  });
  for (int step = 0; step < 500; ++step) {
    switch (rng() % 5) {
      case 0: edit.Undo(); break;
      case 1: edit.Redo(); break;
      case 2: edit.ReplaceWholeText(RandomText(rng, rng() % 300)); break;
      default:
        edit.SetSelStart(static_cast<int64_t>(rng() % (edit.TextLength() + 1)));
        edit.SetSelLength(static_cast<int64_t>(rng() % 8));
        edit.SetSelText(RandomText(rng, rng() % 6));
    }
    ASSERT_EQ(replayed, edit.StoreText()) << "step " << step;
  }
}
