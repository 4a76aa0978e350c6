#include "publisher/batch_publish.h"

#include "platform/ftp_client.h"
#include "publisher/hand_off.h"
#include "publisher/publisher_session.h"
#include "publisher/remote_names.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"

#include <ostream>
#include <set>

namespace {

// Progress as lines: each status line once, and the file lines of each entry.
class ConsoleView : public UploadView {
 public:
  explicit ConsoleView(std::ostream& out) : out_(out) {}
  void SetStatus(const std::string& text) override {
    if (text != last_) out_ << text << std::endl;
    last_ = text;
  }
  // A file's name may hold control characters that a terminal would act on.
  void SetLocalLine(const std::string& text) override { out_ << "  " << EscapeControlCharacters(text) << std::endl; }
  void SetRemoteLine(const std::string& text) override { out_ << "  " << EscapeControlCharacters(text) << std::endl; }
  void SetProgress(int) override {}
  void SetSending(const std::string&, int, int) override {}

 private:
  std::ostream& out_;
  std::string last_;
};

}  // namespace

int BatchPublish(const std::string& argument, std::ostream& out) {
  std::string path = Trim(argument);
  bool createDirs = false;
  const std::string flag = "--create-dirs";
  if (path.size() >= flag.size() && path.compare(path.size() - flag.size(), flag.size(), flag) == 0) {
    createDirs = true;
    path = Trim(path.substr(0, path.size() - flag.size()));
  }
  ConsolePrompter prompter;
  // The one question of a run is whether to make the missing remote folder.
  prompter.policy = [createDirs](const Message& m) -> std::optional<Answer> {
    if (m.buttons == Buttons::YesNo && createDirs) return Answer::Yes;
    return std::nullopt;
  };
  if (path.empty() || !FileExists(path)) {
    prompter.Ask({"The profile " + path + " does not exist!", "Publisher", Buttons::Ok, Icon::Critical, 0});
    return BatchExitCode({});
  }
  IniFile ini = IniLoad(path);
  if (ini.Get("settings", "version").value_or("").empty()) {
    prompter.Ask({"This does not seem to be a valid profile.", "Publisher", Buttons::Ok, Icon::Critical, 0});
    return BatchExitCode({});
  }
  PublisherSession session(prompter);
  PublishProfile& profile = session.profile;
  profile.launchMode = "/u";
  profile.SetBaseDir(ini.Get("settings", "base").value_or(""));
  const std::string handOffPath = HandOffPath();
  const bool handedOver = FileExists(handOffPath);
  if (!ConnectionFromBaseFolders(profile) && handedOver) ApplyConnection(ReadHandOff(handOffPath), profile);
  if (handedOver) RemoveHandOff(handOffPath);

  ListedFiles listed = ReadListedFiles(ini, "settings", "total", "files");
  if (listed.missing > 0)
    prompter.Ask({"The profile counts " + std::to_string(listed.missing + static_cast<int64_t>(listed.paths.size())) +
                      " files but names only " + std::to_string(listed.paths.size()) + " of them.",
                  "Publisher", Buttons::Ok, Icon::Exclamation, 0});
  session.QueueFiles(listed.paths, false);
  BatchResult result;
  result.profileRead = true;
  result.listed = static_cast<int64_t>(std::set<std::string>(listed.paths.begin(), listed.paths.end()).size()) +
                  listed.missing;
  result.queued = session.queue.Count();
  if (result.queued < result.listed) {
    // A file left out of the queue is a file not sent.
    out << "Not every file of the profile could be queued." << std::endl;
  }
  ConsoleView view(out);
  FtpConnection ftp;
  result.outcome = UploadRun(profile, session.queue.Entries(), ftp, prompter, view, UploadRecordPath());
  ftp.Close();
  return BatchExitCode(result);
}

int BatchExitCode(const BatchResult& result) {
  bool everything = result.profileRead && result.outcome == UploadOutcome::Sent && result.queued == result.listed;
  return everything ? 0 : 1;
}
