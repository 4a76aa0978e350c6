// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publisher_app.h"

#include "editor/site/publish_handoff.h"
#include "platform/ftp_client.h"
#include "platform/publisher_channel.h"
#include "publisher/publish_window.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/publish_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/test_keyring.h"

#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Lets the event loop run until `done` holds or the time is up.
bool RunUntil(const std::function<bool()>& done, int ms = 20000) {
  // The wait is a nested event loop, so sockets, timers and windows on this thread keep working
  // while a test waits. Blocking the thread instead would also stop the upload it waits for.
  QEventLoop loop;
  QTimer poll;
  // The loop is the context object of the connection, so the lambda goes with it and cannot fire
  // after this call.
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(10);
  // The deadline quits the same loop as success does, so leaving the loop says nothing about the
  // outcome by itself.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  // A condition that holds already skips the loop, which saves waiting for the first poll.
  if (!done()) loop.exec();
  // Asked once more after the loop, so false means the time ran out with the condition still
  // unmet.
  return done();
}

// Holds a PublisherApp whose way of ending the process is replaced by a note of the exit code, so
// that a finished run does not take the test program with it.
struct App {
  explicit App(ScriptedPrompter& prompter) : app(prompter) {
    // The lambda keeps a pointer to this App, so an App must stay where it was built and must not
    // be copied.
    app.endProcess = [this](int code) { ended = code; };
  }
  PublisherApp app;
  // -1 means that endProcess was not called. Tests wait for a value of 0 or more to see a run end,
  // and expect -1 where the window has to stay open.
  int ended = -1;
};

// Builds the text of pub.ini by hand: the site under [*], then the files under [Files]. For {a, b}
// the second section reads 1=a, 2=b, Count=2. The password goes in scrambled, as the reader
// expects it.
std::string HandOffText(const FtpTestServer& server, const std::string& password, const std::string& base,
                        const std::vector<std::string>& files) {
  std::string text = "[*]\r\nHost=" + server.address() + "\r\nUser=" + server.user() +
                     "\r\nPass=" + ScramblePassword(password) + "\r\nAltDir=\r\nBaseDir=" + base + "\r\n[Files]\r\n";
  // Keys count from 1 while the vector counts from 0, hence i + 1.
  for (size_t i = 0; i < files.size(); ++i) text += std::to_string(i + 1) + "=" + files[i] + "\r\n";
  // Count comes last, which lets a test cut the text there and put in a number of its own.
  return text + "Count=" + std::to_string(files.size()) + "\r\n";
}

}  // namespace

TEST(PublisherStart, SwitchesThatEndAtOnce) {
  TempHome home;
  home.Write("pub.ini", "[*]\r\nHost=h\r\n");
  struct Case {
    const char* line;
    std::string message;
  } cases[] = {
      {"", "This program can only be opened by double clicking on a Publisher Profile File(*.ppl) in the file "
           "manager, or when opened by Tamberly."},
      {"/x", "This program can only be opened by double clicking on a Publisher Profile File(*.ppl) in the file "
             "manager, or when opened by Tamberly."},
      {"/l /nowhere/Missing.ppl", "The profile /nowhere/Missing.ppl does not exist!"},
  };
  // Each case has a fresh prompter, so asked[0] is the message of this start. The home folder is
  // shared, so pub.ini has to outlast all three starts.
  for (const auto& c : cases) {
    ScriptedPrompter prompter;
    App a(prompter);
    EXPECT_FALSE(a.app.Start(c.line)) << c.line;
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(prompter.asked[0].title, "Publisher");
    EXPECT_EQ(a.app.exitCode(), 2) << "a bad command line or profile";
    EXPECT_TRUE(std::filesystem::exists(home.File("pub.ini"))) << "the hand-off stays for a later start";
  }
}

