// SPDX-License-Identifier: GPL-3.0-or-later
// The upload record files.dat and its journal, any text in each:
//   - folding the journal into the record changes nothing that reads back: the record
//     alone, read after the fold, holds exactly what record and journal held before, and
//     the journal is empty;
//   - a record written by the fold folds again unchanged (nothing added twice);
//   - an upload time that reads, written in the record's form, reads as the same time.
// Input: the record, a NUL byte, the journal.
#include "fuzz/fuzz_support.h"
#include "shared/upload_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = FuzzText(data, size);
  std::vector<std::string> parts = FuzzFields(input, 2, true);
  const std::string record = ScratchPath("files.dat"), journal = UploadJournalPath(record);
  WriteScratchFile(record, parts[0]);
  WriteScratchFile(journal, parts[1]);

  auto before = ReadUploadRecord(record);
  FUZZ_CHECK(FoldUploadJournal(record), input);
  FUZZ_CHECK(ReadScratchFile(journal).empty(), input);
  auto after = ReadUploadRecord(record);
  FUZZ_CHECK(after == before, input);

  std::string folded = ReadScratchFile(record);
  WriteScratchFile(journal, parts[1]);
  FUZZ_CHECK(FoldUploadJournal(record), input);
  FUZZ_CHECK(ReadScratchFile(record) == folded, input);

  for (const auto& [path, time] : before) {
    // Years 0 to 9999 read; the clock's time points reach from 1678 to 2262.
    if (auto when = ParseUploadTime(time); when && *when > -9'000'000'000LL && *when < 9'000'000'000LL) {
      std::string text = UploadTimeText(std::chrono::system_clock::from_time_t(*when));
      FUZZ_CHECK(ParseUploadTime(text) == when, time);
    }
  }
  RemoveScratchFile(journal);
  return 0;
}
