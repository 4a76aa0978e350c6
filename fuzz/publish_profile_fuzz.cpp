// SPDX-License-Identifier: GPL-3.0-or-later
// Publish profiles (*.ppl), any text:
//   - the publisher queues only files strictly inside the profile's base folder, and no
//     queued file's remote name leads out of the site's folder;
//   - a profile saved and loaded again holds the same base folder and the same queue;
//   - the file count bounds what is read and says how many names are missing.
#include "fuzz/fuzz_support.h"
#include "publisher/publisher_session.h"
#include "publisher/remote_names.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"

#include <algorithm>

namespace {

std::vector<std::string> QueuedKeys(const PublisherSession& session) {
  std::vector<std::string> keys;
  for (int i = 0; i < session.queue.Count(); ++i) keys.push_back(session.queue.At(i).key);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = FuzzText(data, size);
  const std::string profile = ScratchPath("site.ppl"), saved = ScratchPath("saved.ppl");
  WriteScratchFile(profile, text);

  IniFile ini = IniFile::Parse(text);
  ListedFiles listed = ReadListedFiles(ini, "settings", "total", "files");
  FUZZ_CHECK(listed.missing >= 0, text);

  ScriptedPrompter prompter;
  PublisherSession session(prompter);
  session.LoadProfile(profile);
  if (session.profile.profileFile.empty()) return 0;  // not a profile: refused with a message
  const std::vector<std::string> loadAsked = prompter.Texts();
  FUZZ_CHECK(session.queue.Count() <= static_cast<int>(listed.paths.size()), text);
  for (int i = 0; i < session.queue.Count(); ++i) {
    const QueueEntry& entry = session.queue.At(i);
    FUZZ_CHECK(LiesInsideBase(session.profile, entry.localPath), entry.localPath);
    FUZZ_CHECK(CheckRemotePath(session.profile, entry.remotePath) != RemoteNameProblem::LeavesSite, entry.remotePath);
  }

  RemoveScratchFile(saved);
  FUZZ_CHECK(session.SaveProfile(saved), text);
  ScriptedPrompter quiet;
  PublisherSession again(quiet);
  again.LoadProfile(saved);
  FUZZ_CHECK(again.profile.baseDir == session.profile.baseDir, text);
  FUZZ_CHECK(QueuedKeys(again) == QueuedKeys(session), text);
  // Loading what was saved asks nothing that loading the original did not (the rules of a
  // site that cannot be read are asked about again; files left out are not there to ask about).
  for (const std::string& asked : quiet.Texts())
    FUZZ_CHECK(std::find(loadAsked.begin(), loadAsked.end(), asked) != loadAsked.end(), asked + " on: " + text);
  return 0;
}
