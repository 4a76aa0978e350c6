// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "tests/support/other_user.h"
#include "tests/support/temp_home.h"

#include <QFileInfo>
#include <QProcess>
#include <QtCore/qtestsupport_core.h>

#include <grp.h>
#include <unistd.h>

#include <string>

// Another local user's trap, set before the user's programs start: `folder` made by that
// user with mode 0777, and in it a server on `name`.socket that keeps every byte it is sent.
// Needs root (CanBecomeOtherUsers) and a parent folder the other user may write in.
class PlantedChannel {
 public:
  PlantedChannel(const std::string& folder, const std::string& name) : folder_(folder), socket_(folder + "/" + name + ".socket") {
    server_.setChildProcessModifier([] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(255);
    });
    server_.start("/usr/bin/python3",  // the system's, which every user may run
                  {"-c",
                   "import os, socket, sys\n"
                   "os.mkdir(sys.argv[1]); os.chmod(sys.argv[1], 0o777)\n"
                   "s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[2]); os.chmod(sys.argv[2], 0o777); s.listen(8)\n"
                   "while True:\n"
                   "  c, _ = s.accept(); open(sys.argv[1] + '/received', 'ab').write(c.recv(4096) or b'-')\n",
                   QString::fromStdString(folder_), QString::fromStdString(socket_)});
  }
  ~PlantedChannel() {
    server_.kill();
    server_.waitForFinished();
  }
  // True once the trap is set.
  bool Ready() {
    return server_.waitForStarted() &&
           QTest::qWaitFor([&] { return QFileInfo::exists(QString::fromStdString(socket_)); }, 20000);
  }
  // What the trap received: "-" for each connection without a byte.
  std::string Received() const { return ReadBytes(folder_ + "/received"); }

 private:
  std::string folder_;
  std::string socket_;
  QProcess server_;
};
