// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publisher_session.h"

#include "platform/ftp_client.h"
#include "platform/secret_store.h"
#include "publisher/hand_off.h"
#include "publisher/remote_names.h"
#include "shared/atomic_write.h"
#include "shared/ini_file.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/site_exclusions.h"
#include "shared/text_file.h"
#include "shared/translation.h"

namespace {
// The title of the session's messages.
std::string Title() { return Tr("PublisherSession", "Publisher"); }
}  // namespace

bool PublisherSession::QueueFile(const std::string& path) {
  QueueEntry entry = EntryFor(profile, path);
  entry.icon = hooks_ ? hooks_->FileTypeIcon(path) : -1;
  return queue.Add(entry);
}

void PublisherSession::QueueFiles(const std::vector<std::string>& paths, bool withIcons) {
  std::string problem;
  auto exclusions = SiteExclusions::ForSite(profile.baseDir, profile.excludes, problem);
  if (!exclusions) {
    prompter_.Ask({problem, Title(), Buttons::Ok, Icon::Critical, 0});
    return;
  }
  const bool ftpNames = !IsSftpAddress(profile.host);
  std::vector<std::string> outside, notPublished;
  PublisherWindowHooks* hooks = hooks_;
  if (!withIcons) hooks_ = nullptr;
  for (const auto& path : paths) {
    if (path.empty()) continue;
    if (!LiesInsideBase(profile, path)) {
      outside.push_back(path);
      continue;
    }
    // The same rules as a sync's walk: nothing private, no link out of the site.
    if (std::string why = ReasonNotPublished(profile.baseDir, path, &*exclusions, ftpNames); !why.empty()) {
      notPublished.push_back(EscapeControlCharacters(path) + ": " + why);
      continue;
    }
    QueueFile(path);
  }
  hooks_ = hooks;
  Changed();
  if (!outside.empty())
    prompter_.Ask({OutsideBaseMessage(profile.baseDir, outside), Title(), Buttons::Ok,
                   Icon::Exclamation, 0});
  if (!notPublished.empty()) {
    std::string text = Tr("PublisherSession", "These files are not published, so they were not queued:");
    for (size_t i = 0; i < notPublished.size() && i < 10; ++i) text += "\r\n" + notPublished[i];
    if (notPublished.size() > 10)
      text += "\r\n" + Fill(Tr("PublisherSession", "... and %1 more"), {std::to_string(notPublished.size() - 10)});
    prompter_.Ask({text, Title(), Buttons::Ok, Icon::Exclamation, 0});
  }
}

void PublisherSession::Changed() {
  if (hooks_) hooks_->QueueChanged();
}

std::string PublisherSession::Caption() const {
  return profile.profileFile.empty() ? Title()
                                     : Fill(Tr("PublisherSession", "Publisher - %1"), {FileNameOfPath(profile.profileFile)});
}

void PublisherSession::LoadProfile(const std::string& file) {
  // Read whole: a path longer than a 255-character read would name another file.
  IniFile ini = IniLoad(file);
  if (ini.Get("settings", "version").value_or("").empty()) {
    prompter_.Ask({Tr("PublisherSession", "This does not seem to be a valid profile."), Tr("PublisherSession", "Publisher"),
                   Buttons::Ok, Icon::Critical, 0});
    return;
  }
  if (!profile.profileFile.empty() && queue.Count() != profile.savedCount) {
    Answer a = prompter_.Ask({Tr("PublisherSession", "Save the current profile first?"), Tr("PublisherSession", "Publisher"),
                              Buttons::YesNoCancel, Icon::Question, 0});
    if (a == Answer::Cancel) return;
    if (a == Answer::Yes) SaveProfile(profile.profileFile);
  }
  profile.SetBaseDir(ini.Get("settings", "base").value_or(""));
  // The site is the editor's base folder of that folder, wherever the window was opened
  // from (a profile opened in the file manager has nothing handed over, and one of
  // another site must not go to this one's server).
  ConnectionOfBaseFolder();
  if (hooks_) hooks_->ListFolder(profile.baseDir);
  // Names keep their letter case: on this file system another case names another file.
  QueueFiles(ReadListedFiles(ini, "settings", "total", "files").paths, true);
  profile.profileFile = file;
  profile.savedCount = queue.Count();
  if (hooks_) hooks_->SetCaption(Caption());
}

void PublisherSession::ConnectionOfBaseFolder() {
  std::string problem;
  if (ConnectionFromBaseFolders(profile, DesktopKeyring(), true, problem) == SiteConnection::NoPassword)
    prompter_.Ask({problem, "Publisher", Buttons::Ok, Icon::Exclamation, 0});
}

bool PublisherSession::SaveProfile(const std::string& file) {
  // The file is emptied and the keys written in order, in one write so that a failure
  // leaves the old profile whole.
  IniFile ini = IniFile::Parse("\r\n");
  ini.Set("settings", "version", "1.0");
  // Names that begin or end with a blank come back as they are.
  ini.Set("settings", "base", IniQuoted(profile.baseDir));
  ini.Set("settings", "total", std::to_string(queue.Count()));
  for (int i = 0; i < queue.Count(); ++i) ini.Set("files", std::to_string(i + 1), IniQuoted(queue.At(i).key));
  if (!AtomicWriteFile(file, ini.Serialize())) {
    prompter_.Ask({Fill(Tr("PublisherSession", "The profile %1 could not be saved."), {file}),
                   Title(), Buttons::Ok, Icon::Critical, 0});
    return false;
  }
  profile.profileFile = file;
  profile.savedCount = queue.Count();
  if (hooks_) hooks_->SetCaption(Caption());
  return true;
}

void PublisherSession::SaveProfileCommand() {
  if (queue.Empty()) {
    prompter_.Ask({Tr("PublisherSession", "Please add files to the publish queu first."), Tr("PublisherSession", "Publish"),
                   Buttons::Ok, Icon::Critical, 0});
    return;
  }
  if (!profile.profileFile.empty()) {
    Answer a = prompter_.Ask({Tr("PublisherSession", "Save as different filename?"), Tr("PublisherSession", "Publisher"),
                              Buttons::YesNoCancel, Icon::None, 0});
    if (a == Answer::Cancel) return;
    if (a == Answer::No) {
      SaveProfile(profile.profileFile);
      return;
    }
  }
  FileDialogRequest request;
  request.filter = Tr("PublisherSession", kProfileFilter);
  request.confirmOverwrite = true;
  request.defaultSuffix = "ppl";
  request.initialFolder = profile.profileFile.empty() ? profile.baseDir : FolderOfPath(profile.profileFile);
  std::string chosen = prompter_.SaveFileName(request);
  if (!chosen.empty()) SaveProfile(chosen);
}

void PublisherSession::LoadProfileCommand() {
  FileDialogRequest request;
  request.filter = Tr("PublisherSession", kProfileFilter);
  request.confirmOverwrite = false;
  std::string chosen = prompter_.OpenFileName(request);
  if (!chosen.empty()) LoadProfile(chosen);
}

bool PublisherSession::MayClose() {
  if (profile.profileFile.empty() || queue.Count() == profile.savedCount || queue.Empty()) return true;
  Answer a = prompter_.Ask({Tr("PublisherSession", "Save this profile before exiting?"), Tr("PublisherSession", "Publisher"),
                            Buttons::YesNoCancel, Icon::Question, 0});
  if (a == Answer::Cancel) return false;
  if (a == Answer::Yes) return SaveProfile(profile.profileFile);
  return true;
}
