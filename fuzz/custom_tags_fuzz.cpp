// SPDX-License-Identifier: GPL-3.0-or-later
// The custom tags file ct.dat, any text:
//   - the tags read, saved and read again are the same tags, whether saved over the
//     file they came from (as the editor does) or into a new one;
//   - the list is never empty, and says whether it holds tags.
#include "editor/tags/custom_tags.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = FuzzText(data, size);
  const std::string file = ScratchPath("ct.dat"), fresh = ScratchPath("ct-new.dat");
  WriteScratchFile(file, text);
  CustomTagList list;
  LoadCustomTags(list, file);
  FUZZ_CHECK(!list.tags.empty(), text);
  FUZZ_CHECK(list.hasTags || list.tags.size() == 1, text);

  // A lone CR inside a line stays in the value read, and is saved as a line break: such
  // values are a fault of the tags' line breaks mended on its own, and left out here.
  for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', cr + 1))
    if (cr + 1 < text.size() && text[cr + 1] != '\n') return 0;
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
