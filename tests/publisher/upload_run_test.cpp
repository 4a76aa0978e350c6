// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/upload_run.h"

#include "platform/ftp_client.h"
#include "publisher/connection_pool.h"
#include "publisher/publisher_session.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/upload_site.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// These two texts are compared with whole status lines through Count, so they have to equal what
// UploadRun shows letter for letter.
constexpr const char* kPassiveNote = "Active mode failed.. Sending in passive mode for the rest of this run";
constexpr const char* kDirectNote = "The server does not rename files.. Sending them directly under their names";

// One site in the folder "web" of a temporary home, with "public_html" as its remote folder. That
// folder does not exist on the server at first: a test either makes it with ServerFolder or
// answers the question about it.
class UploadRunTest : public ::testing::Test {
 protected:
  // Takes the server's options so that a derived fixture can start a different server; the default
  // lets the test framework create this fixture without arguments.
  explicit UploadRunTest(FtpTestServer::Options options = {}) : server(options) {}
  void SetUp() override {
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against a
    // server that did not start.
    ASSERT_TRUE(server.running()) << server.error();
    base = home.path() + "/web";
    session.profile.SetBaseDir(base);
    session.profile.host = server.address();
    session.profile.user = server.user();
    session.profile.pass = server.password();
    session.profile.altDir = "public_html";
  }
  // Writes the file first and queues it second, so the order of the calls to Local is the order of
  // the queue. The full local path it returns is also the file's key in the upload record.
  std::string Local(const std::string& relative, const std::string& bytes) {
    std::string path = home.Write("web/" + relative, bytes);
    session.QueueFile(path);
    return path;
  }
  // May be called repeatedly in a test. It sends whatever the queue holds at that moment and goes
  // on using the same connection object, view and record file.
  UploadOutcome Run() {
    return UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, home.File("files.dat"));
  }
  // Reads files.dat afresh on each call, so it shows what the last run wrote. An empty string
  // means that the path has no record.
  std::string Recorded(const std::string& path) {
    auto times = ReadUploadRecord(home.File("files.dat"));
    return times.count(path) ? times[path] : std::string();
  }
  // Makes the folder on disk below the server's root rather than over FTP, so it works whatever
  // the server would permit a client to do.
  void ServerFolder(const std::string& relative) { std::filesystem::create_directories(server.root() + "/" + relative); }

  FtpTestServer server;
  TempHome home;
  // Members are built in the order of their declaration, and the session is constructed with the
  // prompter, so the prompter has to stay above it.
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
  FtpConnection ftp;
  ShownProgress view;
  std::string base;
};

}  // namespace

TEST_F(UploadRunTest, SendsASiteIntoAnExistingFolder) {
  ServerFolder("public_html");
  std::string index = Local("index.htm", "<html>\r\n</html>\r\n");
  std::string css = Local("style.css", "p { }\n");
  // The length of 11 is given because the bytes hold a zero, at which a plain literal would end.
  // The line ends around the zero show that a binary transfer leaves them alone, while those of
  // index.htm arrive as a bare LF.
  std::string gif = Local("logo.gif", std::string("GIF89a\r\n\0\r\n", 11));
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Upload was completed successfully!"});
  EXPECT_EQ(prompter.asked[0].title, "Publish");
  EXPECT_EQ(server.Read("public_html/index.htm"), "<html>\n</html>\n");
  EXPECT_EQ(server.Read("public_html/style.css"), "p { }\n");
  EXPECT_EQ(server.Read("public_html/logo.gif"), std::string("GIF89a\r\n\0\r\n", 11));
  EXPECT_EQ(view.status.front(), "Connected.. Looking for directory, public_html...");
  EXPECT_TRUE(view.Saw("Connected! Sending files.."));
  EXPECT_TRUE(view.Saw("Sending file 3 of 3.."));
  EXPECT_EQ(view.status.back(), "Upload complete..");
  EXPECT_FALSE(view.Saw("Couldn't send file.. Checking directory structure"));
  // The first file's local and remote line come as a pair, the local one with the full path, the
  // remote one with the folder and name on the server.
  EXPECT_EQ(view.lines[0], "Local: " + index);
  EXPECT_EQ(view.lines[1], "Remote: public_html/index.htm");
  EXPECT_EQ(view.sending[1], "style.css 2/3");
  std::vector<int> afterFiles;
  // Other values may be reported while a file is under way, so just the three steps after whole
  // files are picked out: 1/3 gives 33, 2/3 rounds up to 67 and 3/3 gives 100. Each has to come
  // exactly once and in this order.
  for (int p : view.progress)
    if (p == 33 || p == 67 || p == 100) afterFiles.push_back(p);
  EXPECT_EQ(afterFiles, (std::vector<int>{33, 67, 100}));
  // The whole record has to match, for example "2001-02-03T04:05:06". An unrecorded file gives an
  // empty string, which fails, so this also proves that all three files were recorded.
  std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)");
  for (const auto& p : {index, css, gif}) EXPECT_TRUE(std::regex_match(Recorded(p), iso)) << p << Recorded(p);
}

TEST_F(UploadRunTest, ARemoteFolderOfTwoLevels) {
  ServerFolder("site/public_html");
  session.profile.altDir = "site/public_html";
  Local("img/a.gif", "a");
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_EQ(server.Read("site/public_html/img/a.gif"), "a");
  EXPECT_FALSE(server.Exists("site/site")) << "the names begin at the login folder";
}