// A profile opened from the file manager: nothing was handed over, and the site is found
// among the editor's base folders, as "publish /u" finds it; the upload then works.
TEST(PublisherStart, AProfileFindsItsSiteAmongTheBaseFolders) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/site";
  std::string page = home.Write("site/index.htm", "<p>\r\n");
  // The profile below names only the base folder and a file. Host, user and password can therefore
  // come only from this stored entry, matched by its folder.
  StoreBaseFolder(1, base, server.address(), server.user(), server.password());
  std::string profile = home.Write("site.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base +
                                                   "\r\ntotal=1\r\n[files]\r\n1=" + page + "\r\n");
  ScriptedPrompter prompter;
  App a(prompter);
  ASSERT_TRUE(a.app.Start("/l " + profile));
  EXPECT_EQ(a.app.session().profile.host, server.address());
  EXPECT_EQ(a.app.session().profile.pass, server.password());
  a.app.window()->UploadFiles();
  // upload() turns null once the run is over. A profile's run does not end the process, so waiting
  // for `ended` would not do here.
  EXPECT_TRUE(RunUntil([&] { return a.app.upload() == nullptr; }));
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Upload was completed successfully!"});
  // The page was written with CR LF and is read back with LF alone, which shows that an .htm file
  // goes as text.
  EXPECT_EQ(server.Read("index.htm"), "<p>\n");
}

// The window takes a site's password from the desktop keyring: after the editor's
// hand-off that names the keyring instead of carrying the password, and for a profile's
// base folder whose store keeps only the keyring's mark. A password the keyring does
// not hold is told before the login is tried.
TEST(PublisherStart, TheWindowLogsInWithThePasswordOfTheKeyring) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TestKeyring keyring;
  // Without a keyring to run against there is nothing to check, so the test is skipped rather than
  // failed.
  if (!keyring.running()) GTEST_SKIP() << keyring.why();
  // The password is kept under the address and the user together. The last part of this test
  // changes the user alone and must then find nothing.
  ASSERT_TRUE(keyring.Keep(server.address(), server.user(), server.password()));
  TempHome home;
  std::string base = home.path() + "/site";
  std::string index = home.Write("site/index.htm", "<p>\r\n");
  BaseFolder site;
  site.baseDir = base;
  site.ftpAddress = server.address();
  site.userId = server.user();
  // The site carries no password of its own, only the mark that it lies unread in the keyring.
  site.passwordPlace = PasswordPlace::KeyringUnread;
  {
    // This block ends the first App before the profile is opened, since a second one is refused
    // while the first lives.
    ASSERT_TRUE(WriteQuickPublishHandOff(site, {index}));
    // Looks for the scrambled form because that is how a hand-off would carry the password. If it
    // were there, the login below would prove nothing about the keyring.
    EXPECT_EQ(ReadBytes(home.File("pub.ini")).find(ScramblePassword(server.password())), std::string::npos);
    ScriptedPrompter prompter;
    App a(prompter);
    ASSERT_TRUE(a.app.Start("/q"));
    EXPECT_TRUE(RunUntil([&] { return a.ended >= 0; }));
    EXPECT_EQ(a.ended, 0);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Upload was completed successfully!"});
    EXPECT_EQ(server.Read("index.htm"), "<p>\n");
  }
  BaseFolderList list;
  list.Append(site);
  WriteBaseFolders(list);
  std::string profile = home.Write("site.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base +
                                                   "\r\ntotal=1\r\n[files]\r\n1=" + index + "\r\n");
  // The password the window has for the profile's site once it started, and what it said.
  auto passwordOfProfile = [&](std::vector<std::string>& told) {
    // Prompter and App live for one call, so `told` gets only the messages of this start and the
    // two starts never overlap.
    ScriptedPrompter prompter;
    App a(prompter);
    // Start is expected to succeed even when the keyring has no password: the user gets a message
    // and the window opens with an empty one.
    EXPECT_TRUE(a.app.Start("/l " + profile));
    told = prompter.Texts();
    return a.app.session().profile.pass;
  };
  std::vector<std::string> told;
  EXPECT_EQ(passwordOfProfile(told), server.password());
  EXPECT_TRUE(told.empty());
  // Only the user changes. The keyring still holds the entry for the old user, so the lookup has
  // to miss instead of handing out that password for ann.
  list.Find(1)->userId = "ann";
  WriteBaseFolders(list);
  EXPECT_EQ(passwordOfProfile(told), "");
  EXPECT_EQ(told, std::vector<std::string>{"The desktop keyring holds no password for ann on " + server.address() +
                                           " any more: enter it again in the editor, in the site's Base Folder Properties."});
}

