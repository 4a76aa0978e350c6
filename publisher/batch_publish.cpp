#include "publisher/batch_publish.h"

#include "platform/ftp_client.h"
#include "publisher/hand_off.h"
#include "publisher/publisher_session.h"
#include "publisher/upload_run.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"

#include <ostream>

namespace {

// Progress as lines: each status line once, and the file lines of each entry.
class ConsoleView : public UploadView {
 public:
  explicit ConsoleView(std::ostream& out) : out_(out) {}
  void SetStatus(const std::string& text) override {
    if (text != last_) out_ << text << std::endl;
    last_ = text;
  }
  void SetLocalLine(const std::string& text) override { out_ << "  " << text << std::endl; }
  void SetRemoteLine(const std::string& text) override { out_ << "  " << text << std::endl; }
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
    return 1;
  }
  IniFile ini = IniLoad(path);
  if (ini.Get("settings", "version").value_or("").empty()) {
    prompter.Ask({"This does not seem to be a valid profile.", "Publisher", Buttons::Ok, Icon::Critical, 0});
    return 1;
  }
  PublisherSession session(prompter);
  PublishProfile& profile = session.profile;
  profile.launchMode = "/u";
  profile.SetBaseDir(ini.Get("settings", "base").value_or(""));
  if (!ConnectionFromBaseFolders(profile)) {
    std::string handOffPath = HandOffPath();
    if (FileExists(handOffPath)) {
      ApplyConnection(ReadHandOff(handOffPath), profile);
      RemoveHandOff(handOffPath);
    }
  }
  int total = CountOf(ini.Get("settings", "total").value_or(""));
  std::vector<std::string> paths;
  for (int i = 1; i <= total; ++i) paths.push_back(ini.Get("files", std::to_string(i)).value_or(""));
  session.QueueFiles(paths, false);
  if (static_cast<int>(paths.size()) != session.queue.Count()) {
    // A file left out of the queue is a file not sent.
    out << "Not every file of the profile could be queued." << std::endl;
  }
  ConsoleView view(out);
  FtpConnection ftp;
  UploadOutcome outcome = UploadRun(profile, session.queue.Entries(), ftp, prompter, view, UploadRecordPath());
  ftp.Close();
  bool everything = outcome == UploadOutcome::Sent && static_cast<int>(paths.size()) == session.queue.Count();
  return everything ? 0 : 1;
}