TEST_F(UploadRunTest, AMissingRemoteFolderIsMadeOnlyOnYes) {
  Local("index.htm", "x");
  // Answers are scripted before the run, since the question comes up in the middle of it. "No" has
  // to end the run before anything is made, sent or recorded.
  prompter.Then(Answer::No);
  EXPECT_EQ(Run(), UploadOutcome::Declined);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "The directory public_html was not found.. Would you like to create it?\r\n\r\nIf you choose 'No' "
            "publishing will not preceed.");
  EXPECT_EQ(prompter.asked[0].buttons, Buttons::YesNo);
  EXPECT_FALSE(server.Exists("public_html"));
  EXPECT_EQ(Recorded(base + "/index.htm"), "");

  // Clearing drops the first question and its answer. The queue is left alone, so the second run
  // sends the same file that the declined run did not.
  prompter.Clear();
  prompter.Then(Answer::Yes);
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_TRUE(view.Saw("Creating directory public_html"));
  EXPECT_EQ(server.Read("public_html/index.htm"), "x");
}

TEST_F(UploadRunTest, NewNestedFoldersAreMadeByTheRetry) {
  ServerFolder("public_html");
  // Two missing levels here and a third for b.htm: the first send fails as the folder is absent,
  // then the folders are made and the send is repeated. The second file needs just "deeper", as
  // "img/new" exists by then.
  std::string gif = Local("img/new/a.gif", "GIF");
  Local("img/new/deeper/b.htm", "b");
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_TRUE(view.Saw("Couldn't send file.. Checking directory structure"));
  EXPECT_TRUE(view.Saw("Directory structure created.. Sending File.."));
  EXPECT_EQ(server.Read("public_html/img/new/a.gif"), "GIF");
  EXPECT_EQ(server.Read("public_html/img/new/deeper/b.htm"), "b");
  EXPECT_NE(Recorded(gif), "");

  // Without a remote folder the names lie directly in the login folder.
  session.profile.altDir = "";
  session.queue.Clear();
  Local("top.htm", "t");
  // A fresh view, so that front() below is the first status line of this run and not of the one
  // before.
  view = ShownProgress();
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_EQ(view.status.front(), "Connected.. Looking for directory, ...");
  EXPECT_EQ(server.Read("top.htm"), "t");
}

TEST_F(UploadRunTest, ASecondRefusalEndsTheRun) {
  ServerFolder("public_html");
  // A file where the folder "img" should be: neither the send nor the walk can succeed.
  std::ofstream(server.root() + "/public_html/img") << "in the way";
  session.profile.connections = 1;  // one file at a time: nothing after the refused one is tried
  std::string first = Local("index.htm", "i");
  std::string refused = Local("img/a.gif", "a");
  std::string after = Local("z.htm", "z");
  EXPECT_EQ(Run(), UploadOutcome::Rejected);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Two attempts were made to upload " + refused +
                                                       ". Both were rejected...\r\n\r\nOperation Aborted"});
  EXPECT_EQ(server.Read("public_html/index.htm"), "i");
  EXPECT_FALSE(server.Exists("public_html/z.htm")) << "entries after the refused one are not tried";
  EXPECT_NE(Recorded(first), "");
  EXPECT_EQ(Recorded(refused), "");
  EXPECT_EQ(Recorded(after), "");
}

// A local file that cannot be read (gone since it was queued, a folder now) is no refusal
// of the server's: the window says so, in its own words, and the others go.
TEST_F(UploadRunTest, ALocalFileThatCannotBeReadIsPassedOver) {
  ServerFolder("public_html");
  session.profile.connections = 1;
  std::string gone = Local("gone.htm", "g");
  std::string folder = Local("was-a-file.htm", "f");
  std::string after = Local("z.htm", "z");
  std::filesystem::remove(gone);
  std::filesystem::remove(folder);
  std::filesystem::create_directories(folder + "/now-a-folder");
  EXPECT_EQ(Run(), UploadOutcome::Skipped);
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{
                "The local file " + gone + " could not be read (No such file or directory), so it was not sent.\r\n\r\n"
                "The upload goes on with the other files.",
                folder + " is a folder, not a file that can be sent.\r\n\r\nThe upload goes on with the other files.",
                "The upload is complete, except for 2 files that were not sent:\r\n" + gone + "\r\n" + folder}));
  for (const auto& text : prompter.Texts()) EXPECT_EQ(text.find("rejected"), std::string::npos) << text;
  EXPECT_FALSE(view.Saw("Couldn't send file.. Checking directory structure")) << "the server was not asked twice";
  EXPECT_EQ(server.Read("public_html/z.htm"), "z");
  EXPECT_NE(Recorded(after), "");
  EXPECT_EQ(Recorded(gone), "");
}