// Numbered entries that the hand-off's Count promises but that name no file are told
// of, as "publish /u" tells of those of a profile.
TEST(PublisherStart, QuickPublishTellsOfEntriesThatNameNoFile) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/web";
  std::string index = home.Write("web/index.htm", "i");
  std::string handOff = HandOffText(server, server.password(), base, {index, ""});
  // The text is cut at Count= and given 4 instead of 2. Entry 1 names a file, entry 2 is empty,
  // and 3 and 4 are absent, hence "4 files but names only 1".
  home.Write("pub.ini", handOff.substr(0, handOff.find("Count=")) + "Count=4\r\n");
  ScriptedPrompter prompter;
  App a(prompter);
  ASSERT_TRUE(a.app.Start("/q"));
  EXPECT_TRUE(RunUntil([&] { return a.ended >= 0; }));
  // Only the first message matters here, and later ones may follow it, so the size is a lower
  // bound. It must be an ASSERT because the next line reads asked[0].
  ASSERT_GE(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "The hand-off file counts 4 files but names only 1 of them.");
  // The mismatch is only told: the one file that is named still goes.
  EXPECT_EQ(server.Read("index.htm"), "i");
}

TEST(PublisherStart, OneInstanceAndTheEditorsQuestions) {
  TempHome home;
  std::string base = home.path() + "/My Site";
  home.Write("My Site/index.htm", "x");
  // This hand-off has no BaseDir, so the folder checked below can come only from the command line.
  home.Write("pub.ini", "[*]\r\nHost=h\r\nUser=u\r\nPass=" + ScramblePassword("pw") + "\r\nAltDir=\r\n");
  ScriptedPrompter prompter;
  App first(prompter);
  // The capital letter, the two blanks and the blank at the end are deliberate. The switch is read
  // in either case and the path is trimmed outside, yet the blank within "My Site" has to stay.
  ASSERT_TRUE(first.app.Start("/B  " + base + " "));
  EXPECT_EQ(first.app.session().profile.baseDir, base);
  EXPECT_EQ(first.app.session().profile.pass, "pw");
  EXPECT_FALSE(std::filesystem::exists(home.File("pub.ini"))) << "read once and removed";
  EXPECT_TRUE(first.app.window()->isVisible());

  ScriptedPrompter secondPrompter;
  App second(secondPrompter);
  // `first` is still alive here, which is what makes this start fail.
  EXPECT_FALSE(second.app.Start("/b " + base));
  EXPECT_EQ(secondPrompter.Texts(), std::vector<std::string>{"Only one instance of the publisher can run at a time."});

  // The editor asks over the local socket; its client blocks, so it runs on a thread
  // while this one serves.
  QStringList captions;
  // These plain variables are written by the editor thread and read only after join(). Only `done`
  // is looked at while both threads run, so it alone is atomic.
  bool closed = false;
  std::atomic<bool> done{false};
  std::thread editor([&] {
    captions = PublisherWindowCaptions();
    closed = ClosePublisherWindows();
    done = true;
  });
  // Joining straight away would hang: the editor thread waits for answers that only this thread's
  // event loop can give.
  EXPECT_TRUE(RunUntil([&] { return done.load(); }));
  editor.join();
  EXPECT_EQ(captions, QStringList{"Publisher"});
  EXPECT_TRUE(closed);
  // Closing by the editor's request ends the process with code 0, as the later check of the hidden
  // window goes with it.
  EXPECT_TRUE(RunUntil([&] { return first.ended == 0; }));
  EXPECT_FALSE(first.app.window()->isVisible());
}

