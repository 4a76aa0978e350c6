// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell_ops.h"

#include "shared/prompter.h"
#include "tests/support/hang_guard.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The prompter hands out the answers queued with Then and records each question in asked, so a
// test can check both what was asked and what the answer led to.
TEST(ShellDelete, AsksThenSendsToTheTrash) {
  TempHome home(false);
  std::string file = home.Write("site/old page.htm", "x");
  fs::create_directories(home.File("site/img"));
  ScriptedPrompter prompter;
  prompter.Then(Answer::No);
  EXPECT_FALSE(ShellDelete({file}, prompter));
  EXPECT_TRUE(fs::exists(file)) << "No keeps the file";
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Are you sure you want to send 'old page.htm' to the Trash?");

  // Empties the record, so that asked[0] below is the new question and not the one answered No.
  prompter.Clear();
  prompter.Then(Answer::Yes);
  // One question covers the whole batch: a single item is named in it, several are counted. The
  // folder is given with a trailing slash, which must not hide its name.
  EXPECT_TRUE(ShellDelete({file, home.File("site/img/")}, prompter));
  EXPECT_EQ(prompter.asked[0].text, "Are you sure you want to send these 2 items to the Trash?");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(home.File("site/img")));
  // Desktop trash folders keep the items themselves in "files". XDG_DATA_HOME must be set here,
  // since a std::string cannot be built from the null pointer getenv would return.
  std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files";
  EXPECT_TRUE(fs::exists(trash + "/old page.htm")) << "the file can be restored from the Trash";
}

TEST(ShellDelete, VanishedFileIsReported) {
  TempHome home(false);
  ScriptedPrompter prompter;
  prompter.Then(Answer::Yes);
  EXPECT_FALSE(ShellDelete({home.File("gone.htm")}, prompter));
  // back() takes the last text, as the confirmation was asked before the failure was reported.
  EXPECT_EQ(prompter.asked.back().text, "Cannot delete gone.htm: Cannot find the specified file.");
  // An empty list is no success either.
  EXPECT_FALSE(ShellDelete({}, prompter));
}

TEST(ShellCopy, NeverReplacesWithoutAsking) {
  TempHome home(false);
  std::string a = home.Write("src/a.htm", "new a");
  std::string b = home.Write("src/b.htm", "new b");
  home.Write("dst/a.htm", "old a");
  home.Write("dst/b.htm", "old b");
  ScriptedPrompter prompter;
  // Answers are used in the order of the sources: No goes to a.htm, Yes to b.htm. The final states
  // below show that skipping the first does not stop the second.
  prompter.Then(Answer::No).Then(Answer::Yes);
  EXPECT_FALSE(ShellCopy({a, b}, home.File("dst"), prompter)) << "a file kept by No is not a full success";
  EXPECT_EQ(home.Read("dst/a.htm"), "old a");
  EXPECT_EQ(home.Read("dst/b.htm"), "new b");
  ASSERT_EQ(prompter.asked.size(), 2u);
  EXPECT_EQ(prompter.asked[0].text,
            "This folder already contains a file named 'a.htm'.\n\nWould you like to replace the existing file?");
  EXPECT_EQ(home.Read("src/a.htm"), "new a") << "copying leaves the source";
  // Copy and move must ask the same question. Both rounds answer No, so dst/a.htm keeps its text
  // for the second round and for the check after the loop.
  for (bool move : {false, true}) {
    prompter.Clear();
    prompter.Then(Answer::No);
    if (move) ShellMove({a}, home.File("dst"), prompter);
    else ShellCopy({a}, home.File("dst"), prompter);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].title, "Confirm File Replace") << "a question, not an error";
    EXPECT_EQ(prompter.asked[0].icon, Icon::Question);
  }
  EXPECT_EQ(home.Read("dst/a.htm"), "old a");

  prompter.Clear();
  prompter.Then(Answer::Cancel);
  EXPECT_FALSE(ShellCopy({a, b}, home.File("dst"), prompter));
  // Both files exist in dst, so going on after Cancel would have asked a second question about
  // b.htm.
  EXPECT_EQ(prompter.asked.size(), 1u) << "Cancel stops at once";
}

TEST(ShellCopy, ANamedPipeIsReportedNotWaitedFor) {
  // Set up before anything touches the pipe: opening a named pipe for reading waits until some
  // process opens it for writing, and here none does.
  HangGuard guard;
  TempHome home(false);
  std::string pipe = home.File("pipe.htm");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directories(home.File("dst"));
  ScriptedPrompter prompter;
  EXPECT_FALSE(ShellCopy({pipe}, home.File("dst"), prompter));
  // No answer is queued and the complete list of texts is compared, so the refusal has to be the
  // one thing shown.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Cannot copy pipe.htm: It is not a regular file."});
  EXPECT_FALSE(fs::exists(home.File("dst/pipe.htm")));
}