TEST_F(UploadRunTest, AWrongPasswordShowsTheServersReply) {
  Local("index.htm", "x");
  session.profile.pass = "not the password";
  EXPECT_EQ(Run(), UploadOutcome::ConnectFailed);
  ASSERT_EQ(prompter.asked.size(), 1u);
  const std::string& text = prompter.asked[0].text;
  // The text is compared up to and including the reply code 530, with which an FTP server turns
  // down a login. The words behind the code are the server's own and are left open.
  std::string head = "A Connection with " + server.address() +
                     " could not be established. The ftp server returned the following information: \r\n\r\n530";
  EXPECT_EQ(text.substr(0, head.size()), head) << text;
  // The password must show up neither in the message nor in a status line.
  EXPECT_EQ(text.find("not the password"), std::string::npos);
  for (const auto& s : view.status) EXPECT_EQ(s.find("not the password"), std::string::npos);

}

// Without a refusal from the server the message says what curl found.
TEST(UploadRunFailures, ConnectionsThatFailSayWhy) {
  FtpTestServer::Options silentOptions, hugeOptions;
  silentOptions.misbehave = "silent";
  hugeOptions.misbehave = "huge-banner";
  FtpTestServer silent(silentOptions), huge(hugeOptions);
  for (const auto* s : {&silent, &huge}) ASSERT_TRUE(s->running()) << s->error();
  TempHome home;
  struct Case {
    std::string host;
    bool tls;
    const char* reason;
  } cases[] = {
      {"127.0.0.1:1", false, "Failed to connect to 127.0.0.1 port 1"},
      {"no-such-host.invalid", false, "Could not resolve host: no-such-host.invalid"},
      {silent.address(), false, "time"},  // a response timeout or a connect timeout
      {huge.address(), false, "Too large"},
  };
  for (const auto& c : cases) {
    ScriptedPrompter prompter;
    PublisherSession session{prompter};
    session.profile.SetBaseDir(home.path());
    session.profile.host = c.host;
    session.profile.user = "webmaster";
    session.profile.pass = "s3cret pass";
    session.profile.tls = c.tls;
    session.QueueFile(home.Write("index.htm", "x"));
    FtpConnection ftp;
    FtpOptions options;
    options.timeoutSeconds = 2;  // a user waits the whole minute for a silent server
    ftp.SetOptions(options);
    ShownProgress view;
    EXPECT_EQ(UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, home.File("files.dat")),
              UploadOutcome::ConnectFailed);
    ASSERT_EQ(prompter.asked.size(), 1u) << c.host;
    const std::string head = "A Connection with " + c.host +
                             " could not be established. Please verify that you have a valid PPP(OK) connection "
                             "with an internet server.\r\n\r\n";
    const std::string& text = prompter.asked[0].text;
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    EXPECT_NE(text.find(c.reason, head.size()), std::string::npos) << text;
    EXPECT_EQ(text.find("234", head.size()), std::string::npos) << text;  // the head holds the port
    EXPECT_LT(text.size(), head.size() + 300) << "a megabyte of banner does not fill the box";
  }
}

TEST_F(UploadRunTest, RemoteNamesThatLeaveTheSiteOrBreakTheCommandSendNothing) {
  Local("index.htm", "x");
  for (const char* altDir : {"../outside", "public_html/../.."}) {
    session.profile.altDir = altDir;
    prompter.Clear();
    EXPECT_EQ(Run(), UploadOutcome::Unsafe) << altDir;
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(prompter.asked[0].text.find("would lead outside the site's folder"), std::string::npos);
    EXPECT_NE(prompter.asked[0].text.find(altDir), std::string::npos);
  }
  // Legal names here, but a line break would end the FTP command and "\\" is a folder
  // separator on some servers: those two are passed over and named, the rest goes.
  session.profile.altDir = "";
  session.profile.connections = 1;
  Local("bad\r\nname.htm", "b");
  Local("..\\..\\evil.htm", "e");
  Local("good.htm", "g");
  prompter.Clear();
  EXPECT_EQ(Run(), UploadOutcome::Skipped);
  ASSERT_EQ(prompter.asked.size(), 3u);
  const std::string& text = prompter.asked[0].text;
  EXPECT_NE(text.find("not allowed on an FTP server"), std::string::npos) << text;
  EXPECT_NE(text.find("bad\\r\\nname.htm"), std::string::npos) << "control characters are shown escaped: " << text;
  EXPECT_NE(prompter.asked[1].text.find("..\\..\\evil.htm"), std::string::npos) << prompter.asked[1].text;
  EXPECT_EQ(text.find("outside"), std::string::npos) << text;
  EXPECT_EQ(server.Files(), (std::vector<std::string>{"good.htm", "public_html/index.htm"}));
}

TEST_F(UploadRunTest, ARemoteFolderFromTheServersRoot) {
  session.profile.altDir = "/htdocs";
  std::string page = Local("index.htm", "i");
  Local("img/new/a.gif", "a");
  prompter.Then(Answer::Yes);
  EXPECT_EQ(Run(), UploadOutcome::Sent) << (prompter.asked.empty() ? "" : prompter.asked[0].text);
  // The literal is exactly 28 characters long and stops inside "not". It shows that the leading
  // slash is kept in the question.
  EXPECT_EQ(prompter.asked[0].text.substr(0, 28), "The directory /htdocs was no");
  EXPECT_EQ(server.Read("htdocs/index.htm"), "i");
  EXPECT_EQ(server.Read("htdocs/img/new/a.gif"), "a") << "the walk begins at the root";
  // The slash is part of the remote path too; without it the name would be taken from the login
  // folder.
  EXPECT_EQ(session.queue.At(0).remotePath, "/htdocs/index.htm");

  // The server's root itself.
  session.profile.altDir = "/";
  session.queue.Clear();
  Local("top.htm", "t");
  // No answer is scripted for this run: the root is there already, so there is no folder to ask
  // about.
  prompter.Clear();
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_EQ(server.Read("top.htm"), "t");
}