TEST(PublisherStart, QuickPublishEndToEnd) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/Web";
  std::string index = home.Write("Web/Index.htm", "<p>\r\n");
  std::string logo = home.Write("Web/img/Logo.gif", "GIF\r\n");
  // The third file lies outside the base folder. It has to be refused without holding up the other
  // two.
  home.Write("pub.ini", HandOffText(server, server.password(), base, {index, logo, "/etc/passwd"}));
  ScriptedPrompter prompter;
  App a(prompter);
  ASSERT_TRUE(a.app.Start("/q"));
  EXPECT_FALSE(std::filesystem::exists(home.File("pub.ini")));
  EXPECT_FALSE(a.app.window()->isVisible()) << "the main window stays hidden";
  // No one pressed a button: with /q the upload is already under way when Start returns.
  ASSERT_NE(a.app.upload(), nullptr);
  EXPECT_TRUE(RunUntil([&] { return a.ended >= 0; }));
  EXPECT_EQ(a.ended, 0);
  EXPECT_EQ(server.Read("Index.htm"), "<p>\n") << "the names keep their case";
  // The picture keeps its CR LF while the page above lost its CR, so the transfer type is chosen
  // file by file.
  EXPECT_EQ(server.Read("img/Logo.gif"), "GIF\r\n");
  EXPECT_EQ(server.Exists("passwd"), false);
  // Two messages in a fixed order: the refused file first, and the success of the rest at the end.
  ASSERT_EQ(prompter.asked.size(), 2u);
  EXPECT_NE(prompter.asked[0].text.find("/etc/passwd"), std::string::npos) << prompter.asked[0].text;
  EXPECT_EQ(prompter.asked[1].text, "Upload was completed successfully!");
  // files.dat keeps an entry under the full local path of a file that was sent. Any value will do,
  // since it is only compared with empty.
  EXPECT_NE(IniRead("*", logo, home.File("files.dat")), "");
}

TEST(PublisherStart, AFailedQuickPublishLeavesTheQueueInTheWindow) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/web";
  std::string index = home.Write("web/index.htm", "x");
  home.Write("pub.ini", HandOffText(server, "wrong", base, {index}));
  ScriptedPrompter prompter;
  App a(prompter);
  ASSERT_TRUE(a.app.Start("/q"));
  // Waits for the upload to go away rather than for `ended`, because a failed run must not end the
  // process.
  EXPECT_TRUE(RunUntil([&] { return a.app.upload() == nullptr; }));
  EXPECT_EQ(a.ended, -1);
  EXPECT_TRUE(a.app.window()->isVisible());
  // The file stays queued, so the user can try again from the window that is now shown.
  EXPECT_EQ(a.app.session().queue.Count(), 1);
  ASSERT_EQ(prompter.asked.size(), 1u);
  // 530 is FTP's reply to a login that was refused, so the server's own answer has to reach the
  // user.
  EXPECT_NE(prompter.asked[0].text.find("530"), std::string::npos);
}

