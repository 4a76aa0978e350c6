// SPDX-License-Identifier: GPL-3.0-or-later
// SFTP against a real sshd on 127.0.0.1: key login, the host key checked against
// ~/.ssh/known_hosts (a known, an unknown and a changed key), sends byte for byte, and
// "publish --sync" over it as a script runs it.
#include "platform/ftp_client.h"
#include "publisher/publisher_session.h"
#include "publisher/upload_run.h"
#include "shared/prompter.h"
#include "tests/publisher/publish_process.h"
#include "tests/publisher/ssh_test_server.h"
#include "tests/support/hang_guard.h"
#include "tests/support/temp_home.h"

#include <QByteArray>
#include <QTimer>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Any other ed25519 key, as known_hosts would hold it for the server.
constexpr const char* kOtherKey = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl";

struct NoView : UploadView {
  std::vector<std::string> status;
  void SetStatus(const std::string& t) override { status.push_back(t); }
  void SetLocalLine(const std::string&) override {}
  void SetRemoteLine(const std::string&) override {}
  void SetProgress(int) override {}
  void SetSending(const std::string&, int, int) override {}
};

// The publisher's session with the test server's site, below the home's "web".
struct SftpSite {
  SftpSite(const SshTestServer& server, const TempHome& home) : files(home.File("files.dat")) {
    session.profile.SetBaseDir(home.path() + "/web");
    session.profile.host = server.address();
    session.profile.user = server.user();
  }
  UploadOutcome Run() {
    FtpConnection ftp;
    return UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, files);
  }
  std::string FirstMessage() const { return prompter.asked.empty() ? std::string() : prompter.asked[0].text; }
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
  NoView view;
  std::string files;
};

class SftpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("/usr/sbin/sshd")) GTEST_SKIP() << "/usr/sbin/sshd is missing (Debian's openssh-server): no SFTP tests";
    server = std::make_unique<SshTestServer>();
    ASSERT_TRUE(server->running()) << server->error();
    // The user's ssh folder lies in the test's home, with the key the server takes.
    if (const char* old = std::getenv("HOME")) oldHome = old;
    ::setenv("HOME", home.path().c_str(), 1);
    std::string key = home.Write(".ssh/id_ed25519", server->ClientKey());
    ::chmod(key.c_str(), 0600);
  }
  void TearDown() override {
    if (!oldHome.empty()) ::setenv("HOME", oldHome.c_str(), 1);
  }
  void KnowTheServer() { home.Write(".ssh/known_hosts", "example.org ssh-ed25519 AAAA\n" + server->KnownHostsLine()); }
  std::string KnownHosts() const { return home.Read(".ssh/known_hosts"); }
  bool Open(FtpConnection& c) { return c.Open(server->address(), server->user(), ""); }
  // A file of pseudo-random bytes, CR LF and lone CRs among them.
  std::string Bytes(size_t size, unsigned seed) const {
    std::mt19937 random(seed);
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes += i % 50 == 48 ? '\r' : i % 50 == 49 ? '\n' : static_cast<char>(random());
    return bytes;
  }

  TempHome home;
  std::unique_ptr<SshTestServer> server;
  std::string oldHome;
};

}  // namespace

TEST(SftpAddress, HostPortAndKind) {
  std::string host;
  int port = 0;
  ASSERT_TRUE(ParseFtpAddress(" SFTP://example.org/", host, port));
  EXPECT_EQ(host, "example.org");
  EXPECT_EQ(port, 22);
  ASSERT_TRUE(ParseFtpAddress("sftp://[::1]:2222", host, port));
  EXPECT_EQ(host, "::1");
  EXPECT_EQ(port, 2222);
  EXPECT_FALSE(ParseFtpAddress("sftp://", host, port));
  EXPECT_TRUE(IsSftpAddress(" sftp://h"));
  EXPECT_FALSE(IsSftpAddress("ftp://h"));
  EXPECT_FALSE(IsSftpAddress("h"));
  EXPECT_EQ(KnownHostsName("h", 22), "h");
  EXPECT_EQ(KnownHostsName("h", 2222), "[h]:2222");
}

