// SPDX-License-Identifier: GPL-3.0-or-later
// "publish --sync" against Debian's vsftpd, which hides names beginning with a dot from a
// plain LIST: .htaccess and the temporary files of a killed run must be seen all the same.
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/publish_process.h"
#include "tests/support/temp_home.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class VsftpdTest : public ::testing::Test {
 protected:
  void StartServer(int throttle = 0, bool tls = false) {
    FtpTestServer::Options options;
    options.vsftpd = true;
    options.throttle = throttle;
    options.tls = tls;
    server = std::make_unique<FtpTestServer>(options);
    if (!server->running()) GTEST_SKIP() << "vsftpd could not be started: " << server->error();
    base = home.path() + "/site";
    home.Write("site/index.htm", "<p>index</p>\r\n");
    home.Write("site/.htaccess", "Options -Indexes\n");
    home.Write("site/img/logo.gif", std::string("GIF89a\0\1\2", 9));
    StoreBaseFolder(1, base, server->address(), "anonymous", "guest");
  }
  Finished Sync(QStringList more = {}) { return Publish(QStringList{"--sync", QString::fromStdString(base)} + more); }

  TempHome home;
  std::unique_ptr<FtpTestServer> server;
  std::string base;
};

}  // namespace

// .htaccess is seen on the server: an unchanged one is not sent again, and one removed
// from the site is deleted there.
TEST_F(VsftpdTest, DotFilesAreNeitherSentAgainNorLeftBehind) {
  StartServer();
  Finished first = Sync();
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_EQ(server->Read(".htaccess"), "Options -Indexes\n");
  Finished second = Sync();
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("0 files to send, 3 files unchanged."), std::string::npos) << second.out;
  fs::remove(base + "/.htaccess");
  Finished removed = Sync({"--delete"});
  EXPECT_EQ(removed.exitCode, 0) << removed.out << removed.err;
  EXPECT_NE(removed.out.find("Deleted: .htaccess"), std::string::npos) << removed.out;
  EXPECT_FALSE(server->Exists(".htaccess"));
  EXPECT_TRUE(server->Exists("img/logo.gif"));
}

// A run killed mid-send leaves its hidden temporary file; the next sync removes it,
// though the file it was for is no longer part of the site, and touches nothing else.
TEST_F(VsftpdTest, AKilledRunsTemporaryFileGoesAtTheNextSync) {
  StartServer(200 * 1024);
  std::string big(4 * 1024 * 1024, 'b');
  home.Write("site/big.bin", big);
  const std::string temporary = ".big.bin.tamberly-upload";
  std::ofstream(server->root() + "/.other-tool.tmp") << "not ours";
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  run.setProcessEnvironment(env);
  run.start(TAMBERLY_PUBLISH_EXE, {"--sync", QString::fromStdString(base), "--parallel", "1"});
  ASSERT_TRUE(run.waitForStarted());
  QElapsedTimer waited;
  waited.start();
  std::error_code ec;
  while (waited.elapsed() < 30000 && !(server->Exists(temporary) && fs::file_size(server->root() + "/" + temporary, ec) > 0))
    QThread::msleep(20);
  ASSERT_TRUE(server->Exists(temporary)) << "the big file's send did not begin";
  run.kill();
  run.waitForFinished();
  ASSERT_TRUE(server->Exists(temporary));
  fs::remove(base + "/big.bin");
  Finished next = Sync();
  EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
  EXPECT_NE(next.out.find("Removing 1 temporary file that an earlier run left on the server.."), std::string::npos)
      << next.out;
  EXPECT_FALSE(server->Exists(temporary));
  EXPECT_TRUE(server->Exists(".other-tool.tmp")) << "only our own names are removed";
  EXPECT_TRUE(server->Exists("index.htm"));
  EXPECT_TRUE(fs::is_empty(home.File("sends"))) << "the dead run's journal is settled";
}

// FTPS from cron against a self-signed certificate: refused (exit 3, with the fingerprint
// and the option that would take it) until --accept-new-certificate, which keeps it;
// from then on it is simply known.
TEST_F(VsftpdTest, ANewCertificateIsTakenOnlyWithItsOption) {
  StartServer(0, true);
  RegWriteString(RegRoot::LocalMachine, std::string(kProductKey) + "\\Base Folders\\1", "FTPS", "True");
  Finished refused = Sync();
  EXPECT_EQ(refused.exitCode, 3) << refused.out << refused.err;
  EXPECT_NE(refused.err.find("Its SHA-256 fingerprint:\n"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--accept-new-certificate answers Yes"), std::string::npos) << refused.err;
  EXPECT_FALSE(server->Exists("index.htm"));
  Finished accepted = Sync({"--accept-new-certificate"});
  EXPECT_EQ(accepted.exitCode, 0) << accepted.out << accepted.err;
  EXPECT_NE(accepted.out.find("The server's certificate was added to " + home.File("known_certificates")),
            std::string::npos)
      << accepted.out;
  EXPECT_EQ(server->Read("index.htm"), "<p>index</p>\r\n") << "vsftpd keeps line ends as they come";
  home.Write("site/index.htm", "<p>new</p>\r\n");
  Finished known = Sync();
  EXPECT_EQ(known.exitCode, 0) << known.out << known.err;
}