TEST(PublisherUpload, CancelStopsTheFileUnderWayWithoutARejection) {
  FtpTestServer::Options slow;
  // The throttle and the 3 MiB file together keep the second file under way long enough for the
  // click to land in it.
  slow.throttle = 256 * 1024;
  FtpTestServer server(slow);
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/web";
  home.Write("web/a.htm", "a");
  home.Write("web/big.bin", std::string(3 * 1024 * 1024, 'b'));
  home.Write("web/z.htm", "z");
  home.Write("pub.ini", server.HandOff());
  ScriptedPrompter prompter;
  App a(prompter);
  ASSERT_TRUE(a.app.Start("/b " + base));
  // The order matters: a.htm is finished before the click, big.bin is under way and z.htm has not
  // begun. The checks at the end look at one file of each kind.
  for (const char* f : {"/a.htm", "/big.bin", "/z.htm"}) a.app.session().QueueFile(base + f);
  a.app.session().profile.connections = 1;  // z.htm would go beside big.bin otherwise
  a.app.window()->UploadFiles();
  UploadWindow* upload = a.app.upload();
  ASSERT_NE(upload, nullptr);
  // Read before the event loop runs again, so the status line is still at its first step.
  EXPECT_EQ(upload->statusLine()->text().toStdString(), "Connecting to " + server.address() + "...");
  bool clicked = false;
  QObject::connect(upload->progressBar(), &QProgressBar::valueChanged, upload, [&](int value) {
    // Within the second file: past the first third, up to the second (the bar counts the
    // bytes handed to the network, which may run ahead of the server).
    if (!clicked && value > 33 && value <= 66) {
      // Set before the click, so that a change of the bar caused by the click itself cannot click
      // a second time.
      clicked = true;
      upload->cancelButton()->click();
    }
  });
  EXPECT_TRUE(RunUntil([&] { return a.app.upload() == nullptr; }));
  EXPECT_TRUE(clicked);
  // The text after << is evaluated only when the check fails, so Texts()[0] is not read from an
  // empty list.
  EXPECT_TRUE(prompter.asked.empty()) << "no message after the user's Cancel: " << prompter.Texts()[0];
  EXPECT_EQ(server.Read("a.htm"), "a");
  EXPECT_FALSE(server.Exists("big.bin")) << "no part of the file under its name";
  EXPECT_FALSE(server.Exists(".big.bin.tamberly-upload")) << "nor under its temporary one";
  EXPECT_FALSE(server.Exists("z.htm"));
  // The mark in files.dat is made file by file: the finished one has it, and the one that was cut
  // off does not, so it still counts as unsent.
  EXPECT_NE(IniRead("*", base + "/a.htm", home.File("files.dat")), "");
  EXPECT_EQ(IniRead("*", base + "/big.bin", home.File("files.dat")), "");
  EXPECT_TRUE(a.app.window()->isVisible());
  EXPECT_EQ(a.ended, -1);
}

TEST(PublisherUpload, TheMinimisedWindowNamesTheFile) {
  TempHome home;
  ScriptedPrompter prompter;
  PublisherSession session(prompter);
  FtpConnection ftp;
  // The window is built without a run, and the connection is never opened. The test drives the
  // title through SetSending alone.
  UploadWindow window(session, ftp, nullptr);
  EXPECT_EQ(window.windowTitle(), "Uploading...");
  window.SetSending("a.gif", 2, 5);
  EXPECT_EQ(window.windowTitle(), "Uploading..");
  window.setWindowState(Qt::WindowMinimized);
  // SetSending is called again with the same values, so the window state is the only thing that
  // differs between the two titles.
  window.SetSending("a.gif", 2, 5);
  EXPECT_EQ(window.windowTitle(), "Sending a.gif (2 of 5)");
}

// Cancel and the close box end a run whose server has gone quiet, at once and without a
// message: before the greeting, and while a file waits for the server's answer.
TEST(PublisherUpload, CancelAndTheCloseBoxWhileTheServerStalls) {
  // Two places where the server goes quiet, each ended in both ways. An empty waitFor means there
  // is no status line to wait for, and the click comes as soon as the run is going.
  struct Case {
    const char* misbehave;
    const char* waitFor;  // the status line once the run is blocked
    bool closeBox;
  } cases[] = {
      {"silent", "", false},
      {"silent", "", true},
      {"stall-stor", "Sending file 1 of 1..", false},
      {"stall-stor", "Sending file 1 of 1..", true},
  };
  for (const auto& c : cases) {
    FtpTestServer::Options options;
    options.misbehave = c.misbehave;
    FtpTestServer server(options);
    ASSERT_TRUE(server.running()) << server.error();
    TempHome home;
    std::string base = home.path() + "/web";
    home.Write("web/index.htm", "i");
    home.Write("pub.ini", server.HandOff("Passive=True\r\n"));
    ScriptedPrompter prompter;
    App a(prompter);
    ASSERT_TRUE(a.app.Start("/b " + base));
    a.app.session().QueueFile(base + "/index.htm");
    a.app.window()->UploadFiles();
    UploadWindow* upload = a.app.upload();
    ASSERT_NE(upload, nullptr);
    // The run waits in a loop of its own: the click comes from a timer within it.
    bool clicked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // `clicked` is tested first, so after the click the timer no longer touches `upload`, which
      // may be gone by then.
      if (clicked || !upload->running()) return;
      // Looks at the first character, which is the terminator for an empty waitFor, so the status
      // test is skipped there.
      if (*c.waitFor && upload->statusLine()->text().toStdString() != c.waitFor) return;
      clicked = true;
      if (c.closeBox) upload->close();
      else upload->cancelButton()->click();
    });
    poll.start(20);
    // The limit is twice the usual 20 seconds, so a slow start does not pass for a run that cannot
    // be ended.
    EXPECT_TRUE(RunUntil([&] { return a.app.upload() == nullptr; }, 40000)) << c.misbehave << " did not end";
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(prompter.asked.empty()) << c.misbehave << ": " << prompter.Texts()[0];
    EXPECT_TRUE(a.app.window()->isVisible());
    EXPECT_FALSE(server.Exists("index.htm"));
  }
}