TEST(ShellCopy, FoldersCopyIntoTheSameFolderAndItself) {
  TempHome home(false);
  home.Write("site/img/x.gif", "gif");
  home.Write("site/index.htm", "page");
  ScriptedPrompter prompter;
  // The destination is the folder that img already lies in. Here it ends in a slash and in the
  // file's copy below it does not, and both must be recognised as the same place.
  EXPECT_TRUE(ShellCopy({home.File("site/img")}, home.File("site/"), prompter));
  EXPECT_EQ(home.Read("site/Copy of img/x.gif"), "gif");
  EXPECT_TRUE(ShellCopy({home.File("site/index.htm")}, home.File("site"), prompter));
  EXPECT_EQ(home.Read("site/Copy of index.htm"), "page") << "a copy beside its original gets a new name";
  EXPECT_EQ(home.Read("site/index.htm"), "page");

  // A folder outside site, so the whole tree can be copied without the copy becoming part of its
  // own source.
  fs::create_directories(home.File("backup"));
  EXPECT_TRUE(ShellCopy({home.File("site")}, home.File("backup"), prompter));
  EXPECT_EQ(home.Read("backup/site/img/x.gif"), "gif");

  prompter.Clear();
  // Copying site into site/img would keep meeting the files it had just made, so it is refused
  // before anything is copied.
  EXPECT_FALSE(ShellCopy({home.File("site")}, home.File("site/img"), prompter));
  EXPECT_EQ(prompter.asked.back().text,
            "Cannot copy site: The destination folder is a subfolder of the source folder.");
}

TEST(ShellMove, MovesAndAsksAboutConflicts) {
  TempHome home(false);
  std::string a = home.Write("src/a b.htm", "new");
  home.Write("dst/a b.htm", "old");
  std::string c = home.Write("src/c.htm", "c");
  ScriptedPrompter prompter;
  // One answer is enough, because just "a b.htm" has a namesake in dst; c.htm moves without a
  // question.
  prompter.Then(Answer::No);
  EXPECT_FALSE(ShellMove({a, c}, home.File("dst"), prompter)) << "a skipped item is not a full success";
  EXPECT_EQ(home.Read("dst/a b.htm"), "old");
  EXPECT_TRUE(fs::exists(a)) << "a skipped file stays where it was";
  EXPECT_EQ(home.Read("dst/c.htm"), "c");
  EXPECT_FALSE(fs::exists(c));

  prompter.Clear();
  prompter.Then(Answer::Yes);
  EXPECT_TRUE(ShellMove({a}, home.File("dst"), prompter));
  EXPECT_EQ(home.Read("dst/a b.htm"), "new");
  EXPECT_FALSE(fs::exists(a));

  prompter.Clear();
  // Treating the file as a conflict with itself would be harmful: replacing would remove the
  // destination, which is also the source.
  EXPECT_FALSE(ShellMove({home.File("dst/c.htm")}, home.File("dst"), prompter));
  EXPECT_EQ(home.Read("dst/c.htm"), "c") << "moving onto itself loses nothing";
  // A missing destination folder is a failure. Taken as a new name, it would turn c.htm into a
  // file called "nowhere".
  EXPECT_FALSE(ShellMove({home.File("dst/c.htm")}, home.File("nowhere"), prompter));
  EXPECT_EQ(home.Read("dst/c.htm"), "c");
}

// The cases share their files and run in order: a.htm has to survive the refused renames for the
// last case to rename it.
TEST(ShellRename, NeverReplaces) {
  TempHome home(false);
  std::string a = home.Write("a.htm", "a");
  home.Write("b.htm", "b");
  ScriptedPrompter prompter;
  // An empty message means that the prompter must not be used at all, so a successful rename asks
  // nothing.
  struct Case {
    std::string from, to;
    bool ok;
    std::string message;
  } cases[] = {
      {a, home.File("b.htm"), false,
       "Cannot rename a.htm: A file with the name you specified already exists. Specify a different file name."},
      {home.File("gone.htm"), home.File("x.htm"), false, "Cannot rename gone.htm: Cannot find the specified file."},
      {a, home.File(""), false, "Cannot rename a.htm: You must type a file name."},
      {a, home.File("Ä *name\".htm"), true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    prompter.Clear();
    EXPECT_EQ(ShellRename(c.from, c.to, prompter), c.ok);
    if (c.message.empty()) {
      EXPECT_TRUE(prompter.asked.empty());
    } else {
      ASSERT_EQ(prompter.asked.size(), 1u);
      EXPECT_EQ(prompter.asked[0].text, c.message);
      EXPECT_EQ(prompter.asked[0].title, "Error Renaming File");
    }
  }
  // Read after all the cases: b.htm kept its text, and the odd name with a star, a quote and a
  // non-ASCII letter holds what was in a.htm.
  EXPECT_EQ(home.Read("b.htm"), "b");
  EXPECT_EQ(home.Read("Ä *name\".htm"), "a");
}
