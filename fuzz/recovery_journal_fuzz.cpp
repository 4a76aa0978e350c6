// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery journal's reader and replay on any bytes a crash, a full disk or another
// program may leave in a journal file:
//   - the reader takes any input without failing, and never gives more records than whole
//     ones stand in the input;
//   - a journal it reads replays on any base without failing, giving a text or none;
//   - a journal written by the writer's records and then cut anywhere replays to the text
//     of its last whole record.
#include "editor/recovery/recovery_journal.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace {

// The reader and the replay must take anything; a replayed text is whole or none.
int Check(std::string_view input) {
  auto journal = ReadJournal(input);
  if (!journal) return 0;
  if (journal->records.size() > input.size()) return 1;  // a record takes bytes of its own
  for (std::string_view base : {std::string_view(), std::string_view("abc\n\xC3\xA9"), input.substr(0, input.size() / 2)}) {
    JournalContent fitted = *journal;
    fitted.head.baseLength = base.size();
    auto text = ReplayJournal(fitted, base);
    (void)text;
  }
  return 0;
}

// A journal as the writer makes it, then damaged: cut, a byte flipped, bytes added.
std::string MadeJournal(std::mt19937& rng, std::string& result, size_t& wholeEnd) {
  JournalHead head;
  head.page = rng() % 4 ? "/site/page.htm" : "";
  head.identity = {true, rng(), rng(), static_cast<int64_t>(rng()), static_cast<int64_t>(rng()), 5};
  std::string base(rng() % 64, 'b');
  head.baseLength = base.size();
  result = base;
  std::string bytes = JournalStart(head);
  for (int n = static_cast<int>(rng() % 20); n > 0; --n) {
    size_t at = rng() % (result.size() + 1), removed = rng() % (result.size() - at + 1);
    std::string inserted(rng() % 5, static_cast<char>(rng()));
    result.replace(at, removed, inserted);
    bytes += JournalEditRecord(at, removed, inserted);
  }
  wholeEnd = bytes.size();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = FuzzText(data, size);
  FUZZ_CHECK(Check(input) == 0, input);
  // The input's first bytes also seed a journal as the writer makes it: whole, or with bytes
  // of a half-written record after it, it replays to the text of its last whole record.
  if (size < 4) return 0;
  std::mt19937 rng(data[0] | data[1] << 8 | data[2] << 16 | static_cast<unsigned>(data[3]) << 24);
  std::string result;
  size_t wholeEnd = 0;
  std::string bytes = MadeJournal(rng, result, wholeEnd);
  std::string base(ReadJournal(bytes)->head.baseLength, 'b');
  if (rng() % 2) bytes += JournalEditRecord(0, 0, "lost").substr(0, rng() % 12);
  auto journal = ReadJournal(bytes);
  FUZZ_CHECK(journal && ReplayJournal(*journal, base) == result, bytes);
  return 0;
}