// known_hosts as ssh reads it: names plain, hashed, by pattern; a line that cannot be made
// out hides nothing after it; another key for the host is a changed key.
TEST(KnownHosts, WhatTheFileSaysOfAKey) {
  const std::string a = "AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl";
  const std::string b = "AAAAC3NzaC1lZDI1NTE5AAAAIFvV0P1x3Yq4yU9sM0w3C2nK8mJbQm1pZb8eTqXk7ZrP";
  HostKey key{QByteArray::fromBase64(QByteArray::fromStdString(a)).toStdString()};
  const std::string hashed = "|1|MDEyMzQ1Njc4OWFiY2RlZmdoaWo=|kjl9J932vxVxCmU2IfKMefPFSKM=";  // [127.0.0.1]:2222
  struct Case {
    std::string text;
    KnownHost expected;
  } cases[] = {
      {"", KnownHost::Unknown},
      {"[127.0.0.1]:2222 ssh-ed25519 " + a + "\n", KnownHost::Known},
      {"[127.0.0.1]:2222 ssh-ed25519 " + b + "\n", KnownHost::Changed},
      {"127.0.0.1 ssh-ed25519 " + a + "\n", KnownHost::Unknown},
      {"# a comment\n\nbad line\nexample.org sk-ssh-ed25519@openssh.com AAAA\n[127.0.0.1]:2222 ssh-ed25519 " + b,
       KnownHost::Changed},
      {"other,[127.0.0.1]:2222 ssh-rsa " + b + "\n[127.0.0.1]:2222 ssh-ed25519 " + a + " comment\n", KnownHost::Known},
      {hashed + " ssh-ed25519 " + a + "\n", KnownHost::Known},
      {hashed + " ssh-ed25519 " + b + "\n", KnownHost::Changed},
      {"[127.0.0.?]:2222 ssh-ed25519 " + b + "\n", KnownHost::Changed},
      {"*,![127.0.0.1]:2222 ssh-ed25519 " + b + "\n", KnownHost::Unknown},
      {"@cert-authority * ssh-ed25519 " + b + "\n", KnownHost::Unknown},
      {"[127.0.0.1]:2222 ssh-ed25519 " + a + "\n@revoked * ssh-ed25519 " + a + "\n", KnownHost::Changed},
      {"[*1*2*7*.*0*.*0*.*1*]*:*2*2*2*2* ssh-ed25519 " + b + "\n", KnownHost::Changed},
      {"[127.0.0.1]:2222?* ssh-ed25519 " + b + "\n*[*]*:*2*2*2*3* ssh-ed25519 " + b + "\n", KnownHost::Unknown},
  };
  // Many stars that cannot match: tried star by star from every place, as a pattern once
  // was, they would take longer than the universe has (16 of them took seconds).
  std::string stars;
  for (int i = 0; i < 60; ++i) stars += "*1";
  HangGuard guard(60);
  EXPECT_EQ(LookUpHostKey(stars + "x ssh-ed25519 " + b + "\n", "127.0.0.1", 2222, key), KnownHost::Unknown);
  for (const auto& c : cases) EXPECT_EQ(LookUpHostKey(c.text, "127.0.0.1", 2222, key), c.expected) << c.text;
}

// With the server's key in known_hosts the key logs in; folders, sends under a temporary
// name over an older file, listings and deletes work, and every file arrives as it is
// (SFTP knows no text transfers).
TEST_F(SftpTest, AKnownServerTakesTheSiteByteForByte) {
  KnowTheServer();
  std::string before = KnownHosts();
  FtpConnection ftp;
  ASSERT_TRUE(Open(ftp)) << ftp.FailureText();
  EXPECT_TRUE(ftp.IsSftp());
  EXPECT_EQ(ftp.ServerHostKey().Fingerprint(), server->Fingerprint());
  EXPECT_FALSE(ftp.HostKeyAdded());
  EXPECT_EQ(KnownHosts(), before);
  EXPECT_EQ(fs::path(ftp.CurrentDir()), fs::canonical(server->root()));

  ASSERT_TRUE(ftp.MakeDir("a b"));
  ASSERT_TRUE(ftp.ChangeDir("a b"));
  std::string page = home.Write("page.htm", "<p>a</p>\r\n<p>b</p>\r\n");
  std::string big = home.Write("big.bin", Bytes(3 * 1024 * 1024 + 17, 7));
  EXPECT_TRUE(ftp.SendFile("page.htm", page, FtpTransferType::Ascii));
  EXPECT_EQ(server->Read("a b/page.htm"), "<p>a</p>\r\n<p>b</p>\r\n");
  EXPECT_TRUE(ftp.SendFile("it's \"big\".bin", big, FtpTransferType::Binary, ".big.bin.tamberly-upload"));
  home.Write("big.bin", "smaller now");
  EXPECT_TRUE(ftp.SendFile("it's \"big\".bin", big, FtpTransferType::Binary, ".big.bin.tamberly-upload"))
      << "the new file replaces the old one: " << ftp.FailureText();
  EXPECT_EQ(server->Read("a b/it's \"big\".bin"), "smaller now");
  EXPECT_EQ(server->Files(), (std::vector<std::string>{"a b/it's \"big\".bin", "a b/page.htm"}));

  std::string listing;
  bool machineReadable = true;
  ASSERT_TRUE(ftp.List(".", listing, machineReadable));
  EXPECT_FALSE(machineReadable);
  EXPECT_NE(listing.find("page.htm"), std::string::npos) << listing;
  EXPECT_FALSE(ftp.ChangeDir("missing"));
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::Refused);
  EXPECT_FALSE(ftp.SendFile("nofolder/a.htm", page, FtpTransferType::Ascii)) << "no folders are made on the way";
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::Refused) << ftp.FailureText();

  EXPECT_TRUE(ftp.Delete("page.htm"));
  EXPECT_EQ(ftp.ApplyEach(FtpConnection::Each::Delete, {"it's \"big\".bin", "gone.htm"}),
            (std::vector<bool>{true, false}));
  ASSERT_TRUE(ftp.ChangeDir(".."));
  EXPECT_EQ(ftp.ApplyEach(FtpConnection::Each::RemoveDir, {"a b"}), std::vector<bool>{true});
  EXPECT_TRUE(server->Files().empty());
  EXPECT_FALSE(fs::exists(server->root() + "/a b"));
}