TEST(PublisherUpload, ANamedPipeInTheQueueNeitherHangsNorIsSent) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/web";
  home.Write("web/index.htm", "i");
  std::string pipe = base + "/feed.htm";
  // Opening a pipe to read blocks until something opens it to write, and nothing does so here. The
  // mode 0600 lets the owner read it, so a refusal is not a matter of rights.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  home.Write("pub.ini", server.HandOff());
  ScriptedPrompter prompter;
  App a(prompter);
  ASSERT_TRUE(a.app.Start("/b " + base));
  a.app.session().QueueFile(base + "/index.htm");
  // The pipe is queued after the page, and its .htm name looks like any other page: only the kind
  // of file sets it apart.
  a.app.session().QueueFile(pipe);
  a.app.window()->UploadFiles();
  EXPECT_TRUE(RunUntil([&] { return a.app.upload() == nullptr; }));
  // No fault of the server's: the others go.
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{
                pipe + " is a named pipe, not a file that can be sent.\r\n\r\nThe upload goes on with the other files.",
                "The upload is complete, except for 1 file that was not sent:\r\n" + pipe}));
  EXPECT_TRUE(server.Exists("index.htm"));
  EXPECT_FALSE(server.Exists("feed.htm"));
  EXPECT_TRUE(a.app.window()->isVisible());
}

// "Queue Changed Files" queues exactly what "publish --sync" would send, server sizes and
// all, so that the user sees the list before sending it.
TEST(PublisherWindow, QueueChangedFilesIsWhatASyncWouldSend) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/web";
  // Each file holds its own name as its content, so img/b.gif is 9 bytes long. That matters when
  // it is cut to 1 byte below.
  for (const char* f : {"index.htm", "news.htm", "img/a.gif", "img/b.gif", "docs/c.pdf"}) home.Write(std::string("web/") + f, f);
  StoreBaseFolder(1, base, server.address(), server.user(), server.password());
  // This first sync sends everything and leaves the records against which the later changes are
  // measured.
  ASSERT_EQ(Publish({"--sync", QString::fromStdString(base)}).exitCode, 0);
  home.Write("web/later.htm", "new");
  // The content stays the same and only the time moves. Five seconds ahead is well clear of a time
  // recorded a moment ago.
  std::filesystem::last_write_time(base + "/news.htm",
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  // Changed on the server: neither looks, since the stamp says the file went whole.
  std::filesystem::resize_file(server.root() + "/img/b.gif", 1);
  // A dry run only lists, so the same changes are still there for the window to find.
  Finished dry = Publish({"--sync", QString::fromStdString(base), "--dry-run"});
  ASSERT_EQ(dry.exitCode, 0) << dry.err;
  std::vector<std::string> wouldSend;
  // Takes the name between "send " and the end of the line. For "send news.htm" at 0 the line ends
  // at 13, and 13 - 0 - 5 gives the 8 letters of news.htm.
  for (size_t at = dry.out.find("send "); at != std::string::npos; at = dry.out.find("send ", at + 1))
    wouldSend.push_back(base + "/" + dry.out.substr(at + 5, dry.out.find('\n', at) - at - 5));
  // The two are news.htm with its new time and later.htm, which was never sent. The count also
  // keeps two empty lists from passing as equal.
  ASSERT_EQ(wouldSend.size(), 2u) << dry.out;

  ScriptedPrompter prompter;
  App a(prompter);
  ASSERT_TRUE(a.app.Start("/b " + base));
  a.app.window()->QueueChangedFiles();
  std::vector<std::string> queued;
  for (const auto& e : a.app.session().queue.Entries()) queued.push_back(e.key);
  // Compares the order as well as the names.
  EXPECT_EQ(queued, wouldSend);
  EXPECT_TRUE(prompter.asked.empty()) << prompter.Texts()[0];
  // The second call finds the same two files, adds neither and says so.
  a.app.window()->QueueChangedFiles();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"The changed files are in the queue already."});
}

