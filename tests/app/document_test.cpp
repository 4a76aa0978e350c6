/*
 * Drives the editor's window through opening, saving, reverting, inserting and closing, and checks
 * each result in the editor's text, the bytes on disk, the caption and the status bar. The fixture
 * supplies a home folder for the files, the window, and a prompter that stands in for the user.
 * Answers and file choices are queued on the prompter before the call that will ask for them, and
 * the questions asked are read back from it afterwards. The prompter keeps its record until it is
 * cleared, so a test that counts questions or reads them all clears it between steps.
 */
#include "tests/app/window_fixture.h"

#include "shared/app_paths.h"

#include <QAction>
#include <QMenu>

#include <filesystem>

using DocumentTest = WindowTest;

// SaveDocument is called directly and writes although the document is clean and the toolbar button
// is disabled. The file shows that it did: three CR LF at the end go in, the editor holds all
// three, and one comes out.
TEST_F(DocumentTest, OpenShowsTheFileAndSavingGivesTheSameBytes) {
  std::string path = home->Write("site/index.htm", "<p>a</p>\r\n<p>b</p>\r\n\r\n\r\n");
  Start(path);
  EXPECT_EQ(Caption(), "Tamberly - index.htm");
  EXPECT_EQ(window->CurrentFile(), path);
  EXPECT_EQ(Text(), "<p>a</p>\r\n<p>b</p>\r\n\r\n\r\n");
  EXPECT_FALSE(window->DocumentDirty());
  EXPECT_FALSE(window->ToolButton(0, 2)->isEnabled()) << "nothing to save";
  ASSERT_TRUE(window->SaveDocument());
  EXPECT_EQ(ReadBytes(path), "<p>a</p>\r\n<p>b</p>\r\n") << "trailing line ends become one CR LF";
  EXPECT_EQ(window->StatusText(1), "Saving file in DOS/WIN format..");
}

// The setting changes the line ends inside the text: the CR LF between a and b is written as LF,
// while the one added at the end is still CR LF.
TEST_F(DocumentTest, SaveUnixWritesLineFeeds) {
  std::string path = home->Write("a.htm", "x");
  Start(path);
  window->settings.SaveUnix = true;
  window->rich()->SetText("a\r\nb");
  ASSERT_TRUE(window->SaveDocument());
  EXPECT_EQ(ReadBytes(path), "a\nb\r\n");
  EXPECT_EQ(window->StatusText(1), "Saving file in unix format..");
}

// A lone E9 byte is not valid UTF-8, so the file is read as a single-byte encoding and the editor
// holds the letter as C3 A9. The inserted tag makes the save write changed text, and the letter
// must return to the one byte E9.
TEST_F(DocumentTest, LegacyFilesKeepTheirEncoding) {
  std::string path = home->Write("old.htm", "caf\xE9\r\n");
  Start(path);
  EXPECT_EQ(Text(), "caf\xC3\xA9\r\n");
  window->rich()->SetSelStart(0);
  window->rich()->SetSelText("<b>");
  ASSERT_TRUE(window->SaveDocument());
  EXPECT_EQ(ReadBytes(path), "<b>caf\xE9\r\n");
}

TEST_F(DocumentTest, OpenFailuresChangeNothing) {
  std::string good = home->Write("good.htm", "kept");
  // The explicit length keeps the two NUL bytes. Built from the literal alone, the string would
  // end at the first NUL and the file would hold just the three letters, with nothing binary to
  // refuse.
  std::string binary = home->Write("pic.gif", std::string("GIF\0\0", 5));
  Start(good);
  struct Case {
    std::string path, message;
  } cases[] = {
      {binary, "An error occured while trying to open this file.\r\nYou can not open files with any binary data."},
      {home->File("missing.htm"), "File doesn't exist!"},
      {home->path(), "File doesn't exist!"},
  };
  // The cases share one window, so each also proves that the failure before it left good.htm open.
  // A folder gets the same message as a missing file.
  for (const auto& c : cases) {
    prompter.Clear();
    EXPECT_FALSE(window->OpenDocument(c.path));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, c.message);
    EXPECT_EQ(prompter.asked[0].title, "Open");
    EXPECT_EQ(window->CurrentFile(), good);
    EXPECT_EQ(Text(), "kept");
  }
}

TEST_F(DocumentTest, TheTemplateOpensAsAnUntitledDocument) {
  home->Write("autotag.dat", "<html>\r\n</html>");
  // The template is recognised by its file name, whatever the case of the letters and the folder
  // it lies in. It opens without a path, so saving cannot silently overwrite it.
  std::string copy = home->Write("sub/AutoTag.DAT", "<template/>");
  Start();
  EXPECT_EQ(Text(), "<html>\r\n</html>") << "a start without a file begins with the template";
  EXPECT_EQ(Caption(), "Tamberly - New File");
  EXPECT_FALSE(window->DocumentDirty());
  window->OpenDocument(copy);
  EXPECT_EQ(window->CurrentFile(), "");
  EXPECT_EQ(Caption(), "Tamberly - New File");
  EXPECT_EQ(Text(), "<template/>");
}

