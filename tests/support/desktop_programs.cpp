// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/desktop_programs.h"

#include "tests/support/temp_home.h"

#include <QTest>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable gives an empty string, since constructing a std::string from a null pointer
  // is undefined.
  return value ? value : "";
}

}  // namespace

// Members are initialised in their declared order, so mimeapps_ must stay declared before
// oldMimeapps_, which reads the file at that path before an entry is added.
DesktopPrograms::DesktopPrograms()
    : applications_(Env("XDG_DATA_HOME") + "/applications"),
      mimeapps_(Env("XDG_CONFIG_HOME") + "/mimeapps.list"),
      oldMimeapps_(ReadBytes(mimeapps_)) {
  // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
  std::string pattern = (fs::temp_directory_path() / "tamberly-programs-XXXXXX").string();
  folder_ = ::mkdtemp(pattern.data());
  fs::create_directories(applications_);
}

DesktopPrograms::~DesktopPrograms() {
  for (const auto& file : added_) fs::remove(file);
  // Puts back the whole earlier content, so of two objects alive at once the later one must end
  // first.
  std::ofstream(mimeapps_, std::ios::binary) << oldMimeapps_;
  std::error_code error;
  fs::remove_all(folder_, error);
}

std::string DesktopPrograms::ArgumentsFile(const std::string& name) const { return folder_ + "/" + name + ".args"; }

void DesktopPrograms::Add(const std::string& name, const std::vector<std::string>& types, const std::string& field) {
  AddEntry(name + ".desktop", types, field);
}

void DesktopPrograms::AddEntry(const std::string& id, const std::vector<std::string>& types, const std::string& field) {
  // "viewer.desktop" gives "viewer"; an id without the suffix is kept whole, as substr accepts
  // npos for the length.
  std::string name = id.substr(0, id.rfind(".desktop"));
  std::string script = folder_ + "/" + name + ".sh";
  std::string record = ArgumentsFile(name);
  // Written whole, then renamed, so that a test never reads half of it.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >'" << record << ".part' && mv '" << record << ".part' '"
                        << record << "'\n";
  ::chmod(script.c_str(), 0755);
  std::string entry = applications_ + "/" + id;
  std::string mimeTypes;
  for (const auto& type : types) mimeTypes += type + ";";
  std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << script << " " << field
                       << "\nMimeType=" << mimeTypes << "\n";
  added_.push_back(entry);
  // The defaults: the earlier lines for these types give way to the new ones.
  std::istringstream old(ReadBytes(mimeapps_));
  std::string lines, line;
  while (std::getline(old, line)) {
    bool replaced = false;
    // The "=" is part of the match, so adding text/x drops "text/x=a.desktop" but keeps
    // "text/xml=b.desktop".
    for (const auto& type : types) replaced = replaced || line.rfind(type + "=", 0) == 0;
    if (!replaced) lines += line + "\n";
  }
  if (lines.find("[Default Applications]") == std::string::npos) lines = "[Default Applications]\n" + lines;
  for (const auto& type : types) lines += type + "=" + id + "\n";
  std::ofstream(mimeapps_, std::ios::binary) << lines;
}

// The record stays until the object ends, so this remains true after a first start and does not
// tell a second one apart.
bool DesktopPrograms::Started(const std::string& name) const { return fs::exists(ArgumentsFile(name)); }

std::vector<std::string> DesktopPrograms::WaitForStart(const std::string& name, int ms) const {
  if (!QTest::qWaitFor([&] { return Started(name); }, ms)) return {};
  std::vector<std::string> arguments;
  std::istringstream lines(ReadBytes(ArgumentsFile(name)));
  // A start without arguments gives one empty string, because printf still prints its newline; an
  // empty vector therefore means no start within `ms`.
  for (std::string line; std::getline(lines, line);) arguments.push_back(line);
  return arguments;
}