// An unknown key refuses the login and shows its fingerprint as ssh does; accepting that
// very key logs in and adds it to known_hosts (made with the folder when missing), after
// which it is simply known.
TEST_F(SftpTest, AnUnknownKeyGoesOnlyWhenAccepted) {
  FtpConnection ftp;
  EXPECT_FALSE(Open(ftp));
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::HostKeyUnknown) << ftp.FailureText();
  EXPECT_EQ(ftp.ServerHostKey().Fingerprint(), server->Fingerprint());
  EXPECT_EQ(ftp.ServerHostKey().Kind(), "ED25519");
  EXPECT_FALSE(fs::exists(home.File(".ssh/known_hosts")));

  FtpOptions options;
  options.acceptedHostKey = "some other key";
  ftp.SetOptions(options);
  EXPECT_FALSE(Open(ftp)) << "only the key the user saw is trusted";
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::HostKeyUnknown);

  options.acceptedHostKey = ftp.ServerHostKey().blob;
  ftp.SetOptions(options);
  ASSERT_TRUE(Open(ftp)) << ftp.FailureText();
  EXPECT_TRUE(ftp.HostKeyAdded());
  EXPECT_EQ(KnownHosts(), server->KnownHostsLine());
  struct stat st {};
  ASSERT_EQ(::stat(home.File(".ssh/known_hosts").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ftp.Close();

  FtpConnection again;
  ASSERT_TRUE(Open(again)) << again.FailureText();
  EXPECT_FALSE(again.HostKeyAdded());
  EXPECT_EQ(KnownHosts(), server->KnownHostsLine()) << "nothing added twice";
}

// A key other than the one known_hosts has is refused, even one the caller would accept
// and behind a line curl's reader cannot make out, and known_hosts stays as it was.
TEST_F(SftpTest, AChangedKeyIsRefusedAlways) {
  std::string known = "example.org ssh-ed25519 AAAA\n[127.0.0.1]:" + std::to_string(server->port()) + " " + kOtherKey + "\n";
  home.Write(".ssh/known_hosts", known);
  FtpConnection ftp;
  EXPECT_FALSE(Open(ftp));
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::HostKeyChanged) << ftp.FailureText();
  FtpOptions options;
  options.acceptedHostKey = ftp.ServerHostKey().blob;
  ftp.SetOptions(options);
  EXPECT_FALSE(Open(ftp));
  EXPECT_EQ(ftp.LastFailure(), FtpFailure::HostKeyChanged);
  EXPECT_EQ(KnownHosts(), known);
}