TEST_F(DocumentTest, NewUsesTheTemplateOrSaysItIsMissing) {
  home->Write("autotag.dat", "<html></html>");
  std::string page = home->Write("page.htm", "page");
  Start(page);
  window->FileNew();
  EXPECT_EQ(Text(), "<html></html>");
  EXPECT_EQ(window->CurrentFile(), "");
  EXPECT_FALSE(window->DocumentDirty());
  EXPECT_EQ(Caption(), "Tamberly - New File");
  EXPECT_TRUE(window->ToolButton(0, 2)->isEnabled()) << "a page from the template can be saved at once";

  // With the template gone, FileNew still replaces the page: it reports the missing file and
  // leaves an empty document.
  std::filesystem::remove(DataFile("autotag.dat"));
  window->FileNew();
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "AutoTag File was not found!\r\nYou can create a new one by clicking options.");
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(window->ToolButton(0, 2)->isEnabled()) << "nothing to save";

  // The template is still missing here. With the setting off FileNew does not report that, so a
  // count that stays at one rules out both that message and a save question.
  window->settings.AutoTagNew = false;
  window->rich()->SetText("");
  window->FileNew();
  EXPECT_EQ(prompter.asked.size(), 1u) << "an empty document is discarded without a question";
}

TEST_F(DocumentTest, SaveQuestionBranches) {
  struct Case {
    const char* what;
    bool titled;
    std::vector<Answer> answers;
    // Left empty, no file choice is queued, which is how the row with the cancelled dialog gets
    // its cancel.
    std::string fileChosen;  // for the Save As dialog of an untitled document
    bool proceeds;
    std::string question;
  } cases[] = {
      {"titled, Yes saves", true, {Answer::Yes}, "", true, "Save Changes to page.htm?"},
      {"titled, No discards", true, {Answer::No}, "", true, "Save Changes to page.htm?"},
      {"titled, Cancel stays", true, {Answer::Cancel}, "", false, "Save Changes to page.htm?"},
      {"untitled, Yes asks for a name", false, {Answer::Yes}, "index", true, "This file has not been saved, Save it now?"},
      {"untitled, dialog cancelled", false, {Answer::Yes}, "", false, "This file has not been saved, Save it now?"},
      {"untitled, No", false, {Answer::No}, "", true, "This file has not been saved, Save it now?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // googletest runs SetUp and TearDown once around the whole test, so the loop calls them itself
    // to give each row a new fixture. TearDown goes first because SetUp has already run.
    TearDown();
    SetUp();
    prompter.Clear();
    std::string page = home->Write("page.htm", "old");
    Start(c.titled ? page : "");
    window->rich()->SetText("new text");
    ASSERT_TRUE(window->DocumentDirty());
    for (Answer a : c.answers) prompter.Then(a);
    if (!c.fileChosen.empty()) prompter.ThenFile(home->File(c.fileChosen));
    EXPECT_EQ(window->QuerySaveChanges(), c.proceeds);
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked[0].text, c.question);
    // Proceeding is not the same as saving. No proceeds with the text unsaved and the document
    // still dirty, and Yes with a cancelled dialog neither saves nor proceeds.
    bool saved = c.answers[0] == Answer::Yes && c.proceeds;
    if (c.titled) {
      EXPECT_EQ(ReadBytes(page), saved ? "new text\r\n" : "old");
    }
    if (!c.fileChosen.empty()) {
      EXPECT_EQ(ReadBytes(home->File("index.htm")), "new text\r\n") << "a name without extension gets .htm";
      EXPECT_EQ(window->CurrentFile(), home->File("index.htm"));
    }
    EXPECT_EQ(window->DocumentDirty(), !saved) << "only a save makes the document clean";
  }
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheText) {
  std::string page = home->Write("site/page.htm", "old");
  Start(page);
  window->rich()->SetText("precious work");
  // Without its folder the page cannot be written, so every save below fails. The message depends
  // on the route: the save question and a direct SaveDocument word it differently.
  std::filesystem::remove_all(home->File("site"));  // the folder vanished (a removed disk)
  prompter.Then(Answer::Yes);
  EXPECT_FALSE(window->QuerySaveChanges());
  EXPECT_EQ(prompter.Texts().back(), "An error occured while trying to save.");
  EXPECT_EQ(Text(), "precious work");
  EXPECT_TRUE(window->DocumentDirty());

  prompter.Clear();
  EXPECT_FALSE(window->SaveDocument());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"An error occured while saving file."});
  EXPECT_EQ(window->StatusText(1), "Could not save file..");
  EXPECT_TRUE(window->DocumentDirty());

  prompter.Clear();
  // The Yes answers the save question that closing raises. The save fails again, so the close must
  // be refused and the window left visible and not busy.
  prompter.Then(Answer::Yes);
  EXPECT_FALSE(Close()) << "a failed save keeps the editor open";
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->Busy);
}

