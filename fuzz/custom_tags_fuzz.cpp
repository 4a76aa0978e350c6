// SPDX-License-Identifier: GPL-3.0-or-later
// The custom tags file ct.dat, any text:
//   - the tags read, saved and read again are the same tags, whether saved over the
//     file they came from (as the editor does) or into a new one, lone CRs and all;
//   - the list is never empty, and says whether it holds tags;
//   - the escapes of a tag's text give any text back exactly and hold no line end, and any
//     value a file may hold (the exact form or an older one) decodes without failing.
#include "editor/tags/custom_tags.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = FuzzText(data, size);
  std::string encoded = EncodeTagText(text);
  FUZZ_CHECK(DecodeTagText(encoded, true) == text, text);
  FUZZ_CHECK(encoded.find_first_of("\r\n") == std::string::npos, text);
  DecodeTagText(text, true);
  DecodeTagText(text, false);

  const std::string file = ScratchPath("ct.dat"), fresh = ScratchPath("ct-new.dat");
  WriteScratchFile(file, text);
  CustomTagList list;
  LoadCustomTags(list, file);
  FUZZ_CHECK(!list.tags.empty(), text);
  FUZZ_CHECK(list.hasTags || list.tags.size() == 1, text);
  FUZZ_CHECK(SaveCustomTags(list, file), text);
  CustomTagList again;
  LoadCustomTags(again, file);
  FUZZ_CHECK(again == list, text);

  RemoveScratchFile(fresh);
  FUZZ_CHECK(SaveCustomTags(list, fresh), text);
  CustomTagList fromFresh;
  LoadCustomTags(fromFresh, fresh);
  FUZZ_CHECK(fromFresh == list, text);
  return 0;
}
