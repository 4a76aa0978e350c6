// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-off file pub.ini between the editor and the publisher, any text:
//   - what the publisher reads, written again by the editor's writer, reads the same:
//     address, user, password (or the keyring's mark), remote and base folder, options and
//     every file in order;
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
  BaseFolder site = handOff.site;
  site.baseDir = handOff.baseDir;
  FUZZ_CHECK(WriteQuickPublishHandOff(site, handOff.files, written), text);
  HandOff again = ReadHandOff(written);
  const BaseFolder& was = handOff.site;
  const BaseFolder& is = again.site;
  FUZZ_CHECK(is.ftpAddress == was.ftpAddress && is.userId == was.userId && is.password == was.password, text);
  FUZZ_CHECK(is.htmlDir == was.htmlDir && again.baseDir == handOff.baseDir, text);
  FUZZ_CHECK(is.passive == was.passive && is.tls == was.tls && is.passwordPlace == was.passwordPlace, text);
  FUZZ_CHECK(again.files == handOff.files && again.missing == 0, text);
  return 0;
}
