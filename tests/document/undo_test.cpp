// SPDX-License-Identifier: GPL-3.0-or-later
// The document's undo history, its saved place, whole-text replacements, and the edits it
// reports: what they change comes back byte for byte over many generated texts.
#include "editor/document/document.h"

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

// Replaces [start, start + length) of the editor's counting by `text`, as SelText does.
void ReplaceRange(Document& doc, int64_t start, int64_t length, const std::string& text) {
  doc.Replace(doc.StoreOf(start), doc.StoreOf(start + length), NormalizeLineEnds(text), UndoStep::Kind::Other, {});
}

}  // namespace

TEST(DocumentUndo, TheSavedPlaceIsFoundAgainByUndoAndRedo) {
  Document doc;
  EXPECT_FALSE(doc.Dirty()) << "a new document holds nothing to save";
  doc.SetText("ab");
  EXPECT_TRUE(doc.Dirty()) << "a new text is not the saved one until it is marked";
  doc.SetDirty(false);
  ReplaceRange(doc, 2, 0, "c");
  EXPECT_TRUE(doc.Dirty());
  doc.Undo();
  EXPECT_FALSE(doc.Dirty());
  doc.Redo();
  EXPECT_TRUE(doc.Dirty());
  doc.SetDirty(false);
  ReplaceRange(doc, 3, 0, "d");
  doc.Undo();
  EXPECT_FALSE(doc.Dirty()) << "a change after the saved place never joins the step before it";
  doc.Undo();
  EXPECT_TRUE(doc.Dirty());
  ReplaceRange(doc, 2, 0, "x");
  EXPECT_TRUE(doc.Dirty()) << "the saved text lay among the undone steps, out of reach now";
  while (doc.CanUndo()) doc.Undo();
  EXPECT_TRUE(doc.Dirty());
  doc.SetRangePlain(0, doc.TextLength());
  EXPECT_TRUE(doc.Dirty()) << "colours never count";
}

// Replace All's change: the whole text replaced as one step that keeps what both share.
TEST(DocumentUndo, AWholeTextReplacementIsOneStepBothWays) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    Document doc;
    std::string before = RandomText(rng, rng() % 60), after = before;
    // A few changes somewhere in it, or an unrelated text.
    if (round % 5 == 0) after = RandomText(rng, rng() % 60);
    else
      for (int n = 0; n < 3 && !after.empty(); ++n)
        after.insert(rng() % after.size(), RandomText(rng, rng() % 4));
    doc.SetText(before);
    std::string shownBefore = doc.Text();
    doc.ReplaceWholeText(after);
    doc.SetText(after);
    std::string shownAfter = doc.Text();
    doc.SetText(before);
    doc.ReplaceWholeText(after);
    ASSERT_EQ(doc.Text(), shownAfter) << "round " << round;
    if (shownBefore == shownAfter) continue;
    doc.Undo();
    ASSERT_EQ(doc.Text(), shownBefore) << "round " << round;
    EXPECT_FALSE(doc.CanUndo()) << "one step";
    doc.Redo();
    ASSERT_EQ(doc.Text(), shownAfter) << "round " << round;
  }
}

// Every change the document makes is reported, so that the reports replayed on its text as it
// was give its text as it is, whatever mix of typing, pasting, undo and redo made it; and
// undone all the way, its line ends are the ones it had, each line its own.
TEST(DocumentUndo, TheReportedEditsReplayToTheText) {
  std::mt19937 rng(5);
  Document doc;
  const std::string first = RandomText(rng, 200);
  doc.SetText(first, {}, Document::Ends::Own);
  const LineEndKinds firstEnds = doc.Model().EndsOf(0, doc.StoreSize());
  std::string replayed = doc.StoreText();
  struct Replay : DocumentListener {
    std::string& text;
    explicit Replay(std::string& into) : text(into) {}
    void TextEdited(const TextEdit& edit) override {
      ASSERT_LE(edit.at + edit.removed, text.size());
      text.replace(edit.at, edit.removed, edit.inserted);
    }
  } replay(replayed);
  doc.AddListener(&replay);
  for (int step = 0; step < 500; ++step) {
    switch (rng() % 5) {
      case 0: doc.Undo(); break;
      case 1: doc.Redo(); break;
      case 2: doc.ReplaceWholeText(RandomText(rng, rng() % 300)); break;
      default: {
        int64_t at = static_cast<int64_t>(rng() % (doc.TextLength() + 1));
        ReplaceRange(doc, at, static_cast<int64_t>(rng() % 8), RandomText(rng, rng() % 6));
      }
    }
    ASSERT_EQ(replayed, doc.StoreText()) << "step " << step;
  }
  doc.RemoveListener(&replay);
  while (doc.CanUndo()) doc.Undo();
  EXPECT_EQ(doc.StoreText(), NormalizeLineEnds(first));
  EXPECT_EQ(doc.Model().EndsOf(0, doc.StoreSize()), firstEnds);
}