class ReadOnlyServerTest : public UploadRunTest {
 protected:
  // Static, because its result is handed to the base constructor before this object's own part
  // exists.
  static FtpTestServer::Options ReadOnly() {
    FtpTestServer::Options o;
    o.perm = "elr";
    return o;
  }
  ReadOnlyServerTest() : UploadRunTest(ReadOnly()) {}
};

TEST_F(ReadOnlyServerTest, AFolderThatCannotBeMadeIsReported) {
  Local("index.htm", "x");
  // "Yes" is needed to get as far as making the folder, which the server then refuses. The
  // question is therefore the first message and the refusal the last, hence back() below.
  prompter.Then(Answer::Yes);
  EXPECT_EQ(Run(), UploadOutcome::NoWriteAccess);
  EXPECT_EQ(prompter.Texts().back(),
            "It seems you do not have write access to this ftp space. Please contact your system administrator..");
}

// Servers that refuse, drop or fill up: what stands under a real name afterwards is a
// whole file or the old one, and no temporary file stays.
TEST(UploadRunServers, NothingPartialUnderARealName) {
  struct Case {
    const char* misbehave;
    UploadOutcome outcome;
    const char* note;  // the status line said once
  } cases[] = {
      {"", UploadOutcome::Sent, nullptr},
      {"refuse-rename", UploadOutcome::Sent, kDirectNote},
      {"refuse-dotfiles", UploadOutcome::Sent, kDirectNote},
      // Dropped after every 256 KB: each try appends to what the last one left.
      {"drop-data", UploadOutcome::Sent, nullptr},
      {"disk-full", UploadOutcome::Rejected, nullptr},
  };
  const std::string big(600 * 1024, 'n');
  for (const auto& c : cases) {
    FtpTestServer::Options options;
    options.misbehave = c.misbehave;
    options.after = 256 * 1024;
    FtpTestServer server(options);
    ASSERT_TRUE(server.running()) << server.error();
    std::filesystem::create_directories(server.root() + "/img");
    std::ofstream(server.root() + "/img/photo.jpg") << "old photo";
    TempHome home;
    ScriptedPrompter prompter;
    PublisherSession session{prompter};
    session.profile.SetBaseDir(home.path() + "/web");
    session.profile.host = server.address();
    session.profile.user = server.user();
    session.profile.pass = server.password();
    session.profile.connections = 1;  // the file after the failed one is not tried
    std::string first = home.Write("web/index.htm", "<p>\r\n");
    std::string photo = home.Write("web/img/photo.jpg", big);
    std::string last = home.Write("web/new/last.htm", "l");
    for (const auto& f : {first, photo, last}) session.QueueFile(f);
    FtpConnection ftp;
    ShownProgress view;
    EXPECT_EQ(UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, home.File("files.dat")),
              c.outcome)
        << c.misbehave;
    bool sent = c.outcome == UploadOutcome::Sent;
    EXPECT_EQ(server.Read("index.htm"), "<p>\n") << c.misbehave;
    EXPECT_TRUE(server.Read("img/photo.jpg") == (sent ? big : "old photo"))
        << c.misbehave << ": " << server.Read("img/photo.jpg").size() << " bytes under the real name";
    std::vector<std::string> expected{"img/photo.jpg", "index.htm"};
    if (sent) expected.push_back("new/last.htm");
    EXPECT_EQ(server.Files(), expected) << c.misbehave << ": no temporary file stays";
    if (c.note) {
      EXPECT_EQ(view.Count(c.note), 1) << c.misbehave;
    }
    auto recorded = ReadUploadRecord(home.File("files.dat"));
    EXPECT_EQ(recorded.count(photo), sent ? 1u : 0u) << c.misbehave;
    if (!sent) {
      EXPECT_EQ(prompter.Texts().back(),
                "Two attempts were made to upload " + photo + ". Both were rejected...\r\n\r\nOperation Aborted");
      // The status line behind the message says why: the server's reply (a full disk's
      // 426) or, when the server dropped the connection, curl's reason.
      EXPECT_NE(view.status.back(), "Directory structure created.. Sending File..") << c.misbehave;
      EXPECT_FALSE(view.status.back().empty()) << c.misbehave;
    }
  }
}

