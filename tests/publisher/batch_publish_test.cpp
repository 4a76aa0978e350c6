// SPDX-License-Identifier: GPL-3.0-or-later
// "publish /u" run as the program itself, without a display, against a real server.
#include "shared/upload_record.h"
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/publish_process.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_home.h"

#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include <gtest/gtest.h>

namespace {

// Gives each test its own FTP server, temporary home and two-file site with a profile that lists
// both files. Registering a connection is left to the test, because some tests are about runs that
// have none or that take it from pub.ini. The publisher runs as a separate process, so results are
// read from its output, its exit code, the files in the home and the server's folder.
class BatchPublishTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so no test goes on without a server.
  // The base is set before the profile is written, since the profile holds absolute paths built
  // from it.
  void SetUp() override {
    ASSERT_TRUE(server.running()) << server.error();
    base = home.path() + "/site";
    // Both files end in CR LF on purpose: the page arrives on the server with a bare LF, while the
    // image must arrive byte for byte.
    home.Write("site/index.htm", "<p>\r\n");
    home.Write("site/img/logo.gif", "GIF\r\n");
    profile = home.Write("site.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base + "\r\ntotal=2\r\n[files]\r\n1=" +
                                         base + "/index.htm\r\n2=" + base + "/img/logo.gif\r\n");
  }
  // Entry 1 is a decoy for another folder with a host that is not the test server. A run that took
  // the first entry instead of the one matching the profile's base would not reach the server.
  void RegisterBaseFolder(const std::string& password, const std::string& htmlDir) {
    StoreBaseFolder(1, home.path() + "/other", "elsewhere", "u", "p");
    StoreBaseFolder(2, base, server.address(), server.user(), password, htmlDir);
  }
  FtpTestServer server;
  TempHome home;
  std::string base, profile;
};

}  // namespace