// The window follows the rules of every other way to publish: what is private, and links
// that lead out of the base folder, are neither shown in the browser, nor queued by
// Queue Changed Files, nor by a profile or the editor's Quick Publish hand-off.
TEST(PublisherWindow, NothingPrivateIsShownOrQueued) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/web";
  // Only index.htm may go out. The others are a hidden folder, a hidden file, a file in a folder
  // that .publishignore names, and a backup copy.
  for (const char* f : {"index.htm", ".git/config", ".env", "notes/plan.htm", "page.htm~"})
    home.Write(std::string("web/") + f, f);
  home.Write("web/.publishignore", "notes/\n");
  home.Write("outside/secret.htm", "s");
  // The name passwd.htm is harmless in itself, so only the target of the link can rule it out. The
  // next link does the same with a whole folder.
  ASSERT_EQ(::symlink("/etc/passwd", (base + "/passwd.htm").c_str()), 0);
  ASSERT_EQ(::symlink((home.path() + "/outside").c_str(), (base + "/out").c_str()), 0);
  StoreBaseFolder(1, base, server.address(), server.user(), server.password());

  ScriptedPrompter prompter;
  App a(prompter);
  ASSERT_TRUE(a.app.Start("/b " + base));
  QStringList shown;
  for (int i = 0; i < a.app.window()->filelist()->count(); ++i) shown << a.app.window()->filelist()->item(i)->text();
  EXPECT_EQ(shown, QStringList{"index.htm"});
  a.app.window()->QueueChangedFiles();
  std::vector<std::string> queued;
  for (const auto& e : a.app.session().queue.Entries()) queued.push_back(e.key);
  EXPECT_EQ(queued, std::vector<std::string>{base + "/index.htm"});

  // Emptied so that index.htm can come into the queue again, this time from the profile.
  a.app.session().queue.Clear();
  std::string profile = home.Write("site.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base + "\r\ntotal=4\r\n[files]\r\n1=" +
                                                   base + "/.env\r\n2=" + base + "/passwd.htm\r\n3=" + base +
                                                   "/out/secret.htm\r\n4=" + base + "/index.htm\r\n");
  a.app.session().LoadProfile(profile);
  queued.clear();
  for (const auto& e : a.app.session().queue.Entries()) queued.push_back(e.key);
  // index.htm is the last of the four entries, so the refused ones before it do not stop the
  // loading.
  EXPECT_EQ(queued, std::vector<std::string>{base + "/index.htm"});
  ASSERT_FALSE(prompter.Texts().empty());
  // One message names all the refused files in the order of the profile, each with its own reason.
  EXPECT_EQ(prompter.Texts().back(),
            "These files are not published, so they were not queued:\r\n" + base +
                "/.env: left out by the built-in list (.env)\r\n" + base +
                "/passwd.htm: a link that leads out of the site's folder\r\n" + base +
                "/out/secret.htm: a link that leads out of the site's folder");
}