TEST_F(DocumentTest, OpenAsksForTheFileFirstThenAboutChanges) {
  std::string a = home->Write("a.htm", "A");
  std::string b = home->Write("b.htm", "B");
  Start(a);
  window->rich()->SetText("changed A");
  // Queued in the order they are used: the file dialog comes first, and the question about a.htm
  // follows once b.htm is chosen. Cancel at that point must drop the choice.
  prompter.ThenFile(b).Then(Answer::Cancel);
  window->FileOpen();
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  EXPECT_EQ(prompter.fileDialogs[0].request.title, "Open");
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save Changes to a.htm?"});
  EXPECT_EQ(Text(), "changed A") << "cancelled: the old document stays";
  EXPECT_EQ(window->CurrentFile(), a);

  prompter.Clear();
  prompter.ThenFile(b).Then(Answer::No);
  window->FileOpen();
  EXPECT_EQ(Text(), "B");
  EXPECT_EQ(window->lastDialogFile, b);
}

TEST_F(DocumentTest, RevertAndInsert) {
  std::string page = home->Write("page.htm", "on disk");
  std::string extra = home->Write("extra.txt", "[inserted]");
  // One NUL byte, enough to make the file count as binary.
  std::string binary = home->Write("x.bin", std::string("\0", 1));
  Start(page);
  window->rich()->SetText("edited");
  prompter.Then(Answer::No);
  window->FileRevert();
  EXPECT_EQ(Text(), "edited");
  EXPECT_EQ(prompter.asked.back().text, "Reload file and lose all changes?");
  prompter.Then(Answer::Yes);
  window->FileRevert();
  EXPECT_EQ(Text(), "on disk");
  EXPECT_FALSE(window->DocumentDirty());

  // Offset 3 lies just after "on ", so the insert lands before "disk".
  window->rich()->SetSelStart(3);
  prompter.ThenFile(extra);
  window->FileInsert();
  EXPECT_EQ(Text(), "on [inserted]disk");
  prompter.ThenFile(binary);
  window->FileInsert();
  EXPECT_EQ(Text(), "on [inserted]disk") << "an unreadable file inserts nothing";

  window->FileNew();
  // Cleared after FileNew so that the texts read below come from the revert alone. An untitled
  // page has no file to reload, so even a confirmed revert ends in the message.
  prompter.Clear();
  prompter.Then(Answer::Yes);
  window->FileRevert();
  EXPECT_EQ(prompter.Texts().back(), "File doesn't exist!");
}

TEST_F(DocumentTest, SaveAsAddsTheExtensionAndFailsSafely) {
  std::string page = home->Write("page.htm", "x");
  Start(page);
  prompter.ThenFile(home->File("copy"));
  window->FileSaveAs();
  EXPECT_EQ(window->CurrentFile(), home->File("copy.htm"));
  EXPECT_EQ(Caption(), "Tamberly - copy.htm");
  EXPECT_EQ(ReadBytes(home->File("copy.htm")), "x\r\n");

  // The folders in this path do not exist and the save does not create them. The document must
  // take the new name only after a successful write, or later saves would go to a file that was
  // never made.
  prompter.ThenFile(home->File("no/such/folder/x.txt"));
  window->FileSaveAs();
  EXPECT_EQ(window->CurrentFile(), home->File("copy.htm")) << "a failed Save As keeps the old name";

  window->FileNew();
  window->rich()->SetText("fresh");
  // A name that already has an extension keeps it: fresh.txt stays as it is, where "copy" above
  // became copy.htm.
  prompter.ThenFile(home->File("fresh.txt"));
  window->ToolbarSave();
  EXPECT_EQ(ReadBytes(home->File("fresh.txt")), "fresh\r\n") << "the toolbar's Save asks for a name when untitled";
}

TEST_F(DocumentTest, FileMenuEnabledStates) {
  std::string page = home->Write("page.htm", "x");
  Start(page);
  // The enabled states are worked out when the menu is about to open. The test emits that signal
  // itself instead of showing the menu, and must do so again after each change before reading an
  // action.
  emit window->Menu("mnuFile")->aboutToShow();
  EXPECT_FALSE(window->Action("mnuSave")->isEnabled());
  window->rich()->SetText("y");
  emit window->Menu("mnuFile")->aboutToShow();
  EXPECT_TRUE(window->Action("mnuSave")->isEnabled());
  EXPECT_TRUE(window->Action("mnuReColor")->isEnabled());
  window->SetColorActive(false);
  emit window->Menu("mnuFile")->aboutToShow();
  EXPECT_FALSE(window->Action("mnuReColor")->isEnabled());
  EXPECT_TRUE(window->Action("mnuNewBaseFolder")->isEnabled());
}