// In the window the user is asked, with the fingerprint; No sends nothing, Yes sends and
// remembers the key, and a changed key is told and refused without a question.
TEST_F(SftpTest, TheWindowAsksAboutANewKey) {
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
  session.profile.SetBaseDir(home.path() + "/web");
  session.profile.host = server->address();
  session.profile.user = server->user();
  session.profile.connections = 4;
  for (int i = 0; i < 12; ++i)
    session.QueueFile(home.Write("web/d" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".bin",
                                 Bytes(static_cast<size_t>(i * 40000), static_cast<unsigned>(i))));
  NoView view;
  FtpConnection ftp;
  auto run = [&] { return UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, home.File("files.dat")); };

  prompter.Then(Answer::No);
  EXPECT_EQ(run(), UploadOutcome::ConnectFailed);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_TRUE(IsNewHostKeyQuestion(prompter.asked[0]));
  EXPECT_NE(prompter.asked[0].text.find(server->Fingerprint()), std::string::npos) << prompter.asked[0].text;
  EXPECT_EQ(prompter.asked[0].defaultButton, 1) << "No is the default";
  EXPECT_TRUE(server->Files().empty());
  EXPECT_FALSE(fs::exists(home.File(".ssh/known_hosts")));

  prompter.Clear();
  prompter.Then(Answer::Yes);
  ASSERT_EQ(run(), UploadOutcome::Sent) << prompter.Texts().back();
  EXPECT_EQ(prompter.Texts().back(), "Upload was completed successfully!");
  EXPECT_EQ(KnownHosts(), server->KnownHostsLine());
  for (int i = 0; i < 12; ++i) {
    std::string name = "d" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".bin";
    EXPECT_TRUE(server->Read(name) == Bytes(static_cast<size_t>(i * 40000), static_cast<unsigned>(i))) << name;
  }
  EXPECT_EQ(server->Files().size(), 12u) << "no temporary file stays";

  home.Write(".ssh/known_hosts", "[127.0.0.1]:" + std::to_string(server->port()) + " " + kOtherKey + "\n");
  prompter.Clear();
  EXPECT_EQ(run(), UploadOutcome::ConnectFailed);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].buttons, Buttons::Ok);
  EXPECT_NE(prompter.asked[0].text.find("has changed"), std::string::npos) << prompter.asked[0].text;
  EXPECT_NE(prompter.asked[0].text.find(server->Fingerprint()), std::string::npos) << prompter.asked[0].text;
}

// A login the server refuses (no key it takes, no agent, no password) says what an SFTP
// login could have used.
TEST_F(SftpTest, ARefusedLoginSaysWhatItTakes) {
  KnowTheServer();
  fs::remove(home.File(".ssh/id_ed25519"));
  std::string agent = std::getenv("SSH_AUTH_SOCK") ? std::getenv("SSH_AUTH_SOCK") : "";
  ::unsetenv("SSH_AUTH_SOCK");
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
  session.profile.SetBaseDir(home.path() + "/web");
  session.profile.host = server->address();
  session.profile.user = server->user();
  session.QueueFile(home.Write("web/index.htm", "<p>\r\n"));
  NoView view;
  FtpConnection ftp;
  EXPECT_EQ(UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, home.File("files.dat")),
            UploadOutcome::ConnectFailed);
  if (!agent.empty()) ::setenv("SSH_AUTH_SOCK", agent.c_str(), 1);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_NE(prompter.asked[0].text.find("The server refused the login of " + server->user()), std::string::npos)
      << prompter.asked[0].text;
  EXPECT_NE(prompter.asked[0].text.find(home.File(".ssh/id_ed25519")), std::string::npos) << prompter.asked[0].text;
  EXPECT_TRUE(server->Files().empty());
}

// Without a window a new key is taken only with --accept-new-host-key; a sync then sends
// the site, the next one nothing, and a changed key ends the run as no connection.
TEST_F(SftpTest, SyncWithoutAWindow) {
  std::string base = home.path() + "/site";
  home.Write("site/index.htm", "<p>home</p>\r\n");
  home.Write("site/img/logo.gif", Bytes(5000, 3));
  StoreBaseFolder(1, base, server->address(), server->user(), "");
  auto sync = [&](QStringList more) { return Publish(QStringList{"--sync", QString::fromStdString(base)} + more); };

  Finished refused = sync({});
  EXPECT_EQ(refused.exitCode, 3) << refused.out << refused.err;
  EXPECT_NE(refused.err.find(server->Fingerprint()), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("Answered: No"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--accept-new-host-key"), std::string::npos) << refused.err;
  EXPECT_TRUE(server->Files().empty());

  Finished first = sync({"--accept-new-host-key"});
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_NE(first.err.find("Answered: Yes (--accept-new-host-key)"), std::string::npos) << first.err;
  EXPECT_EQ(KnownHosts(), server->KnownHostsLine());
  EXPECT_EQ(server->Read("index.htm"), "<p>home</p>\r\n");
  EXPECT_TRUE(server->Read("img/logo.gif") == Bytes(5000, 3));

  Finished second = sync({});
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("0 files to send, 2 files unchanged."), std::string::npos) << second.out;

  std::string path = home.Write("site/index.htm", "<p>new home</p>\r\n");
  fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(5));
  fs::remove(base + "/img/logo.gif");
  Finished third = sync({"--delete"});
  EXPECT_EQ(third.exitCode, 0) << third.out << third.err;
  EXPECT_NE(third.out.find("Sync complete: 1 file sent, 1 file deleted."), std::string::npos) << third.out;
  EXPECT_EQ(server->Files(), std::vector<std::string>{"index.htm"});
  EXPECT_EQ(server->Read("index.htm"), "<p>new home</p>\r\n");

  home.Write(".ssh/known_hosts", "[127.0.0.1]:" + std::to_string(server->port()) + " " + kOtherKey + "\n");
  fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(10));
  Finished changed = sync({"--accept-new-host-key"});
  EXPECT_EQ(changed.exitCode, 3) << changed.out << changed.err;
  EXPECT_NE(changed.err.find("has changed"), std::string::npos) << changed.err;
  EXPECT_NE(changed.err.find("ssh-keygen -f \"" + home.File(".ssh/known_hosts") + "\" -R"), std::string::npos) << changed.err;
}

