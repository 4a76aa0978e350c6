// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recovery/recovery_journal.h"

#include "editor/recovery/journal_writer.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

// Checks the recovery journal by building journals in memory, cutting or damaging them, and
// comparing the replayed text with one made by plain string edits. MakeJournal applies each random
// change both to the expected result and to the journal's bytes, and ReadJournal followed by
// ReplayJournal has to reach the same text. The random seeds are fixed, so a failing round can be
// repeated. The last test takes JournalWriter through its life on a real file: start, flush,
// append, compact, discard.
std::string RandomText(std::mt19937& rng, size_t length) {
  static const std::string pieces[] = {"a", "<p>", "\n", "\r", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", " ",
                                       std::string(1, '\0'), "E 3 4\n", "\xFF"};
  // Pieces are added whole, so the text can end up to five bytes longer than asked.
  std::string text;
  while (text.size() < length) text += pieces[rng() % std::size(pieces)];
  return text;
}

JournalHead SomeHead(uint64_t baseLength) {
  JournalHead head;
  head.page = "/home/me/site/a page\nwith a line end.htm";
  head.identity = {true, 2049, 123456, 789, 1700000000, 123456789};
  head.baseLength = baseLength;
  return head;
}

// A journal of random edits on a random text, and the text they make.
struct Journal {
  std::string bytes, base, result;
  std::vector<size_t> recordEnds;  // where each whole record ends, the head's first
};

Journal MakeJournal(std::mt19937& rng, int edits) {
  Journal j;
  j.base = j.result = RandomText(rng, rng() % 200);
  j.bytes = JournalStart(SomeHead(j.base.size()));
  // The head's end comes first, so recordEnds[n] is where the nth edit ends and the list has one
  // entry more than there are edits.
  j.recordEnds.push_back(j.bytes.size());
  for (int n = 0; n < edits; ++n) {
    if (rng() % 10 == 0) {
      j.result = RandomText(rng, rng() % 50);
      j.bytes += JournalTextRecord(j.result);
    } else {
      size_t at = rng() % (j.result.size() + 1);
      // The first % keeps the removal inside the text, the second caps it at 7 bytes: with 10
      // bytes and at = 4, rng() % 7 gives 0 to 6.
      size_t removed = rng() % (j.result.size() - at + 1) % 8;
      std::string inserted = RandomText(rng, rng() % 6);
      j.result.replace(at, removed, inserted);
      j.bytes += JournalEditRecord(at, removed, inserted);
    }
    j.recordEnds.push_back(j.bytes.size());
  }
  return j;
}

}  // namespace

TEST(RecoveryJournal, ReplayGivesTheTextByteForByte) {
  std::mt19937 rng(1);
  for (int round = 0; round < 300; ++round) {
    Journal j = MakeJournal(rng, static_cast<int>(rng() % 40));
    auto journal = ReadJournal(j.bytes);
    ASSERT_TRUE(journal);
    EXPECT_FALSE(journal->cut);
    EXPECT_EQ(journal->head, SomeHead(j.base.size()));
    auto text = ReplayJournal(*journal, j.base);
    ASSERT_TRUE(text);
    ASSERT_EQ(*text, j.result) << "round " << round;
  }
}

// A journal cut anywhere (a crash in the middle of a write) gives the text of its last whole
// record; a damaged record ends it the same way.
TEST(RecoveryJournal, ACutOrDamagedJournalReplaysUpToItsLastWholeRecord) {
  std::mt19937 rng(2);
  Journal j = MakeJournal(rng, 12);
  for (size_t cut = 0; cut <= j.bytes.size(); ++cut) {
    auto journal = ReadJournal(std::string_view(j.bytes).substr(0, cut));
    if (cut < j.recordEnds[0]) {
      EXPECT_FALSE(journal) << "without a whole head there is nothing to replay: " << cut;
      continue;
    }
    ASSERT_TRUE(journal) << cut;
    // Counts the ends at or before the cut, less one for the head. With ends 100, 120 and 150, a
    // cut at 130 gives 2 - 1 = 1 whole record, and so does a cut at exactly 120.
    size_t whole = static_cast<size_t>(std::upper_bound(j.recordEnds.begin(), j.recordEnds.end(), cut) - j.recordEnds.begin()) - 1;
    ASSERT_EQ(journal->records.size(), whole) << cut;
    EXPECT_EQ(journal->cut, cut != j.recordEnds[whole]) << cut;
    auto full = ReadJournal(std::string_view(j.bytes).substr(0, j.recordEnds[whole]));
    ASSERT_TRUE(full);
    EXPECT_EQ(ReplayJournal(*journal, j.base), ReplayJournal(*full, j.base)) << cut;
  }
  std::string damaged = j.bytes;
  damaged[j.recordEnds[3] - 3] ^= 1;  // a byte of the fourth record's payload
  auto journal = ReadJournal(damaged);
  ASSERT_TRUE(journal);
  // Reading stops at the damaged record, so the intact records after it are dropped too: their
  // offsets count on the text it would have made.
  EXPECT_EQ(journal->records.size(), 2u);
  EXPECT_TRUE(journal->cut);
}

TEST(RecoveryJournal, AJournalOfAnotherTextIsNotReplayed) {
  std::string bytes = JournalStart(SomeHead(5)) + JournalEditRecord(4, 1, "x");
  auto journal = ReadJournal(bytes);
  ASSERT_TRUE(journal);
  EXPECT_EQ(ReplayJournal(*journal, "abcde"), "abcdx");
  EXPECT_FALSE(ReplayJournal(*journal, "abcd")) << "a base of another length";
  // Removing 1 byte at offset 5 would reach byte 6 of a text of 5.
  std::string beyond = JournalStart(SomeHead(5)) + JournalEditRecord(5, 1, "x");
  EXPECT_FALSE(ReplayJournal(*ReadJournal(beyond), "abcde")) << "an edit beyond the text";
  EXPECT_FALSE(ReadJournal("not a journal"));
}

TEST(RecoveryJournal, TheWriterPutsTheJournalInPlaceWholeThenAppends) {
  TempHome home;
  std::string file = home.File("page.journal");
  home.Write("page.journal", "an older journal");
  JournalWriter writer;
  writer.Start(file, SomeHead(3));
  writer.AppendEdit(0, 0, "x");
  EXPECT_EQ(home.Read("page.journal"), "an older journal") << "nothing is written before the first flush";
  ASSERT_TRUE(writer.Flush());
  EXPECT_TRUE(JournalInUse(file)) << "locked while the editor holds it";
  // Offsets refer to the text after the earlier edits: "abc" is "xabc" by now, and replacing its
  // "a" with "yz" gives "xyzbc".
  writer.AppendEdit(1, 1, "yz");
  ASSERT_TRUE(writer.Flush());
  auto journal = ReadJournal(home.Read("page.journal"));
  ASSERT_TRUE(journal);
  EXPECT_EQ(ReplayJournal(*journal, "abc"), "xyzbc");
  ASSERT_TRUE(writer.Compact("xyzbc"));
  // The replay still starts from "abc", so a compacted journal must keep fitting the base it was
  // started on.
  EXPECT_EQ(ReplayJournal(*ReadJournal(home.Read("page.journal")), "abc"), "xyzbc");
  writer.Discard();
  EXPECT_FALSE(std::filesystem::exists(file));
}