// Behind most home routers the server cannot connect back: the run goes passive, says so
// once, and the next run tries the site's own active mode again.
TEST(UploadRunServers, ActiveModeFallsBackToPassiveForTheRun) {
  for (const char* how : {"refuse-active", "unreachable-client"}) {
    FtpTestServer::Options options;
    options.misbehave = how;
    FtpTestServer server(options);
    ASSERT_TRUE(server.running()) << server.error();
    TempHome home;
    ScriptedPrompter prompter;
    PublisherSession session{prompter};
    session.profile.SetBaseDir(home.path());
    session.profile.host = server.address();
    session.profile.user = server.user();
    session.profile.pass = server.password();
    // Each file holds its own name as text, so the content to expect on the server is known
    // without keeping it. Three files show that the note comes once for a run and not once for
    // each file.
    for (const char* f : {"a.htm", "b.htm", "c.gif"}) session.QueueFile(home.Write(f, f));
    // The connection object outlives both runs, whereas the view is new in each. A count of 1 in
    // the second run therefore shows that active mode was tried again and passive mode not simply
    // carried over.
    FtpConnection ftp;
    for (int run = 0; run < 2; ++run) {
      ShownProgress view;
      prompter.Clear();
      EXPECT_EQ(UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, home.File("files.dat")),
                UploadOutcome::Sent)
          << how << (prompter.asked.empty() ? "" : prompter.asked[0].text);
      EXPECT_EQ(view.Count(kPassiveNote), 1) << how;
      EXPECT_FALSE(session.profile.passive) << "the site keeps its setting";
    }
    EXPECT_EQ(server.Read("c.gif"), "c.gif");
  }
}

TEST_F(UploadRunTest, ANamedPipeInTheQueueIsRefusedAtOnce) {
  ServerFolder("public_html");
  session.profile.connections = 1;
  std::string first = Local("index.htm", "i");
  std::string pipe = base + "/feed.htm";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  session.QueueFile(pipe);
  Local("z.htm", "z");
  EXPECT_EQ(Run(), UploadOutcome::Skipped);
  EXPECT_EQ(prompter.Texts()[0], pipe + " is a named pipe, not a file that can be sent."
                                        "\r\n\r\nThe upload goes on with the other files.");
  EXPECT_FALSE(view.Saw("Couldn't send file.. Checking directory structure")) << "no second try for what is no file";
  EXPECT_EQ(server.Files(), (std::vector<std::string>{"public_html/index.htm", "public_html/z.htm"}));
  EXPECT_NE(Recorded(first), "");
}

