// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publisher_session.h"

#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

// The window's part of the session, as far as these tests look at it.
struct WindowRecord : PublisherWindowHooks {
  // Folders are collected in order, while the caption keeps only the last text. A test can thus
  // tell both how often a folder was listed and what the title ended as.
  std::vector<std::string> listed;
  std::string caption = "Publisher";
  void ListFolder(const std::string& folder) override { listed.push_back(folder); }
  void SetCaption(const std::string& text) override { caption = text; }
  int FileTypeIcon(const std::string&) override { return 9; }
  void QueueChanged() override {}
};

// Gives each test a session that is joined to a recording window and has a base folder under the
// temporary home. The folder is not created, so these tests work with paths, not with files on
// disk.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.SetHooks(&window);
    base = home.path() + "/web";
    session.profile.SetBaseDir(base);
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& e : session.queue.Entries()) keys.push_back(e.key);
    return keys;
  }
  TempHome home;
  // The prompter stands before the session because members are built in the order of their
  // declaration, and the session is built with it.
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
  WindowRecord window;
  std::string base;
};

}  // namespace

TEST_F(SessionTest, SaveWritesTheQueueAndLoadAddsOnlyNewPaths) {
  ASSERT_TRUE(session.QueueFile(base + "/index.htm"));
  ASSERT_TRUE(session.QueueFile(base + "/img/A.gif"));
  EXPECT_FALSE(session.QueueFile(base + "/index.htm")) << "a queued path is skipped";
  std::string ppl = home.File("site.ppl");
  ASSERT_TRUE(session.SaveProfile(ppl));
  // The whole file is compared, so the line ends, the order of the keys and the empty line at the
  // start are all fixed. Keys count from 1, and total equals the number of entries.
  EXPECT_EQ(home.Read("site.ppl"), "\r\n[settings]\r\nversion=1.0\r\nbase=" + base +
                                       "\r\ntotal=2\r\n[files]\r\n1=" + base + "/index.htm\r\n2=" + base +
                                       "/img/A.gif\r\n");
  EXPECT_EQ(window.caption, "Publisher - site.ppl");

  PublisherSession other(prompter);
  WindowRecord otherWindow;
  other.SetHooks(&otherWindow);
  other.profile.SetBaseDir("/elsewhere");
  // This entry is in the queue before the load. It has to stay there although the profile brings
  // another base folder.
  other.QueueFile("/elsewhere/keep.htm");
  other.LoadProfile(ppl);
  EXPECT_EQ(other.profile.baseDir, base);
  EXPECT_EQ(otherWindow.listed, std::vector<std::string>{base});
  // One entry was there and two are loaded, which makes 3. The loaded ones follow the old one, so
  // img/A.gif is at index 2.
  ASSERT_EQ(other.queue.Count(), 3);
  EXPECT_EQ(other.queue.At(2).key, base + "/img/A.gif") << "names keep their case";
  EXPECT_EQ(other.queue.At(2).remotePath, "img/A.gif");
  EXPECT_EQ(other.queue.At(2).transferType, kBinary);
  // The saved count is set to the whole queue, not to the 2 entries of the profile. The session
  // therefore counts as unchanged right after loading.
  EXPECT_EQ(other.profile.savedCount, 3);
  EXPECT_EQ(otherWindow.caption, "Publisher - site.ppl");

  // Loading the same profile again adds nothing.
  other.LoadProfile(ppl);
  EXPECT_EQ(other.queue.Count(), 3);
}

// A base folder and files whose names end with a blank load as they were saved.
TEST_F(SessionTest, NamesWithBlanksAtTheirEndsSurviveASaveAndALoad) {
  PublisherSession saved(prompter);
  saved.profile.SetBaseDir(base + " ");
  ASSERT_TRUE(saved.QueueFile(base + " /index.htm "));
  // Quotes around a value are often stripped by readers of ini files, so this name shows whether
  // they survive the way out and back.
  ASSERT_TRUE(saved.QueueFile(base + " /\"quoted\""));
  std::string ppl = home.File("blanks.ppl");
  ASSERT_TRUE(saved.SaveProfile(ppl));
  session.LoadProfile(ppl);
  EXPECT_EQ(session.profile.baseDir, base + " ");
  EXPECT_EQ(Keys(), (std::vector<std::string>{base + " /index.htm ", base + " /\"quoted\""}));
  EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(SessionTest, SavingOverALongerProfileLeavesNoOldKeys) {
  // The old file has five entries and the new one two. Writing key by key over it would leave 3, 4
  // and 5 behind.
  std::string ppl = home.Write("old.ppl",
                               "[settings]\r\nversion=1.0\r\nbase=/x\r\ntotal=5\r\n[files]\r\n1=/x/1\r\n2=/x/2\r\n"
                               "3=/x/3\r\n4=/x/4\r\n5=/x/5\r\n[other]\r\nkey=value\r\n");
  session.QueueFile(base + "/a.htm");
  session.QueueFile(base + "/b.htm");
  ASSERT_TRUE(session.SaveProfile(ppl));
  std::string text = home.Read("old.ppl");
  EXPECT_EQ(text.find("3="), std::string::npos);
  EXPECT_EQ(text.find("[other]"), std::string::npos) << "the file is emptied first";
  EXPECT_NE(text.find("total=2"), std::string::npos);
}

TEST_F(SessionTest, AnInvalidProfileChangesNothing) {
  session.QueueFile(base + "/a.htm");
  // The first text lacks the version line. The empty one stands for a profile that is not there at
  // all.
  for (std::string content : {std::string("[settings]\r\nbase=/x\r\ntotal=1\r\n[files]\r\n1=/x/a\r\n"), std::string()}) {
    std::string ppl = home.Write("bad.ppl", content);
    // The file just written is left aside, and the path now names one that was never made.
    if (content.empty()) ppl = home.File("missing.ppl");
    prompter.Clear();
    session.LoadProfile(ppl);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"This does not seem to be a valid profile."});
    // The queue, the base folder and the caption are each checked, so a profile has to be judged
    // before any of it is taken over.
    EXPECT_EQ(session.queue.Count(), 1);
    EXPECT_EQ(session.profile.baseDir, base);
    EXPECT_EQ(window.caption, "Publisher");
  }
}