TEST_F(BatchPublishTest, SendsTheProfileWithTheBaseFoldersConnection) {
  RegisterBaseFolder(server.password(), "");
  // With the protocol trace on, which shows every command but the password.
  Finished r = Publish({"/u", QString::fromStdString(profile)}, true);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The trace shows that a password was sent, but with stars in its place. The search for the real
  // password further down covers these trace lines too.
  EXPECT_NE(r.err.find("> PASS ****"), std::string::npos);
  // Each file travels under a hidden name and is renamed once the server has it whole.
  EXPECT_NE(r.err.find("> STOR /img/.logo.gif.tamberly-upload"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("> RNTO /img/logo.gif"), std::string::npos);
  // The local page holds "<p>" with CR LF, so this shows the line ending was converted on the way.
  // The image on the next line keeps its CR LF.
  EXPECT_EQ(server.Read("index.htm"), "<p>\n");
  EXPECT_EQ(server.Read("img/logo.gif"), "GIF\r\n");
  EXPECT_NE(r.out.find("Sending file 2 of 2.."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Remote: img/logo.gif"), std::string::npos);
  EXPECT_NE(r.out.find("Upload complete.."), std::string::npos);
  EXPECT_NE(r.err.find("Upload was completed successfully!"), std::string::npos) << r.err;
  EXPECT_EQ((r.out + r.err).find(server.password()), std::string::npos) << "the password is never printed";
  // The record in files.dat is keyed by the full local path, followed by an equals sign.
  EXPECT_NE(home.Read("files.dat").find(base + "/img/logo.gif="), std::string::npos);
  // Every line of the log says when (UTC), and each file's header comes before its names.
  const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ )");
  for (const std::string& line : SplitLines(r.rawOut)) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
  for (const std::string& line : SplitLines(r.rawErr)) {
    // Protocol lines start with "> ", "< " or "* " and need no stamp. Lines of at most one
    // character, such as the blank ones inside a longer message, are let through as well.
    bool trace = line.compare(0, 2, "> ") == 0 || line.compare(0, 2, "< ") == 0 || line.compare(0, 2, "* ") == 0;
    if (line.size() > 1 && !trace) {
      EXPECT_TRUE(std::regex_search(line, stamp)) << line;
    }
  }
  EXPECT_LT(r.out.find("Sending file 2 of 2.."), r.out.find("Remote: img/logo.gif")) << r.out;
}

TEST_F(BatchPublishTest, AMissingRemoteFolderIsMadeOnlyWhenAskedFor) {
  RegisterBaseFolder(server.password(), "public_html");
  // Without --create-dirs the run must stop and leave the server as it was. The check that
  // public_html is still absent also makes sure the second run really has a folder to create.
  Finished no = Publish({"/u", QString::fromStdString(profile)});
  EXPECT_EQ(no.exitCode, 1);
  EXPECT_NE(no.err.find("The directory public_html was not found.."), std::string::npos) << no.err;
  EXPECT_FALSE(server.Exists("public_html"));
  Finished yes = Publish({"/u", QString::fromStdString(profile), "--create-dirs"});
  EXPECT_EQ(yes.exitCode, 0) << yes.out << yes.err;
  EXPECT_EQ(server.Read("public_html/img/logo.gif"), "GIF\r\n");
}

TEST_F(BatchPublishTest, FallsBackToTheHandOffFileAndFailsOnAWrongPassword) {
  // No base folder is registered in this test, so pub.ini is the only source of a connection. Its
  // password is stored in scrambled form, hence the call here even for a wrong one.
  std::string handOff = home.Write("pub.ini", "[*]\r\nHost=" + server.address() + "\r\nUser=" + server.user() +
                                                  "\r\nPass=" + ScramblePassword("wrong") + "\r\nAltDir=\r\n");
  Finished r = Publish({"/U", QString::fromStdString(profile)});
  EXPECT_EQ(r.exitCode, 3) << "the login was refused";
  // 530 is the FTP reply for a login that was not accepted. It must reach the user, along with
  // exit code 3 instead of the 1 used for files that were not sent.
  EXPECT_NE(r.err.find("530"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(handOff)) << "the password does not stay on disk";
  EXPECT_FALSE(server.Exists("index.htm"));

  // The hand-off file has to be written again, because the first run removed it even though its
  // login failed.
  home.Write("pub.ini", server.HandOff());
  EXPECT_EQ(Publish({"/u", QString::fromStdString(profile)}).exitCode, 0);
  EXPECT_TRUE(server.Exists("index.htm"));
}

// Run by a normal user from cron: a page nobody may read and a file the server refuses
// are each passed over and named with their reason, every other file goes, the exit code
// says not everything went.
TEST_F(BatchPublishTest, AFileThatCannotBeSentIsPassedOverAndTheOthersGo) {
  // Root can read a file with mode 0, so the unreadable page only works as a test when the
  // publisher runs as another user, and switching to one needs root.
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "only root can run the publisher as another user here";
  RegisterBaseFolder(server.password(), "");
  std::string secret = home.Write("site/secret.htm", "<p>mine</p>\r\n");
  ::chmod(secret.c_str(), 0);
  home.Write("site/blocked/page.htm", "b");
  home.Write("site/z/last.htm", "l");
  // A plain file named "blocked" takes the place of the folder that blocked/page.htm needs, so the
  // server has to refuse that upload while the local file is perfectly readable.
  std::ofstream(server.root() + "/blocked") << "a file where a folder should be";
  std::string ppl = home.Write("more.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base + "\r\ntotal=5\r\n[files]\r\n1=" +
                                               base + "/index.htm\r\n2=" + secret + "\r\n3=" + base +
                                               "/blocked/page.htm\r\n4=" + base + "/img/logo.gif\r\n5=" + base +
                                               "/z/last.htm\r\n");
  // Everything of the run is the user's, the server's folder the server's (root).
  std::filesystem::permissions(home.path(), std::filesystem::perms::all);
  // The iterator yields what lies inside the home but not the home itself, which is why a separate
  // chown follows the loop. lchown changes a link itself, not what it points to.
  for (const auto& e : std::filesystem::recursive_directory_iterator(home.path()))
    ::lchown(e.path().c_str(), kNobody, kNobody);
  ::chown(home.path().c_str(), kNobody, kNobody);
  // One connection keeps the files in a single sequence, so the two failures at places 2 and 3
  // come before the image and z/last.htm, which must still be sent.
  Finished r = PublishAsUser(kNobody, {"/u", QString::fromStdString(ppl), "--parallel", "1"});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("The local file " + secret + " could not be read (Permission denied), so it was not sent.\n\n"
                       "The upload goes on with the other files."),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("Two attempts were made to upload " + base + "/blocked/page.htm. Both were rejected...\n\n"),
            std::string::npos)
      << r.err;
  // The closing summary counts the files left out, 2 of 5, and names them in the order of the
  // profile.
  EXPECT_NE(r.err.find("The upload is complete, except for 2 files that were not sent:\n" + secret + "\n" + base +
                       "/blocked/page.htm"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("Upload was completed successfully!"), std::string::npos) << r.err;
  EXPECT_EQ(server.Read("index.htm"), "<p>\n");
  EXPECT_EQ(server.Read("img/logo.gif"), "GIF\r\n");
  EXPECT_EQ(server.Read("z/last.htm"), "l") << "the files after the failed ones went";
  EXPECT_FALSE(server.Exists("secret.htm"));
  auto record = ReadUploadRecord(home.File("files.dat"));
  // A file that was not sent must have no entry in the record, while one sent after the failures
  // must have one.
  EXPECT_EQ(record.count(secret), 0u);
  EXPECT_EQ(record.count(base + "/z/last.htm"), 1u);
}

TEST_F(BatchPublishTest, BadProfilesAndOutsidePaths) {
  // A profile that does not exist and one without a version or base both end with exit code 2,
  // before any upload.
  EXPECT_EQ(Publish({"/u", QString::fromStdString(home.File("none.ppl"))}).exitCode, 2);
  std::string bad = home.Write("bad.ppl", "[settings]\r\ntotal=0\r\n");
  Finished r = Publish({"/u", QString::fromStdString(bad)});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("This does not seem to be a valid profile."), std::string::npos);

  RegisterBaseFolder(server.password(), "");
  // The second path begins with the base as text, but its ".." leads out of the site. It names the
  // fixture's own profile, a file that does exist, so it is left out for where it lies and not
  // because it is missing.
  std::string evil = home.Write("evil.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base +
                                                "\r\ntotal=2\r\n[files]\r\n1=" + base + "/index.htm\r\n2=" + base +
                                                "/../site.ppl\r\n");
  Finished e = Publish({"/u", QString::fromStdString(evil)});
  EXPECT_EQ(e.exitCode, 1) << "a file left out is a file not sent";
  EXPECT_NE(e.err.find(base + "/../site.ppl"), std::string::npos) << e.err;
  EXPECT_TRUE(server.Exists("index.htm"));
  EXPECT_FALSE(server.Exists("site.ppl"));
}

// The count of a profile is read whatever it holds; a run reports success only when
// every listed file went.
TEST_F(BatchPublishTest, TheExitCodeCountsEveryListedFile) {
  RegisterBaseFolder(server.password(), "");
  std::string files = "1=" + base + "/index.htm\r\n2=" + base + "/img/logo.gif\r\n";
  // A case holds the text after "total=", the entries, the expected exit code, and a message to
  // look for, or null when none is expected.
  struct Case {
    const char* total;
    std::string files;
    int exitCode;
    const char* message;
  } cases[] = {
      {"2", files, 0, nullptr},
      {"abc", files, 0, nullptr},  // unreadable: the entries are counted
      {"", files, 0, nullptr},
      {"40000", files, 1, "The profile counts 40000 files but names only 2 of them."},
      {"3", files, 1, "The profile counts 3 files but names only 2 of them."},
      {"2", "1=" + base + "/index.htm\r\n2=\r\n", 1, "Not every file of the profile could be queued."},
      {"3", files + "3=" + base + "/index.htm\r\n", 0, nullptr},  // listed twice, sent once
  };
  for (const auto& c : cases) {
    // What the previous case uploaded is removed first, otherwise the check for index.htm below
    // could pass on an old copy.
    std::filesystem::remove_all(server.root() + "/img");
    std::filesystem::remove(server.root() + "/index.htm");
    std::string ppl = home.Write("count.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base + "\r\ntotal=" + c.total +
                                                  "\r\n[files]\r\n" + c.files);
    Finished r = Publish({"/u", QString::fromStdString(ppl)});
    EXPECT_EQ(r.exitCode, c.exitCode) << "total=" << c.total << "\n" << r.out << r.err;
    // The page must arrive in every case, even where the exit code is 1: a wrong count is reported
    // but does not hold back the files that are named.
    EXPECT_TRUE(server.Exists("index.htm")) << "total=" << c.total;
    if (c.message) {
      EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
    }
  }
}

TEST_F(BatchPublishTest, TheHandOffFileGoesWhereverTheConnectionCameFrom) {
  RegisterBaseFolder(server.password(), "");
  // This file points to a host other than the test server, and the run still succeeds, so the
  // registered connection was the one used. The unused file must be removed all the same.
  std::string handOff = home.Write("pub.ini", "[*]\r\nHost=elsewhere\r\nUser=u\r\nPass=" + ScramblePassword("pw") +
                                                  "\r\nAltDir=\r\n");
  Finished r = Publish({"/u", QString::fromStdString(profile)});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_FALSE(std::filesystem::exists(handOff)) << "it holds a password";
}

TEST_F(BatchPublishTest, ANamedPipeEndsTheRunAtOnce) {
  RegisterBaseFolder(server.password(), "");
  std::string pipe = base + "/feed.htm";
  // Opening a named pipe for reading normally waits until something opens it for writing. Nothing
  // does here, so a publisher that simply opened it would hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string ppl = home.Write("pipe.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base + "\r\ntotal=2\r\n[files]\r\n1=" +
                                               base + "/index.htm\r\n2=" + pipe + "\r\n");
  Finished r = Publish({"/u", QString::fromStdString(ppl)});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  // The pipe is named with its own message, and the ordinary page listed before it has still been
  // sent.
  EXPECT_NE(r.err.find(pipe + " is a named pipe, not a file that can be sent."), std::string::npos) << r.err;
  EXPECT_TRUE(server.Exists("index.htm"));
}

// A publisher killed mid-run keeps the record of every file it had sent.
TEST(BatchPublishKilled, TheRecordOfSentFilesSurvives) {
  FtpTestServer::Options slow;
  slow.throttle = 64 * 1024;  // the second file takes a minute
  FtpTestServer server(slow);
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/site";
  std::string first = home.Write("site/a.htm", "a");
  // 4 MiB at 64 KiB a second take 64 seconds, which leaves ample time to kill the process in the
  // middle of this file.
  std::string big = home.Write("site/big.bin", std::string(4 * 1024 * 1024, 'b'));
  std::string ppl = home.Write("site.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base + "\r\ntotal=2\r\n[files]\r\n1=" +
                                               first + "\r\n2=" + big + "\r\n");
  home.Write("pub.ini", server.HandOff());
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  p.setProcessEnvironment(env);
  p.start(TAMBERLY_PUBLISH_EXE, {"/u", QString::fromStdString(ppl)});
  ASSERT_TRUE(p.waitForStarted());
  // Until the big file is under way, which is after the first was recorded.
  std::string out;
  // Output arrives in pieces, so it is gathered until the text is complete. The 20 seconds apply
  // to each wait, not to the whole loop. It also ends when no more output comes, and the assertion
  // after it then shows what was received.
  while (out.find("Remote: big.bin") == std::string::npos && p.waitForReadyRead(20000))
    out += p.readAllStandardOutput().toStdString();
  ASSERT_NE(out.find("Remote: big.bin"), std::string::npos) << out;
  // On Unix this sends SIGKILL, which a process cannot catch. Whatever is found in files.dat
  // afterwards was therefore written before the kill, not during an orderly exit.
  p.kill();
  p.waitForFinished();
  auto times = ReadUploadRecord(home.File("files.dat"));
  EXPECT_EQ(times.count(first), 1u) << "the first file's record";
  EXPECT_EQ(times.count(big), 0u);
  EXPECT_FALSE(server.Exists("big.bin")) << "no part of it under its name";
}

// A sync killed while one connection sends a large file and the other's renames go on
// beside it: nothing partial is left under a real name, and the next sync removes what
// the killed one left under temporary names and sends the rest.
TEST(SyncKilled, TheNextSyncCleansUpAfterIt) {
  FtpTestServer::Options distant;
  distant.delay = 20;
  distant.throttle = 400 * 1024;  // the large file takes seconds
  FtpTestServer server(distant);
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/site";
  std::map<std::string, std::string> files;
  // 1536 KiB at 400 KiB a second take almost 4 seconds, during which the 40 small pages can go
  // over the other connection.
  files["a-large.bin"] = std::string(1536 * 1024, 'L');  // first in the walk's order
  for (int i = 0; i < 40; ++i) files["page" + std::to_string(100 + i) + ".htm"] = "<p>" + std::to_string(i) + "</p>\n";
  for (const auto& [name, bytes] : files) home.Write("site/" + name, bytes);
  StoreBaseFolder(1, base, server.address(), server.user(), server.password());
  // Counts the logged commands that contain the name with a space on both sides, so a longer word
  // that merely includes it is not counted.
  auto count = [&](const std::string& command) {
    int n = 0;
    for (const auto& line : server.Commands()) n += line.find(" " + command + " ") != std::string::npos ? 1 : 0;
    return n;
  };
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  p.setProcessEnvironment(env);
  p.start(TAMBERLY_PUBLISH_EXE, {"--sync", QString::fromStdString(base), "--parallel", "2"});
  ASSERT_TRUE(p.waitForStarted());
  // Waits for 12 renames, which shows that small files are being completed beside the large one.
  // Waiting up to 10 ms for the process to finish serves as the pause, so 3000 rounds give about
  // 30 seconds, and the loop stops early if the process ends.
  for (int waited = 0; count("RNTO") < 12 && waited < 3000 && p.state() == QProcess::Running; ++waited) p.waitForFinished(10);
  ASSERT_EQ(p.state(), QProcess::Running) << "the large file is still under way";
  p.kill();
  p.waitForFinished();
  // Names that are not part of the site, such as the temporary ones, are skipped here. A real name
  // may be absent, but if present it must hold the complete contents.
  for (const auto& f : server.Files())
    if (files.count(f)) {
      EXPECT_EQ(server.Read(f), files[f]) << f << ": whole or not there";
    }
  // Without this leftover the next sync would have nothing to clean up, and the test would prove
  // little.
  EXPECT_TRUE(server.Exists(".a-large.bin.tamberly-upload")) << "its beginning was left";

  Finished next = Publish({"--sync", QString::fromStdString(base)});
  EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
  EXPECT_NE(next.out.find("that an earlier run left on the server.."), std::string::npos) << next.out;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  // The map yields its names in sorted order, and the comparison expects the server's list in that
  // same order. Since the whole list must match, a missing file and an extra one both fail.
  EXPECT_EQ(server.Files(), names) << "every file, nothing under a temporary name";
  for (const auto& [name, bytes] : files) EXPECT_EQ(server.Read(name), bytes) << name;
}

// Help, the version and a bad command line need no display and no server; the exit code
// tells a script what happened.
TEST(PublishCommandLine, AnswersWithoutADisplay) {
  // No server is started and no connection is stored, so each answer has to come from the command
  // line alone.
  TempHome home;
  struct Case {
    QStringList args;
    int exitCode;
    const char* out;  // a piece of standard output, or of standard error when it fails
  } cases[] = {
      {{"--help"}, 0, "publish /u PROFILE | --upload PROFILE"},
      {{"-h"}, 0, "Exit codes: 0 everything was sent, 1 some file could not be sent, 2 a bad command line"},
      {{"/u", "x.ppl", "--version"}, 0, "publish 1.45\n"},
      {{"--bogus"}, 2, "Unknown option 'bogus'"},
      {{"/u"}, 2, "/u needs the publish profile"},
      {{"--upload", "a.ppl", "--sync", "/web"}, 2, "only one of"},
      {{"--parallel", "0", "/u", "a.ppl"}, 2, "--parallel takes a number of connections from 1 to 16"},
      {{"--dry-run", "/u", "a.ppl"}, 2, "--dry-run and --delete go with --sync"},
      {{}, 2, "Profile File(*.ppl) in the file manager, or when opened by Tamberly."},
      {{"/b", "/web"}, 2, "/b needs a display"},
  };
  for (const auto& c : cases) {
    Finished r = Publish(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.out << r.err;
    // Answers to a request belong on standard output and complaints on standard error, so the
    // stream searched depends on the expected exit code.
    EXPECT_NE((c.exitCode == 0 ? r.out : r.err).find(c.out), std::string::npos)
        << c.args.join(' ').toStdString() << "\n" << r.out << r.err;
  }
}

// The switches in any order, Qt's own options passed over; every question that is
// answered without a window is printed with its answer.
TEST_F(BatchPublishTest, OptionsInAnyOrderAndTheAnswersArePrinted) {
  RegisterBaseFolder(server.password(), "public_html");
  // The value "offscreen" must be passed over together with "-platform", or it would be taken for
  // a profile or a stray word. The folder public_html is not on the server yet, so the run has a
  // question to ask.
  Finished no = Publish({"-platform", "offscreen", "--upload", QString::fromStdString(profile)});
  EXPECT_EQ(no.exitCode, 1) << no.out << no.err;
  EXPECT_NE(no.err.find("Would you like to create it?\n\nIf you choose 'No' publishing will not preceed.\n"
                        "  Answered: No (the answer that changes nothing, without a window; --create-dirs answers Yes)"),
            std::string::npos)
      << no.err;
  // The same question comes up again because the first run created nothing. This time the printed
  // answer names the option that gave it.
  Finished yes = Publish({"--create-dirs", "--parallel", "2", "/U", QString::fromStdString(profile)});
  EXPECT_EQ(yes.exitCode, 0) << yes.out << yes.err;
  EXPECT_NE(yes.err.find("  Answered: Yes (--create-dirs)"), std::string::npos) << yes.err;
  EXPECT_EQ(server.Read("public_html/img/logo.gif"), "GIF\r\n");
}

TEST_F(BatchPublishTest, NoServerIsABadRequestAndAnUnreachableOneNoConnection) {
  // Neither a registered folder nor a pub.ini exists at this point, so there is no server to try,
  // and the run counts as a bad request with exit code 2.
  Finished none = Publish({"/u", QString::fromStdString(profile)});
  EXPECT_EQ(none.exitCode, 2) << none.err;
  EXPECT_NE(none.err.find("no publish information was handed over"), std::string::npos) << none.err;
  EXPECT_FALSE(server.Exists("index.htm"));
  // Now there is a well-formed hand-off, but to port 1 of the local machine, where no server is
  // expected to listen. The attempt itself fails, which is exit code 3.
  home.Write("pub.ini", "[*]\r\nHost=127.0.0.1:1\r\nUser=u\r\nPass=" + ScramblePassword("p") + "\r\nAltDir=\r\n");
  Finished refused = Publish({"/u", QString::fromStdString(profile)});
  EXPECT_EQ(refused.exitCode, 3) << refused.err;
  EXPECT_NE(refused.err.find("Failed to connect to 127.0.0.1 port 1"), std::string::npos) << refused.err;
}

// A run from a script pays for no GUI: no GUI library is even loaded.
TEST(PublishCommandLine, RunsWithoutAWindowLoadNoGuiLibrary) {
  TempHome home;
  // A valid profile with no entries takes the run down the upload path without needing a server.
  // Exit codes are not checked in this test, only the libraries loaded.
  std::string profile = home.Write("empty.ppl", "[settings]\r\nversion=1.0\r\nbase=" + home.path() + "\r\ntotal=0\r\n");
  for (QStringList args : {QStringList{"--version"}, QStringList{"--help"}, QStringList{"/u", QString::fromStdString(profile)},
                           QStringList{"--sync", QString::fromStdString(home.path()), "--dry-run"}}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With this setting glibc's dynamic loader writes its library searches to standard error,
    // including those for libraries opened later while the program runs.
    env.insert("LD_DEBUG", "libs");
    p.setProcessEnvironment(env);
    p.start(TAMBERLY_PUBLISH_EXE, args);
    ASSERT_TRUE(p.waitForFinished(60000));
    std::string loaded = p.readAllStandardError().toStdString();
    // Finding the core library proves that the loader's report was really produced. With an empty
    // report the checks for absent GUI libraries would pass without meaning anything.
    EXPECT_NE(loaded.find("libQt6Core"), std::string::npos) << args.join(' ').toStdString();
    for (const char* gui : {"libQt6Gui", "libQt6Widgets", "libxcb", "libGL"})
      EXPECT_EQ(loaded.find(gui), std::string::npos) << gui << " for " << args.join(' ').toStdString();
  }
}