TEST_F(UploadRunTest, TheRecordKeepsEachPathExactly) {
  ServerFolder("public_html");
  std::string upper = Local("Index.htm", "I");
  // Differs from `upper` in one letter's case only. The file is written but not queued, so the
  // first run leaves it out and the second, with a queue of its own, sends it alone.
  std::string lower = base + "/index.htm";
  home.Write("web/index.htm", "i");
  std::string equals = Local("a=b.htm", "=");
  // A record of an earlier run, in the form every earlier version wrote.
  home.Write("files.dat", "[*]\r\n" + upper + "=2001-02-03T04:05:06\r\n[other]\r\nkeep=this\r\n");
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_NE(Recorded(upper), "2001-02-03T04:05:06");
  // The line reads "a=b.htm=" and then the time. Splitting at the first "=" would file it under
  // "a", which is why the next check makes sure that no such key exists.
  EXPECT_NE(Recorded(equals), "") << "a key holding \"=\" reads back whole";
  EXPECT_EQ(Recorded(base + "/a"), "");
  session.queue.Clear();
  session.QueueFile(lower);
  // Puts the old record back, so that an unchanged time for Index.htm can only mean that the
  // second run did not touch it.
  home.Write("files.dat", "[*]\r\n" + upper + "=2001-02-03T04:05:06\r\n[other]\r\nkeep=this\r\n");
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_EQ(Recorded(upper), "2001-02-03T04:05:06") << "sending index.htm leaves the record of Index.htm";
  EXPECT_NE(Recorded(lower), "");
  std::string text = home.Read("files.dat");
  // Sections other than "[*]" are not the run's own, so they have to come through the rewriting of
  // the file as they were.
  EXPECT_NE(text.find("[other]\r\nkeep=this\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(0, 5), "[*]\r\n");
  EXPECT_EQ(home.Read("files.dat.journal"), "") << "folded when the run ended";
}

// Four connections at once: every file arrives byte for byte, each new remote folder is
// made by one connection only, and records and status lines follow the queue's order.
TEST(UploadRunParallel, ManyFilesOverFourConnections) {
  ParallelSite site;
  ASSERT_TRUE(site.server.running()) << site.server.error();
  const char* folders[] = {"", "img/", "img/icons/", "docs/", "docs/archive/"};
  // Five folders and a cycle of three for the endings spread pages and binary files over each
  // folder. Sizes run from 0 bytes for file0.htm up to just under 150000 and wrap around: file 18
  // has 142542 bytes, file 19 only 461. Small and large files side by side make the connections
  // finish out of order.
  for (int i = 0; i < 40; ++i)
    site.Add(std::string(folders[i % 5]) + "file" + std::to_string(i) + (i % 3 ? ".bin" : ".htm"),
             static_cast<size_t>((i * 7919) % 150000));
  ASSERT_EQ(site.Run(), UploadOutcome::Sent) << (site.prompter.asked.empty() ? "" : site.prompter.asked[0].text);
  for (const auto& [remote, bytes] : site.expected)
    EXPECT_TRUE(site.server.Read(remote) == bytes) << remote << ": " << site.server.Read(remote).size() << " bytes";
  EXPECT_EQ(site.server.Files().size(), site.expected.size()) << "no temporary file stays";
  // The first word of a log line tells the connections apart, so the size of this set is the
  // number of connections that sent something.
  std::set<std::string> storing;
  for (const auto& line : site.server.Commands())
    if (line.find(" STOR ") != std::string::npos) storing.insert(line.substr(0, line.find(' ')));
  EXPECT_EQ(storing.size(), 4u) << "four connections sent";
  // The folders are made by their last name alone, from within their parent. Comparing the end of
  // the line keeps "MKD img" from matching a longer name. A second MKD for a folder would mean
  // that two connections tried to make it.
  for (const char* made : {"MKD img", "MKD icons", "MKD docs", "MKD archive"}) {
    int n = 0;
    for (const auto& line : site.server.Commands())
      if (line.size() >= std::strlen(made) && line.compare(line.size() - std::strlen(made), std::strlen(made), made) == 0) ++n;
    EXPECT_EQ(n, 1) << made;
  }
  std::vector<std::string> queued;
  for (const auto& e : site.session.queue.Entries()) queued.push_back(e.key);
  // Files finish in whatever order their sizes allow, yet their records have to stand in the order
  // in which they were queued.
  EXPECT_EQ(site.RecordOrder(), queued);
  std::vector<std::string> sending;
  for (const auto& s : site.view.status)
    if (s.compare(0, 13, "Sending file ") == 0) sending.push_back(s);
  ASSERT_EQ(sending.size(), 40u);
  EXPECT_EQ(sending[0], "Sending file 1 of 40..");
  EXPECT_EQ(sending[39], "Sending file 40 of 40..");
  EXPECT_EQ(site.view.progress.back(), 100);
}

// A refused file ends the run with one message, in the queue's order; files that went
// beside it are whole and recorded, nothing stays under a temporary name.
TEST(UploadRunParallel, ARefusedFileEndsTheRunInTheQueuesOrder) {
  ParallelSite site;
  ASSERT_TRUE(site.server.running()) << site.server.error();
  std::ofstream(site.server.root() + "/blocked") << "a file where a folder should be";
  std::vector<std::string> paths;
  // The file at index 5, the sixth in the queue, goes below "blocked", where a plain file makes
  // the folder impossible. Equal sizes let its neighbours be under way when it fails.
  for (int i = 0; i < 12; ++i)
    paths.push_back(site.Add((i == 5 ? "blocked/" : "") + std::string("page") + std::to_string(i) + ".htm", 20000));
  EXPECT_EQ(site.Run(), UploadOutcome::Rejected);
  EXPECT_EQ(site.prompter.Texts(), std::vector<std::string>{"Two attempts were made to upload " + paths[5] +
                                                            ". Both were rejected...\r\n\r\nOperation Aborted"});
  auto recorded = ReadUploadRecord(site.home.File("files.dat"));
  // Files before the refused one must have arrived. Those after it may or may not have, depending
  // on how far the other connections got, so for them the test only asks that the server and the
  // record agree and that what is there is whole.
  for (int i = 0; i < 12; ++i) {
    std::string remote = site.session.queue.At(i).remotePath;
    bool there = site.server.Exists(remote);
    if (i < 5) {
      EXPECT_TRUE(there) << remote;
    }
    if (i == 5) {
      EXPECT_FALSE(there);
    }
    if (there) {
      EXPECT_TRUE(site.server.Read(remote) == site.expected[remote]) << remote;
    }
    EXPECT_EQ(recorded.count(paths[static_cast<size_t>(i)]), there ? 1u : 0u) << remote;
  }
  for (const auto& f : site.server.Files()) EXPECT_EQ(f.find("tamberly-upload"), std::string::npos) << f;
  std::vector<std::string> sending;
  for (const auto& s : site.view.status)
    if (s.compare(0, 13, "Sending file ") == 0) sending.push_back(s);
  // Index 5 is shown as 6. Later files may have been sent beside it, but their lines are held back
  // by the queue's order and dropped once the run ends.
  EXPECT_EQ(sending.back(), "Sending file 6 of 12..") << "nothing is shown after the refused file";
}

// Cancel stops every connection at once: no message, nothing under a temporary name,
// and only files that are whole on the server are recorded.
TEST(UploadRunParallel, CancelStopsEveryConnection) {
  // The slowed server keeps the six files of 1 MiB each under way long enough for the cancel to
  // meet them in mid-transfer.
  FtpTestServer::Options slow;
  slow.throttle = 256 * 1024;
  ParallelSite site(slow);
  ASSERT_TRUE(site.server.running()) << site.server.error();
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) paths.push_back(site.Add("big" + std::to_string(i) + ".bin", 1024 * 1024));
  QTimer cancel;
  // A QTimer fires only when Qt handles events, so the run has to do so while it waits. Waiting
  // for four STOR commands makes sure that sends have begun before Cancel is called; an earlier
  // one would not test stopping transfers.
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    if (site.CommandCount("STOR") >= 4) site.ftp.Cancel();
  });
  cancel.start(20);
  EXPECT_EQ(site.Run(), UploadOutcome::Cancelled);
  // The text behind << is evaluated only when the check fails, and then there is at least one
  // message to take.
  EXPECT_TRUE(site.prompter.asked.empty()) << site.prompter.Texts()[0];
  auto recorded = ReadUploadRecord(site.home.File("files.dat"));
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string remote = "big" + std::to_string(i) + ".bin";
    bool there = site.server.Exists(remote);
    if (there) {
      EXPECT_TRUE(site.server.Read(remote) == site.expected[remote]) << remote;
    }
    EXPECT_EQ(recorded.count(paths[i]), there ? 1u : 0u) << remote;
  }
  // At least one file has to be absent, or the cancel came too late and the checks above proved
  // nothing about stopping.
  EXPECT_LT(site.server.Files().size(), paths.size());
  for (const auto& f : site.server.Files()) EXPECT_EQ(f.find("tamberly-upload"), std::string::npos) << f;
}