TEST_F(SessionTest, PathsOutsideTheBaseFolderAreRefusedWithOneMessage) {
  // Entry 2 begins with the base folder and leaves it again through "..", so comparing the
  // beginning of the path is not enough to refuse it. Entry 3 is plainly elsewhere.
  std::string ppl = home.Write("evil.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base +
                                               "\r\ntotal=4\r\n[files]\r\n1=" + base + "/ok.htm\r\n2=" + base +
                                               "/../secret.txt\r\n3=/etc/passwd\r\n4=" + base + "/img/b.gif\r\n");
  session.LoadProfile(ppl);
  // The valid entry after the two refused ones is still loaded.
  EXPECT_EQ(Keys(), (std::vector<std::string>{base + "/ok.htm", base + "/img/b.gif"}));
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_NE(prompter.asked[0].text.find(base + "/../secret.txt"), std::string::npos);
  EXPECT_NE(prompter.asked[0].text.find("/etc/passwd"), std::string::npos);
}

TEST_F(SessionTest, TheExitAndLoadQuestionsFollowTheEntryCount) {
  std::string ppl = home.File("three.ppl");
  for (const char* f : {"/a.htm", "/b.htm", "/c.htm"}) session.QueueFile(base + f);
  ASSERT_TRUE(session.SaveProfile(ppl));
  // Three entries are queued and three were saved, so there is nothing to ask.
  EXPECT_TRUE(session.MayClose());
  EXPECT_TRUE(prompter.asked.empty());

  // Two entries against a saved count of 3: the session now counts as changed.
  session.queue.RemoveRows({1});
  // The answer has to be set before the call, because the question is asked and answered within
  // it.
  prompter.Then(Answer::Cancel);
  EXPECT_FALSE(session.MayClose());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save this profile before exiting?"});

  // One removed and one added: the same count does not count as a change.
  session.QueueFile(base + "/d.htm");
  prompter.Clear();
  EXPECT_TRUE(session.MayClose());
  EXPECT_TRUE(prompter.asked.empty());

  // Loading while changed asks first; Yes saves the current profile.
  session.queue.RemoveRows({0});
  std::string second = home.Write("second.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base +
                                                    "\r\ntotal=1\r\n[files]\r\n1=" + base + "/z.htm\r\n");
  prompter.Then(Answer::Cancel);
  session.LoadProfile(second);
  EXPECT_EQ(prompter.Texts().back(), "Save the current profile first?");
  EXPECT_EQ(session.queue.Count(), 2) << "Cancel changes nothing";
  prompter.Then(Answer::Yes);
  session.LoadProfile(second);
  // Yes writes the two remaining entries to the profile that was open, before the second one is
  // loaded.
  EXPECT_NE(home.Read("three.ppl").find("total=2"), std::string::npos);
  // The two entries stay and z.htm joins them, which makes 3.
  EXPECT_EQ(session.queue.Count(), 3);
  EXPECT_EQ(window.caption, "Publisher - second.ppl");
}

TEST_F(SessionTest, SaveProfileCommand) {
  session.SaveProfileCommand();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please add files to the publish queu first."});
  EXPECT_EQ(prompter.asked[0].title, "Publish");

  session.QueueFile(base + "/a.htm");
  prompter.Clear();
  // Sets the file that the save dialog will return. No profile is open yet, so the command has to
  // ask for a name.
  prompter.ThenFile(home.File("chosen.ppl"));
  session.SaveProfileCommand();
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  EXPECT_TRUE(prompter.fileDialogs[0].save);
  EXPECT_EQ(prompter.fileDialogs[0].request.filter, "Publisher Profiles(*.ppl)|*.ppl");
  EXPECT_EQ(session.profile.profileFile, home.File("chosen.ppl"));

  // With a profile: No saves to it at once, Cancel does nothing.
  session.QueueFile(base + "/b.htm");
  prompter.Clear();
  prompter.Then(Answer::No);
  session.SaveProfileCommand();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save as different filename?"});
  EXPECT_TRUE(prompter.fileDialogs.empty());
  // The total went from 1 to 2 in the same file, so the save took place without a dialog.
  EXPECT_NE(home.Read("chosen.ppl").find("total=2"), std::string::npos);
}

TEST_F(SessionTest, AFailedSaveIsReportedAndKeepsTheOldProfile) {
  std::string ppl = home.File("site.ppl");
  session.QueueFile(base + "/a.htm");
  ASSERT_TRUE(session.SaveProfile(ppl));
  session.QueueFile(base + "/b.htm");
  // A file where the folder should be fails for root too.
  std::string locked = home.Write("not-a-folder", "x");
  // The path runs through a plain file as if it were a folder, so it cannot be opened for writing.
  EXPECT_FALSE(session.SaveProfile(locked + "/x.ppl"));
  EXPECT_EQ(prompter.Texts().back(), "The profile " + locked + "/x.ppl could not be saved.");
  // The name and the saved count move only after a save that worked. The count stays 1 with 2
  // files queued, so the session still counts as changed.
  EXPECT_EQ(session.profile.profileFile, ppl);
  EXPECT_EQ(session.profile.savedCount, 1);
}
