// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the test programs that need Qt: a QApplication on the offscreen platform,
// the desktop services installed, and a private desktop (XDG folders) holding one test
// program registered for HTML and GIF files, so file-type answers do not depend on
// what the machine has installed: it sees the system's data folders (the MIME database,
// icons, themes ...) but none of their programs (a browser there would be started by a
// test). No session bus is left in sight.
#include "platform/desktop.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string MakePrivateDesktop() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tamberly-desktop-XXXXXX").string();
  std::string root = ::mkdtemp(pattern.data());
  std::filesystem::create_directories(root + "/data/applications");
  std::filesystem::create_directories(root + "/config");
  std::ofstream(root + "/data/applications/tamberly-test-viewer.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test Viewer\nExec=/bin/true \"%f\"\n"
         "MimeType=text/html;image/gif;\n";
  std::ofstream(root + "/config/mimeapps.list")
      << "[Default Applications]\ntext/html=tamberly-test-viewer.desktop\nimage/gif=tamberly-test-viewer.desktop\n";
  std::string systemDirs;
  std::string given = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "/usr/local/share:/usr/share";
  int n = 0;
  for (size_t start = 0; start <= given.size();) {
    size_t end = std::min(given.find(':', start), given.size());
    std::string dir = given.substr(start, end - start);
    start = end + 1;
    if (dir.empty()) continue;
    std::string mirror = root + "/system" + std::to_string(n++);
    std::filesystem::create_directories(mirror);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.path().filename() != "applications")
        std::filesystem::create_symlink(entry.path(), mirror + "/" + entry.path().filename().string(), ec);
    systemDirs += (systemDirs.empty() ? "" : ":") + mirror;
  }
  ::setenv("XDG_DATA_DIRS", systemDirs.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
  // The desktop's session bus leads to the user's own keyring, where a test that saves a
  // site would leave its password: a test that wants a keyring starts one of its own.
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The tests compare the English texts, in-process and of the programs they start: the
  // machine's language must not translate them. A test of another language sets its own.
  ::setenv("LANG", "C.UTF-8", 1);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
  std::string desktop = MakePrivateDesktop();
  QApplication app(argc, argv);
  InstallDesktopServices();
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(desktop, ec);
  return result;
}