// A server short of passive ports ("500 Bad PASV" beyond three at once) or one that
// answers a busy 451 twice for each name: at eight connections every file still goes,
// byte for byte, over fewer connections once the server could not cope, and nothing
// temporary stays.
TEST(UploadRunParallel, TransientFailuresAreTriedAgainOverFewerConnections) {
  for (const char* how : {"few-ports", "flaky"}) {
    FtpTestServer::Options options;
    options.misbehave = how;
    options.after = 3;  // passive ports
    ParallelSite site(options);
    ASSERT_TRUE(site.server.running()) << site.server.error();
    site.session.profile.passive = true;
    site.session.profile.connections = 8;
    for (int i = 0; i < 24; ++i) site.Add("f" + std::to_string(i) + (i % 2 ? ".bin" : ".htm"), 40000);
    ASSERT_EQ(site.Run(), UploadOutcome::Sent) << how << ": " << (site.prompter.asked.empty() ? "" : site.prompter.asked[0].text);
    for (const auto& [remote, bytes] : site.expected) EXPECT_TRUE(site.server.Read(remote) == bytes) << how << " " << remote;
    EXPECT_EQ(site.server.Files().size(), site.expected.size()) << how << ": no temporary file stays";
    // A busy reply to one name is no sign of a full server: only the ports make it ease.
    EXPECT_EQ(site.view.Saw("The server is busy.. Sending over fewer connections"), std::string(how) == "few-ports") << how;
    EXPECT_EQ(site.RecordOrder().size(), 24u) << how;
  }
}

// A connection that drops in the middle of a large file: the next try appends the rest to
// the temporary file where the server's copy ends (or, where the server will not append,
// sends it all once more), and what lands under the real name is the whole file.
TEST(UploadRunServers, ABrokenOffSendGoesOnWhereItStopped) {
  const size_t size = 5 * 1024 * 1024, dropAt = 2 * 1024 * 1024;
  for (const char* how : {"drop-once", "drop-once-no-resume"}) {
    FtpTestServer::Options options;
    options.misbehave = how;
    options.after = static_cast<int>(dropAt);
    ParallelSite site(options);
    ASSERT_TRUE(site.server.running()) << site.server.error();
    site.session.profile.connections = 1;
    site.Add("big.bin", size);
    site.Add("page.htm", 3000);
    ASSERT_EQ(site.Run(), UploadOutcome::Sent) << how << ": " << (site.prompter.asked.empty() ? "" : site.prompter.asked[0].text);
    EXPECT_TRUE(site.server.Read("big.bin") == site.expected["big.bin"]) << how;
    EXPECT_EQ(site.server.Files(), (std::vector<std::string>{"big.bin", "page.htm"})) << how;
    int64_t whole = 0, appended = -1;
    for (const auto& line : site.server.Commands()) {
      std::istringstream words(line);
      std::string session, what, command, name, how_;
      int64_t bytes = 0;
      words >> session >> what >> command >> name >> bytes >> how_;
      if (what != "TRANSFER" || name != ".big.bin.tamberly-upload" || how_ != "whole") continue;
      if (command == "APPE") appended = bytes;
      if (command == "STOR") whole = bytes;
    }
    if (std::string(how) == "drop-once") {
      EXPECT_GT(appended, 0) << "the rest was appended";
      EXPECT_LE(appended, static_cast<int64_t>(size - dropAt)) << "not sent from the start again";
      EXPECT_TRUE(site.view.Saw("The send went on from byte " + std::to_string(size - appended) +
                                ", where it had broken off.."));
    } else {
      EXPECT_EQ(whole, static_cast<int64_t>(size)) << "sent whole again where the server will not append";
    }
  }
}

namespace {

// The SHA-256 fingerprint of a PEM certificate, as openssl shows it.
std::string FingerprintOf(const std::string& pem) {
  QProcess openssl;
  openssl.start("openssl", {"x509", "-noout", "-fingerprint", "-sha256", "-in", QString::fromStdString(pem)});
  openssl.waitForFinished();
  std::string out = openssl.readAllStandardOutput().trimmed().toStdString();
  return out.substr(out.find('=') + 1);
}

}  // namespace

