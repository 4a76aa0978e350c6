// SPDX-License-Identifier: GPL-3.0-or-later
// The base-folder records in the store, any store text (a hand-edited or damaged store):
//   - the editor's list, written back and read again, is the same list;
//   - the publisher finds for each listed folder the connection the editor shows for it
//     (the first of several records of one folder), by its own reading of the same record.
#include "editor/site/base_folders.h"
#include "fuzz/fuzz_support.h"
#include "platform/secret_store.h"
#include "publisher/hand_off.h"
#include "shared/app_paths.h"
#include "shared/paths.h"

#include <set>

namespace {

bool SameFolder(const BaseFolder& a, const BaseFolder& b) {
  return a.siteName == b.siteName && a.baseDir == b.baseDir && a.ftpAddress == b.ftpAddress && a.userId == b.userId &&
         a.password == b.password && a.htmlDir == b.htmlDir && a.passive == b.passive && a.tls == b.tls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = FuzzText(data, size);
  ScratchFolder();  // the store of TAMBERLY_HOME
  WriteScratchFile(StorePath(), text);
  BaseFolderList list = ReadBaseFolders();

  std::set<std::string> seen;
  for (const BaseFolder& folder : list.Entries()) {
    PublishProfile profile;
    profile.baseDir = StripTrailingBackslash(folder.baseDir);
    if (!seen.insert(profile.baseDir).second) continue;
    std::string problem;
    SiteConnection found = ConnectionFromBaseFolders(profile, DesktopKeyring(), false, problem);
    // A site without a folder is no folder's site: "publish --sync /" finds it only when
    // another site's folder is the root (which the publisher holds as "").
    if (folder.baseDir.empty()) {
      if (BaseFoldersOf(list, "").empty()) FUZZ_CHECK(found == SiteConnection::NoSite, text);
      continue;
    }
    // A password kept in the keyring is not there for a run without one (scripts/fuzz
    // runs the targets without a session bus).
    if (folder.passwordPlace != PasswordPlace::Store) {
      FUZZ_CHECK(found == SiteConnection::NoPassword && !problem.empty(), folder.baseDir);
      continue;
    }
    FUZZ_CHECK(found == SiteConnection::Found, folder.baseDir);
    FUZZ_CHECK(profile.host == folder.ftpAddress && profile.user == folder.userId && profile.pass == folder.password &&
                   profile.altDir == folder.htmlDir && profile.passive == folder.passive && profile.tls == folder.tls,
               folder.baseDir);
  }

  WriteBaseFolders(list);
  BaseFolderList again = ReadBaseFolders();
  FUZZ_CHECK(again.Count() == list.Count(), text);
  for (int n = 1; n <= list.Count(); ++n) FUZZ_CHECK(SameFolder(again.At(n), list.At(n)), text);
  return 0;
}
