#include "publisher/upload_run.h"

#include "platform/ftp_client.h"
#include "publisher/publisher_session.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/support/temp_home.h"

#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

namespace {

// Everything the progress window would show.
struct ShownProgress : UploadView {
  std::vector<std::string> status, lines, sending;
  std::vector<int> progress;
  void SetStatus(const std::string& t) override { status.push_back(t); }
  void SetLocalLine(const std::string& t) override { lines.push_back(t); }
  void SetRemoteLine(const std::string& t) override { lines.push_back(t); }
  void SetProgress(int p) override { progress.push_back(p); }
  void SetSending(const std::string& name, int i, int n) override {
    sending.push_back(name + " " + std::to_string(i) + "/" + std::to_string(n));
  }
  bool Saw(const std::string& t) const { return std::find(status.begin(), status.end(), t) != status.end(); }
};

class UploadRunTest : public ::testing::Test {
 protected:
  explicit UploadRunTest(FtpTestServer::Options options = {}) : server(options) {}
  void SetUp() override {
    ASSERT_TRUE(server.running()) << server.error();
    base = home.path() + "/web";
    session.profile.SetBaseDir(base);
    session.profile.host = server.address();
    session.profile.user = server.user();
    session.profile.pass = server.password();
    session.profile.altDir = "public_html";
  }
  std::string Local(const std::string& relative, const std::string& bytes) {
    std::string path = home.Write("web/" + relative, bytes);
    session.QueueFile(path);
    return path;
  }
  UploadOutcome Run() {
    return UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, home.File("files.dat"));
  }
  std::string Recorded(const std::string& path) { return IniRead("*", path, home.File("files.dat")); }
  void ServerFolder(const std::string& relative) { std::filesystem::create_directories(server.root() + "/" + relative); }

  FtpTestServer server;
  TempHome home;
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
  EXPECT_EQ(view.lines[0], "Local: " + index);
  EXPECT_EQ(view.lines[1], "Remote: public_html/index.htm");
  EXPECT_EQ(view.sending[1], "style.css 2/3");
  std::vector<int> afterFiles;
  for (int p : view.progress)
    if (p == 33 || p == 67 || p == 100) afterFiles.push_back(p);
  EXPECT_EQ(afterFiles, (std::vector<int>{33, 67, 100}));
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
  prompter.Then(Answer::No);
  EXPECT_EQ(Run(), UploadOutcome::Declined);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text,
            "The directory public_html was not found.. Would you like to create it?\r\n\r\nIf you choose 'No' "
            "publishing will not preceed.");
  EXPECT_EQ(prompter.asked[0].buttons, Buttons::YesNo);
  EXPECT_FALSE(server.Exists("public_html"));
  EXPECT_EQ(Recorded(base + "/index.htm"), "");

  prompter.Clear();
  prompter.Then(Answer::Yes);
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_TRUE(view.Saw("Creating directory public_html"));
  EXPECT_EQ(server.Read("public_html/index.htm"), "x");
}

TEST_F(UploadRunTest, NewNestedFoldersAreMadeByTheRetry) {
  ServerFolder("public_html");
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
  view = ShownProgress();
  EXPECT_EQ(Run(), UploadOutcome::Sent);
  EXPECT_EQ(view.status.front(), "Connected.. Looking for directory, ...");
  EXPECT_EQ(server.Read("top.htm"), "t");
}

TEST_F(UploadRunTest, ASecondRefusalEndsTheRun) {
  ServerFolder("public_html");
  // A file where the folder "img" should be: neither the send nor the walk can succeed.
  std::ofstream(server.root() + "/public_html/img") << "in the way";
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

  // A local file that has gone fails both attempts the same way.
  session.queue.Clear();
  std::string gone = Local("gone.htm", "g");
  std::filesystem::remove(gone);
  prompter.Clear();
  EXPECT_EQ(Run(), UploadOutcome::Rejected);
  EXPECT_EQ(prompter.Texts().size(), 1u);
}

TEST_F(UploadRunTest, AWrongPasswordShowsTheServersReply) {
  Local("index.htm", "x");
  session.profile.pass = "not the password";
  EXPECT_EQ(Run(), UploadOutcome::ConnectFailed);
  ASSERT_EQ(prompter.asked.size(), 1u);
  const std::string& text = prompter.asked[0].text;
  std::string head = "A Connection with " + server.address() +
                     " could not be established. The ftp server returned the following information: \r\n\r\n530";
  EXPECT_EQ(text.substr(0, head.size()), head) << text;
  EXPECT_EQ(text.find("not the password"), std::string::npos);
  for (const auto& s : view.status) EXPECT_EQ(s.find("not the password"), std::string::npos);

  // Nobody at the address: no reply, the other message.
  session.profile.host = "127.0.0.1:1";
  prompter.Clear();
  EXPECT_EQ(Run(), UploadOutcome::ConnectFailed);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{
                                  "A Connection with 127.0.0.1:1 could not be established. Please verify that you "
                                  "have a valid PPP(OK) connection with an internet server."});
}

TEST_F(UploadRunTest, RemoteNamesThatLeaveTheSiteSendNothing) {
  Local("index.htm", "x");
  for (const char* altDir : {"../outside", "/etc"}) {
    session.profile.altDir = altDir;
    prompter.Clear();
    EXPECT_EQ(Run(), UploadOutcome::Unsafe) << altDir;
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(prompter.asked[0].text.find(altDir), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_empty(server.root()));
}

class ReadOnlyServerTest : public UploadRunTest {
 protected:
  static FtpTestServer::Options ReadOnly() {
    FtpTestServer::Options o;
    o.perm = "elr";
    return o;
  }
  ReadOnlyServerTest() : UploadRunTest(ReadOnly()) {}
};

TEST_F(ReadOnlyServerTest, AFolderThatCannotBeMadeIsReported) {
  Local("index.htm", "x");
  prompter.Then(Answer::Yes);
  EXPECT_EQ(Run(), UploadOutcome::NoWriteAccess);
  EXPECT_EQ(prompter.Texts().back(),
            "It seems you do not have write access to this ftp space. Please contact your system administrator..");
}