// FTPS with a self-signed certificate (vsftpd's, whose TLS data connections work where
// pyftpdlib's do not): its fingerprint is shown and it is trusted only on Yes, then kept
// (0600) and known; a server that shows another certificate than the one kept for it is
// refused, without a question.
TEST(UploadRunTls, ASelfSignedCertificateIsTrustedOnFirstUse) {
  FtpTestServer::Options options;
  options.tls = true;
  options.vsftpd = true;
  ParallelSite site(options);
  if (!site.server.running()) GTEST_SKIP() << "vsftpd could not be started: " << site.server.error();
  FtpTestServer& server = site.server;
  TempHome& home = site.home;
  ScriptedPrompter& prompter = site.prompter;
  site.session.profile.tls = true;
  site.session.QueueFile(home.Write("web/index.htm", "<p>"));
  const std::string fingerprint = FingerprintOf(server.certificate());
  ASSERT_EQ(fingerprint.size(), 95u) << fingerprint;
  auto run = [&] {
    FtpConnection ftp;
    ShownProgress view;
    return UploadRun(site.session.profile, site.session.queue.Entries(), ftp, prompter, view, home.File("files.dat"));
  };
  prompter.Then(Answer::No);
  EXPECT_EQ(run(), UploadOutcome::ConnectFailed);
  ASSERT_EQ(prompter.asked.size(), 1u);
  const Message& asked = prompter.asked[0];
  EXPECT_EQ(asked.buttons, Buttons::YesNo);
  EXPECT_NE(asked.text.find(fingerprint), std::string::npos) << asked.text;
  EXPECT_NE(asked.text.find("self-signed"), std::string::npos) << asked.text;
  EXPECT_TRUE(IsNewCertificateQuestion(asked));
  EXPECT_FALSE(server.Exists("index.htm"));
  EXPECT_FALSE(std::filesystem::exists(home.File("known_certificates")));

  prompter.Clear();
  prompter.Then(Answer::Yes);
  EXPECT_EQ(run(), UploadOutcome::Sent) << prompter.Texts().back();
  EXPECT_EQ(server.Read("index.htm"), "<p>");
  EXPECT_EQ(home.Read("known_certificates"), "[127.0.0.1]:" + std::to_string(server.port()) + " SHA256 " + fingerprint + "\n");
  struct stat st {};
  ASSERT_EQ(::stat(home.File("known_certificates").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  prompter.Clear();
  EXPECT_EQ(run(), UploadOutcome::Sent);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Upload was completed successfully!"}) << "known now";

  // Another certificate where one is kept: refused, however the user would answer.
  home.Write("known_certificates", "[127.0.0.1]:" + std::to_string(server.port()) + " SHA256 " +
                                       std::string(fingerprint.size(), '0') + "\n");
  prompter.Clear();
  prompter.Then(Answer::Yes);
  EXPECT_EQ(run(), UploadOutcome::ConnectFailed);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].buttons, Buttons::Ok);
  EXPECT_NE(prompter.asked[0].text.find("has changed: the server now shows the certificate " + fingerprint),
            std::string::npos)
      << prompter.asked[0].text;
}

// The server goes away for good in the middle of a run nobody watches: after the tries
// again, one message says so and the run ends, instead of every later file failing alone.
TEST(UploadRunServers, AServerThatIsGoneEndsTheRun) {
  FtpTestServer::Options options;
  options.misbehave = "vanish";
  options.after = 64 * 1024;
  ParallelSite site(options);
  ASSERT_TRUE(site.server.running()) << site.server.error();
  site.session.profile.connections = 1;
  site.Add("first.htm", 1000);
  site.Add("big.bin", 400 * 1024);
  for (int i = 0; i < 5; ++i) site.Add("after" + std::to_string(i) + ".htm", 1000);
  struct Unwatched : ShownProgress {
    bool Unattended() const override { return true; }
  } view;
  EXPECT_EQ(UploadRun(site.session.profile, site.session.queue.Entries(), site.ftp, site.prompter, view,
                      site.home.File("files.dat")),
            UploadOutcome::ConnectFailed);
  ASSERT_EQ(site.prompter.asked.size(), 1u) << site.prompter.Texts().back();
  EXPECT_NE(site.prompter.asked[0].text.find("could not be made again"), std::string::npos) << site.prompter.asked[0].text;
  EXPECT_NE(site.prompter.asked[0].text.find("The upload stopped at file 2 of 7."), std::string::npos)
      << site.prompter.asked[0].text;
  EXPECT_EQ(site.RecordOrder().size(), 1u) << "the first file went and is recorded";
}

// A further connection still logging in when a short Run (making one folder) ends is
// called off; the next Run logs it in again and works over all four, instead of keeping
// it as refused, or as open but cancelled (which failed its next file as if the user had
// cancelled).
TEST(UploadRunParallel, AConnectionCalledOffWhileLoggingInWorksInTheNextRun) {
  FtpTestServer::Options slow;
  slow.delay = 50;
  FtpTestServer server(slow);
  ASSERT_TRUE(server.running()) << server.error();
  FtpConnection first;
  ASSERT_TRUE(first.Open(server.address(), server.user(), server.password()));
  ConnectionPool pool(first, {server.address(), server.user(), server.password(), first.options(), first.CurrentDir()}, 4);
  pool.Run(1, [](size_t, FtpConnection& c) { return c.MakeDir("a"); }, nullptr, [](size_t) { return true; });
  std::mutex mutex;
  std::set<const FtpConnection*> used;
  std::vector<int> made(8, 0);
  pool.Run(
      8,
      [&](size_t i, FtpConnection& c) {
        {
          std::lock_guard lock(mutex);
          used.insert(&c);
        }
        made[i] = c.MakeDir("a/" + std::to_string(i)) ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
      },
      nullptr, [](size_t) { return true; });
  EXPECT_EQ(used.size(), 4u);
  EXPECT_EQ(made, std::vector<int>(8, 1)) << "no connection fails as cancelled";
}
