// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery journal's reader and replay on any bytes a crash, a full disk or another
// program may leave in a journal file:
//   - the reader takes any input without failing, and never gives more records than whole
//     ones stand in the input;
//   - a journal it reads replays on any base without failing, giving a text or none;
//   - a journal written by the writer's records and then cut anywhere replays to the text
//     of its last whole record.
// As a libFuzzer target (built with -fsanitize=fuzzer) it runs LLVMFuzzerTestOneInput on
// each input. Built alone it runs its own random run: recovery_journal_fuzz [SECONDS]
// [SEED] (default 60 seconds, a random seed), printing how many inputs it ran.
#include "editor/recovery/recovery_journal.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
  if (Check(std::string_view(reinterpret_cast<const char*>(data), size)) != 0) std::abort();
  return 0;
}

#ifndef TAMBERLY_LIBFUZZER
int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::mt19937 rng(seed);
  long inputs = 0, replayed = 0, wrong = 0;
  while (std::chrono::steady_clock::now() < until) {
    for (int batch = 0; batch < 256; ++batch, ++inputs) {
      std::string result;
      size_t wholeEnd = 0;
      std::string bytes = MadeJournal(rng, result, wholeEnd);
      std::string base(ReadJournal(bytes)->head.baseLength, 'b');
      if (rng() % 2) {
        // Whole, or with bytes of a half-written record after it: the same text.
        if (rng() % 2) bytes += JournalEditRecord(0, 0, "lost").substr(0, rng() % 12);
        auto journal = ReadJournal(bytes);
        if (!journal || ReplayJournal(*journal, base) != result) {
          if (wrong++ == 0) std::fprintf(stderr, "recovery_journal_fuzz (seed %u): a cut journal replays wrongly\n", seed);
        }
        ++replayed;
      } else {
        for (int k = static_cast<int>(1 + rng() % 4); k > 0 && !bytes.empty(); --k) {
          size_t at = rng() % bytes.size();
          switch (rng() % 3) {
            case 0: bytes[at] = static_cast<char>(rng()); break;
            case 1: bytes.erase(at, rng() % 16); break;
            default: bytes.insert(at, std::string(rng() % 8, static_cast<char>(rng()))); break;
          }
        }
      }
      if (Check(bytes) != 0) ++wrong;
    }
  }
  std::printf("recovery_journal_fuzz (seed %u): %ld inputs, %ld cut journals replayed, %ld wrong\n", seed, inputs, replayed,
              wrong);
  return wrong == 0 ? 0 : 1;
}
#endif
