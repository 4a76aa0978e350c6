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
  Document doc;
  RichEdit edit(doc);
  edit.document().SetText("ab");
  EXPECT_TRUE(edit.document().Dirty()) << "a new text is not the saved one until it is marked";
  edit.document().SetDirty(false);
  edit.SetSelStart(2);
  edit.SetSelText("c");
  EXPECT_TRUE(edit.document().Dirty());
  edit.Undo();
  EXPECT_FALSE(edit.document().Dirty());
  edit.Redo();
  EXPECT_TRUE(edit.document().Dirty());
  edit.document().SetDirty(false);
  edit.SetSelText("d");
  edit.Undo();
  EXPECT_FALSE(edit.document().Dirty()) << "a change after the saved place never joins the step before it";
  edit.Undo();
  EXPECT_TRUE(edit.document().Dirty());
  edit.SetSelText("x");
  EXPECT_TRUE(edit.document().Dirty()) << "the saved text lay among the undone steps, out of reach now";
  while (edit.document().CanUndo()) edit.Undo();
  EXPECT_TRUE(edit.document().Dirty());
  edit.document().SetRangePlain(0, edit.document().TextLength());
  EXPECT_TRUE(edit.document().Dirty()) << "colours never count";
}

// Replace All's change: the whole text replaced as one step that keeps what both share.
TEST(RichEditUndo, AWholeTextReplacementIsOneStepBothWays) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    Document doc;
    RichEdit edit(doc);
    std::string before = RandomText(rng, rng() % 60), after = before;
    // A few changes somewhere in it, or an unrelated text.
    if (round % 5 == 0) after = RandomText(rng, rng() % 60);
    else
      for (int n = 0; n < 3 && !after.empty(); ++n)
        after.insert(rng() % after.size(), RandomText(rng, rng() % 4));
    edit.document().SetText(before);
    std::string shownBefore = edit.document().Text();
    edit.document().ReplaceWholeText(after);
    edit.document().SetText(after);
    std::string shownAfter = edit.document().Text();
    edit.document().SetText(before);
    edit.document().ReplaceWholeText(after);
    ASSERT_EQ(edit.document().Text(), shownAfter) << "round " << round;
    if (shownBefore == shownAfter) continue;
    edit.Undo();
    ASSERT_EQ(edit.document().Text(), shownBefore) << "round " << round;
    EXPECT_FALSE(edit.document().CanUndo()) << "one step";
    edit.Redo();
    ASSERT_EQ(edit.document().Text(), shownAfter) << "round " << round;
  }
}

// Every change the control makes is reported, so that the reports replayed on its text as it
// was give its text as it is, whatever mix of typing, pasting, undo and redo made it.
TEST(RichEditUndo, TheReportedEditsReplayToTheText) {
  std::mt19937 rng(5);
  Document doc;
  RichEdit edit(doc);
  edit.document().SetText(RandomText(rng, 200));
  std::string replayed = edit.document().StoreText();
  struct Replay : DocumentListener {
    std::string& text;
    explicit Replay(std::string& into) : text(into) {}
    void TextEdited(const TextEdit& edit) override {
      ASSERT_LE(edit.at + edit.removed, text.size());
      text.replace(edit.at, edit.removed, edit.inserted);
    }
  } replay(replayed);
  edit.document().AddListener(&replay);
  for (int step = 0; step < 500; ++step) {
    switch (rng() % 5) {
      case 0: edit.Undo(); break;
      case 1: edit.Redo(); break;
      case 2: edit.document().ReplaceWholeText(RandomText(rng, rng() % 300)); break;
      default:
        edit.SetSelStart(static_cast<int64_t>(rng() % (edit.document().TextLength() + 1)));
        edit.SetSelLength(static_cast<int64_t>(rng() % 8));
        edit.SetSelText(RandomText(rng, rng() % 6));
    }
    ASSERT_EQ(replayed, edit.document().StoreText()) << "step " << step;
  }
  edit.document().RemoveListener(&replay);
}
