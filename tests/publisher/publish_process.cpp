// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/publisher/publish_process.h"

#include "shared/registry.h"
#include "shared/string_ops.h"

#include <QProcess>

#include "tests/support/other_user.h"
#include "tests/support/temp_home.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

// Runs the publish program as a child process and returns its exit code and output, both as
// printed and with the time stamps removed. Publish uses QProcess with an adjusted environment;
// PublishAsUser starts the program under another uid and collects its output through files in a
// temporary folder. StoreBaseFolder writes the registry records that a run looks up, so it belongs
// before that run.
Finished Publish(const QStringList& args, bool trace, const QStringList& environment) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (trace) env.insert("TAMBERLY_FTP_TRACE", "1");
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  // The split is at the first '=', so "A=b=c" sets A to "b=c". This loop comes last, so a caller
  // can put back a variable removed above.
  for (const QString& setting : environment) {
    QString name = setting.section('=', 0, 0), value = setting.section('=', 1);
    if (value.isEmpty()) env.remove(name);
    else env.insert(name, value);
  }
  p.setProcessEnvironment(env);
  p.start(TAMBERLY_PUBLISH_EXE, args);
  Finished r;
  // What a run that did not end had printed tells where it stopped.
  bool ended = p.waitForFinished(60000);
  if (!ended) {
    p.kill();
    // Waits for the killed process to end, so that the reads below get all it had printed.
    p.waitForFinished();
  }
  // An exit code means something only after a normal exit; a timeout and a crash both give -1.
  r.exitCode = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.rawOut = p.readAllStandardOutput().toStdString();
  r.rawErr = p.readAllStandardError().toStdString();
  r.out = Unstamped(r.rawOut);
  r.err = Unstamped(r.rawErr);
  return r;
}

Finished PublishAsUser(unsigned uid, const QStringList& args) {
  // A writable array, because mkdtemp replaces the X's in place.
  char folder[] = "/tmp/tamberly-publish-XXXXXX";
  Finished r;
  if (!::mkdtemp(folder)) return r;
  ::chmod(folder, 0777);
  // The lambda creates both files as the other user, which the folder's 0777 mode allows.
  const std::string out = std::string(folder) + "/out", err = std::string(folder) + "/err";
  std::vector<std::string> words{TAMBERLY_PUBLISH_EXE};
  for (const QString& a : args) words.push_back(a.toStdString());
  r.exitCode = RunAsUser(uid, uid, [&] {
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 254 stands for a run that never began: an output file could not be opened, or execv
    // returned, which it does only on failure.
    if (o < 0 || e < 0) return 254;
    ::dup2(o, 1);
    ::dup2(e, 2);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv;
    // The pointers refer into `words`, which has to outlive the execv call.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    return 254;
  });
  r.rawOut = ReadBytes(out);
  r.rawErr = ReadBytes(err);
  r.out = Unstamped(r.rawOut);
  r.err = Unstamped(r.rawErr);
  std::filesystem::remove_all(folder);
  return r;
}

// Goes line by line and cuts a stamp only at the head of a line: "2027-01-02T11:26:12Z a\nb\n"
// becomes "a\nb\n".
std::string Unstamped(const std::string& text) {
  // "2027-01-02T11:26:12Z ": digits where the pattern has 'd'.
  static const std::string form = "dddd-dd-ddTdd:dd:ddZ ";
  auto stamped = [&](size_t at) {
    // Keeps the loop below within the text when the last line is shorter than a stamp.
    if (text.size() < at + form.size()) return false;
    for (size_t k = 0; k < form.size(); ++k)
      if (form[k] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[at + k])) : text[at + k] != form[k])
        return false;
    return true;
  };
  std::string out;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    // Steps past the newline so that it is copied too; a last line without one ends with the text.
    end = end == std::string::npos ? text.size() : end + 1;
    size_t from = stamped(start) ? start + form.size() : start;
    out.append(text, from, end - from);
    start = end;
  }
  return out;
}

void StoreBaseFolder(int number, const std::string& baseDir, const std::string& address, const std::string& user,
                     const std::string& password, const std::string& htmlDir) {
  const std::string key = std::string(kProductKey) + "\\Base Folders";
  std::string count = RegReadString(RegRoot::LocalMachine, key, "Count");
  // The count is only ever raised: storing folder 1 after folder 2 leaves it at 2.
  if (count.empty() || std::stoi(count) < number)
    RegWriteString(RegRoot::LocalMachine, key, "Count", std::to_string(number));
  const std::string sub = key + "\\" + std::to_string(number);
  RegWriteString(RegRoot::LocalMachine, sub, "BaseDir", baseDir);
  RegWriteString(RegRoot::LocalMachine, sub, "Remote Address", address);
  RegWriteString(RegRoot::LocalMachine, sub, "UserID", user);
  RegWriteString(RegRoot::LocalMachine, sub, "Password", ScramblePassword(password));
  RegWriteString(RegRoot::LocalMachine, sub, "HTML Dir", htmlDir);
}