// SFTP carries any name: a sync plans to send the names FTP cannot carry, where a sync
// over FTP skips them with the reason.
TEST_F(SftpTest, ASyncPlansNamesFtpCannotCarry) {
  std::string base = home.path() + "/site";
  home.Write("site/index.htm", "<p>home</p>\r\n");
  home.Write("site/two\nlines.htm", "x");
  home.Write("site/back\\slash.htm", "x");
  StoreBaseFolder(1, base, server->address(), server->user(), "");
  Finished dry = Publish({"--sync", QString::fromStdString(base), "--dry-run", "--accept-new-host-key"});
  EXPECT_EQ(dry.exitCode, 0) << dry.out << dry.err;
  for (const char* line : {"send back\\slash.htm\n", "send index.htm\n", "send two\\nlines.htm\n"})
    EXPECT_NE(dry.out.find(line), std::string::npos) << line << dry.out;
  EXPECT_EQ(dry.out.find("skip "), std::string::npos) << dry.out;
}

// A line break and a backslash are legal in names over SFTP: such files go like any
// other, under a temporary name first, in folders of such names too.
TEST_F(SftpTest, NamesFtpCannotCarryAreSent) {
  KnowTheServer();
  SftpSite site(*server, home);
  const std::vector<std::string> names = {"line\nbreak.htm", "back\\slash.htm", "odd\\folder/in\nside.gif", "plain.htm"};
  for (const auto& name : names) site.session.QueueFile(home.Write("web/" + name, "<p>" + name + "</p>"));
  EXPECT_EQ(site.Run(), UploadOutcome::Sent) << site.FirstMessage();
  for (const auto& name : names) EXPECT_EQ(server->Read(name), "<p>" + name + "</p>") << name;
  EXPECT_EQ(server->Files().size(), names.size()) << "no temporary file stays";
}

// The session drops while a large file goes (held to 2 MB/s): the run logs in again and
// appends the rest to the temporary file, and the whole file lands under its name.
TEST_F(SftpTest, ABrokenOffSendIsAppendedTo) {
  KnowTheServer();
  SftpSite site(*server, home);
  site.session.profile.connections = 1;
  site.session.profile.sendRate = 2 * 1024 * 1024;
  const std::string bytes = Bytes(6 * 1024 * 1024, 11);
  site.session.QueueFile(home.Write("web/big.bin", bytes));
  const std::string temporary = server->root() + "/.big.bin.tamberly-upload";
  int dropped = 0;
  QTimer drop;
  QObject::connect(&drop, &QTimer::timeout, [&] {
    std::error_code ec;
    if (dropped == 0 && fs::exists(temporary, ec) && fs::file_size(temporary, ec) >= 1024 * 1024)
      dropped = server->DropSessions();
  });
  drop.start(10);
  EXPECT_EQ(site.Run(), UploadOutcome::Sent) << site.FirstMessage();
  EXPECT_GT(dropped, 0);
  EXPECT_TRUE(server->Read("big.bin") == bytes) << server->Read("big.bin").size() << " bytes";
  bool resumed = false;
  for (const auto& s : site.view.status) resumed = resumed || s.compare(0, 26, "The send went on from byte") == 0;
  EXPECT_TRUE(resumed) << "appended, not sent from the start again";
  EXPECT_EQ(server->Files(), std::vector<std::string>{"big.bin"});
}
