// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader, any bytes (a damaged document, a paste from another program):
//   - the text is valid UTF-8 with every line break one LF;
//   - the runs start at 0 whenever there is text, ascend, and lie inside the text;
//   - bytes that are valid UTF-8 stay as they are when made valid.
#include "fuzz/fuzz_support.h"
#include "platform/rtf_reader.h"
#include "shared/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rtf(reinterpret_cast<const char*>(data), size);
  RtfContent content = ReadRtf(rtf);
  FUZZ_CHECK(IsValidUtf8(content.text), rtf);
  FUZZ_CHECK(content.text.find('\r') == std::string::npos, rtf);
  if (!content.text.empty()) FUZZ_CHECK(!content.runs.empty() && content.runs.front().start == 0, rtf);
  for (size_t i = 0; i < content.runs.size(); ++i) {
    FUZZ_CHECK(content.runs[i].start < content.text.size() || content.text.empty(), rtf);
    if (i > 0) FUZZ_CHECK(content.runs[i - 1].start < content.runs[i].start, rtf);
  }
  FUZZ_CHECK(content.fontSize >= 0, rtf);

  std::string valid = ToValidUtf8(rtf);
  FUZZ_CHECK(IsValidUtf8(valid), rtf);
  if (IsValidUtf8(std::string(rtf))) FUZZ_CHECK(valid == rtf, rtf);
  return 0;
}
