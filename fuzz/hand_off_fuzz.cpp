// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-off file pub.ini between the editor and the publisher, any text:
//   - what the publisher reads, written again by the editor's writer, reads the same:
//     address, user, password, remote and base folder, options and every file in order;
//   - the file count says how many names are missing, never fewer than none.
#include "editor/site/publish_handoff.h"
#include "fuzz/fuzz_support.h"
#include "publisher/hand_off.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = FuzzText(data, size);
  const std::string read = ScratchPath("pub.ini"), written = ScratchPath("pub-again.ini");
  WriteScratchFile(read, text);
  HandOff handOff = ReadHandOff(read);
  FUZZ_CHECK(handOff.missing >= 0, text);

  RemoveScratchFile(written);
  PublishSite site{handOff.baseDir, handOff.host, handOff.user, handOff.pass, handOff.altDir, handOff.passive, handOff.tls};
  FUZZ_CHECK(WriteQuickPublishHandOff(site, handOff.files, written), text);
  HandOff again = ReadHandOff(written);
  FUZZ_CHECK(again.host == handOff.host && again.user == handOff.user && again.pass == handOff.pass, text);
  FUZZ_CHECK(again.altDir == handOff.altDir && again.baseDir == handOff.baseDir, text);
  FUZZ_CHECK(again.passive == handOff.passive && again.tls == handOff.tls, text);
  FUZZ_CHECK(again.files == handOff.files && again.missing == 0, text);
  return 0;
}
