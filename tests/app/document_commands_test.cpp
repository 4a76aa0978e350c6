// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/command_group_fixture.h"
#include "tests/app/window_fixture.h"

#include "editor/app/options_dialog.h"
#include "shared/app_paths.h"
#include "shared/paths.h"
#include "tests/document/generated_files.h"
#include "tests/support/hang_guard.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>

using DocumentTest = WindowTest;

// Blank lines at the end are part of the file: opening shows them and saving writes them back, so
// a document nobody changed gives identical bytes.
TEST_F(DocumentTest, OpenShowsTheFileAndSavingGivesTheSameBytes) {
  std::string path = home->Write("site/index.htm", "<p>a</p>\r\n<p>b</p>\r\n\r\n\r\n");
  Start(path);
  EXPECT_EQ(Caption(), "Tamberly - index.htm");
  EXPECT_EQ(window->Documents().CurrentFile(), path);
  EXPECT_EQ(Text(), "<p>a</p>\r\n<p>b</p>\r\n\r\n\r\n");
  EXPECT_FALSE(window->Documents().DocumentDirty());
  EXPECT_FALSE(window->Views().panes().toolHold[0]->button(2)->isEnabled()) << "nothing to save";
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_EQ(ReadBytes(path), "<p>a</p>\r\n<p>b</p>\r\n\r\n\r\n") << "an unchanged file is saved as it was";
  EXPECT_EQ(window->Frame().StatusText(1), "Saving file in DOS/WIN format..");
}

// A file's own line ends beat SaveUnix, which decides only for a new document. Typed lines arrive
// with CR LF and are saved in the file's form. In the mixed file the old ends stay as they are,
// one by one, and just the added line gets CR LF. A new document is also given a line end at its
// end, while a file that had none there stays without.
TEST_F(DocumentGroupTest, FilesKeepTheirLineEndsAndTheOptionDecidesForNewOnes) {
  struct Case {
    const char* what;
    const char* file;  // nullptr: a new document
    bool saveUnix;
    std::string typed;  // put in front of the text
    std::string bytes;
    const char* status;
  } cases[] = {
      {"a Unix file, the option off", "a\nb\n", false, "x\r\n", "x\na\nb\n", "Saving file in unix format.."},
      {"a DOS file, the option on", "a\r\nb\r\n", true, "x\r\n", "x\r\na\r\nb\r\n", "Saving file in DOS/WIN format.."},
      {"no line end at the end stays so", "a\nb", false, "x", "xa\nb", "Saving file in unix format.."},
      {"mixed ends: new lines get CR LF", "a\nb\r\nc\n", false, "x\r\n", "x\r\na\nb\r\nc\n",
       "Saving file in DOS/WIN format.."},
      {"a new document, the option on", nullptr, true, "a\r\nb", "a\nb\n", "Saving file in unix format.."},
      {"a new document, the option off", nullptr, false, "a\r\nb", "a\r\nb\r\n", "Saving file in DOS/WIN format.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs fresh documents and a fresh folder, so the fixture is rebuilt in place; the
    // framework's own TearDown then closes the last one.
    TearDown();
    SetUp();
    std::string path = home->File("page.htm");
    if (c.file) home->Write("page.htm", c.file);
    if (c.file) ASSERT_TRUE(documents->OpenDocument(path));
    else documents->StartEmpty();
    // Set after the document exists and just before saving, so the option is seen to count at save
    // time.
    host.settings.SaveUnix = c.saveUnix;
    view->SetSelStart(0);
    view->SetSelText(c.typed);
    ASSERT_TRUE(documents->SaveDocumentAs(path));
    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_EQ(host.status[0], c.status);
  }
}

// The byte E9 is not valid UTF-8 here, so it is read as the é of an 8-bit encoding and shown as
// the two bytes C3 A9. Saving has to turn it back into one byte; writing the editor's UTF-8 would
// change text the user never touched.
TEST_F(DocumentTest, LegacyFilesKeepTheirEncoding) {
  std::string path = home->Write("old.htm", "caf\xE9\r\n");
  Start(path);
  EXPECT_EQ(Text(), "caf\xC3\xA9\r\n");
  window->rich()->SetSelStart(0);
  window->rich()->SetSelText("<b>");
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_EQ(ReadBytes(path), "<b>caf\xE9\r\n");
}

TEST_F(DocumentTest, OpenFailuresChangeNothing) {
  std::string good = home->Write("good.htm", "kept");
  std::string binary = home->Write("pic.gif", std::string("GIF\0\0", 5));
  Start(good);
  struct Case {
    std::string path, message;
  } cases[] = {
      {binary, "An error occured while trying to open this file.\r\nYou can not open files with any binary data."},
      {home->File("missing.htm"), "File doesn't exist!"},
      {home->path(), FileNameOfPath(home->path()) + " is not a regular file.\r\nFolders, named pipes and devices cannot be opened."},
  };
  for (const auto& c : cases) {
    prompter.Clear();
    EXPECT_FALSE(window->Documents().OpenDocument(c.path));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, c.message);
    EXPECT_EQ(prompter.asked[0].title, "Open");
    // A failed open must not give up the document that is already there, so its name and text are
    // compared after each of the failures.
    EXPECT_EQ(window->Documents().CurrentFile(), good);
    EXPECT_EQ(Text(), "kept");
  }
}

TEST_F(DocumentTest, TheTemplateOpensAsAnUntitledDocument) {
  home->Write("autotag.dat", "<html>\r\n</html>");
  // The template is known by its file name, here in another folder and with other upper and lower
  // case. It opens without a name of its own, so saving the page does not write over the template.
  std::string copy = home->Write("sub/AutoTag.DAT", "<template/>");
  Start();
  EXPECT_EQ(Text(), "<html>\r\n</html>") << "a start without a file begins with the template";
  EXPECT_EQ(Caption(), "Tamberly - New File");
  EXPECT_FALSE(window->Documents().DocumentDirty());
  window->Documents().OpenDocument(copy);
  EXPECT_EQ(window->Documents().CurrentFile(), "");
  EXPECT_EQ(Caption(), "Tamberly - New File");
  EXPECT_EQ(Text(), "<template/>");
}

TEST_F(DocumentTest, NewUsesTheTemplateOrSaysItIsMissing) {
  home->Write("autotag.dat", "<html></html>");
  std::string page = home->Write("page.htm", "page");
  Start(page);
  window->Documents().FileNew();
  EXPECT_EQ(Text(), "<html></html>");
  EXPECT_EQ(window->Documents().CurrentFile(), "");
  // A page made from the template is clean and can be saved all the same. The Save button
  // therefore does not simply follow DocumentDirty, and neither state may be derived from the
  // other.
  EXPECT_FALSE(window->Documents().DocumentDirty());
  EXPECT_EQ(Caption(), "Tamberly - New File");
  EXPECT_TRUE(window->Views().panes().toolHold[0]->button(2)->isEnabled()) << "a page from the template can be saved at once";
  {
    OptionsDialog options(*window);  // recolours the page and puts its flag back
    options.accept();
  }
  EXPECT_FALSE(window->Documents().DocumentDirty());
  EXPECT_TRUE(window->Views().panes().toolHold[0]->button(2)->isEnabled()) << "and still can after Options OK";

  // With the template gone FileNew still makes a new document, an empty one, after the message.
  // Save is then off, unlike for a page from the template.
  std::filesystem::remove(DataFile("autotag.dat"));
  window->Documents().FileNew();
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "AutoTag File was not found!\r\nYou can create a new one by clicking options.");
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(window->Views().panes().toolHold[0]->button(2)->isEnabled()) << "nothing to save";

  window->settings.AutoTagNew = false;
  window->rich()->document().SetText("");
  window->Documents().FileNew();
  EXPECT_EQ(prompter.asked.size(), 1u) << "an empty document is discarded without a question";
}

// QuerySaveChanges tells its caller whether to go on: true after a save or a No, false after
// Cancel or when the Save As dialog is given up. A document without a name gets a different
// question, and Yes leads to that dialog.
TEST_F(DocumentTest, SaveQuestionBranches) {
  struct Case {
    const char* what;
    bool titled;
    std::vector<Answer> answers;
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
    TearDown();
    SetUp();
    prompter.Clear();
    std::string page = home->Write("page.htm", "old");
    Start(c.titled ? page : "");
    window->rich()->document().SetText("new text");
    ASSERT_TRUE(window->Documents().DocumentDirty());
    for (Answer a : c.answers) prompter.Then(a);
    if (!c.fileChosen.empty()) prompter.ThenFile(home->File(c.fileChosen));
    EXPECT_EQ(window->Documents().QuerySaveChanges(), c.proceeds);
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked[0].text, c.question);
    // Yes alone does not mean a save: in the row with the cancelled dialog the answer is Yes but
    // the call does not proceed, so the document has to stay dirty.
    bool saved = c.answers[0] == Answer::Yes && c.proceeds;
    if (c.titled) {
      EXPECT_EQ(ReadBytes(page), saved ? "new text" : "old") << "the file had no line end at its end";
    }
    if (!c.fileChosen.empty()) {
      EXPECT_EQ(ReadBytes(home->File("index.htm")), "new text\r\n") << "a name without extension gets .htm";
      EXPECT_EQ(window->Documents().CurrentFile(), home->File("index.htm"));
    }
    // After No the call proceeds with the document still dirty; dropping the text is left to
    // whoever asked.
    EXPECT_EQ(window->Documents().DocumentDirty(), !saved) << "only a save makes the document clean";
  }
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheText) {
  std::string page = home->Write("site/page.htm", "old");
  Start(page);
  window->rich()->document().SetText("precious work");
  std::filesystem::remove_all(home->File("site"));  // the folder vanished (a removed disk)
  prompter.Then(Answer::Yes);
  EXPECT_FALSE(window->Documents().QuerySaveChanges());
  EXPECT_EQ(prompter.Texts().back(), "An error occured while trying to save.\r\nNo such file or directory");
  EXPECT_EQ(Text(), "precious work");
  EXPECT_TRUE(window->Documents().DocumentDirty());

  prompter.Clear();
  // No answer is queued here, so the question about the vanished file takes its default and the
  // save goes ahead, to fail because the folder is gone too. The text and the dirty flag have to
  // survive that, since the editor now holds the only copy.
  EXPECT_FALSE(window->Documents().SaveDocument());
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"page.htm was deleted or moved by another program.\r\n"
                                                        "Save it again as " + page + "?",
                                                        "An error occured while saving file.\r\nNo such file or directory"}));
  EXPECT_EQ(window->Frame().StatusText(1), "Could not save file..");
  EXPECT_TRUE(window->Documents().DocumentDirty());

  prompter.Clear();
  prompter.Then(Answer::Yes);
  EXPECT_FALSE(Close()) << "a failed save keeps the editor open";
  EXPECT_TRUE(window->isVisible());
  // The busy state has to be given back on the failure path too, or the window that stays open
  // would remain busy.
  EXPECT_FALSE(window->Frame().Busy());
}

TEST_F(DocumentTest, OpenAsksForTheFileFirstThenAboutChanges) {
  std::string a = home->Write("a.htm", "A");
  std::string b = home->Write("b.htm", "B");
  Start(a);
  window->rich()->document().SetText("changed A");
  // The question about changes comes when a file has already been picked. Cancel has to drop that
  // choice without touching the open document.
  prompter.ThenFile(b).Then(Answer::Cancel);
  window->Documents().FileOpen();
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  EXPECT_EQ(prompter.fileDialogs[0].request.title, "Open");
  EXPECT_EQ(prompter.fileDialogs[0].request.initialFolder, FolderOfPath(a)) << "the page's folder, where its neighbours are";
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save Changes to a.htm?"});
  EXPECT_EQ(Text(), "changed A") << "cancelled: the old document stays";
  EXPECT_EQ(window->Documents().CurrentFile(), a);

  prompter.Clear();
  prompter.ThenFile(b).Then(Answer::No);
  window->Documents().FileOpen();
  EXPECT_EQ(Text(), "B");
  EXPECT_EQ(window->Documents().LastDialogFile(), b);

  // A page in another folder: the next dialog starts there, Save As too.
  std::string c = home->Write("site/sub/c.htm", "C");
  ASSERT_TRUE(window->Documents().OpenDocument(c));
  prompter.Clear();
  // No file is queued for these two dialogs, as only the folder each starts in is looked at. b.htm
  // was the last file picked, but the open document c.htm decides.
  window->Documents().FileOpen();
  window->Documents().FileSaveAs();
  ASSERT_EQ(prompter.fileDialogs.size(), 2u);
  EXPECT_EQ(prompter.fileDialogs[0].request.initialFolder, FolderOfPath(c));
  EXPECT_EQ(prompter.fileDialogs[1].request.initialFolder, FolderOfPath(c));
}

TEST_F(DocumentTest, RevertAndInsert) {
  std::string page = home->Write("page.htm", "on disk");
  std::string extra = home->Write("extra.txt", "[inserted]");
  std::string binary = home->Write("x.bin", std::string("\0", 1));
  Start(page);
  window->rich()->document().SetText("edited");
  prompter.Then(Answer::No);
  window->Documents().FileRevert();
  EXPECT_EQ(Text(), "edited");
  EXPECT_EQ(prompter.asked.back().text, "Reload file and lose all changes?");
  prompter.Then(Answer::Yes);
  window->Documents().FileRevert();
  EXPECT_EQ(Text(), "on disk");
  EXPECT_FALSE(window->Documents().DocumentDirty());
  EXPECT_EQ(window->Documents().CurrentFile(), page) << "the document still belongs to its file";

  window->rich()->SetSelStart(3);
  prompter.ThenFile(extra);
  window->Documents().FileInsert();
  EXPECT_EQ(Text(), "on [inserted]disk");
  prompter.ThenFile(binary);
  window->Documents().FileInsert();
  EXPECT_EQ(Text(), "on [inserted]disk") << "an unreadable file inserts nothing";

  // FileNew may ask about the edited text, so the record is cleared after it. The new document has
  // no file to reload, and Revert reports that even after a Yes.
  window->Documents().FileNew();
  prompter.Clear();
  prompter.Then(Answer::Yes);
  window->Documents().FileRevert();
  EXPECT_EQ(prompter.Texts().back(), "File doesn't exist!");
}

TEST_F(DocumentTest, SaveAsAddsTheExtensionAndFailsSafely) {
  std::string page = home->Write("page.htm", "x");
  Start(page);
  // From here on copy.htm is the document's file. Its text x is written without a line end because
  // the opened page had none; the document that began as new gets one, as the bytes of fresh.txt
  // show.
  prompter.ThenFile(home->File("copy"));
  window->Documents().FileSaveAs();
  EXPECT_EQ(window->Documents().CurrentFile(), home->File("copy.htm"));
  EXPECT_EQ(Caption(), "Tamberly - copy.htm");
  EXPECT_EQ(ReadBytes(home->File("copy.htm")), "x");

  prompter.ThenFile(home->File("no/such/folder/x.txt"));
  // The name may change only once the write has worked; otherwise the next Save would go to a file
  // that was never made.
  window->Documents().FileSaveAs();
  EXPECT_EQ(window->Documents().CurrentFile(), home->File("copy.htm")) << "a failed Save As keeps the old name";

  window->Documents().FileNew();
  window->rich()->document().SetText("fresh");
  prompter.ThenFile(home->File("fresh.txt"));
  window->Documents().ToolbarSave();
  EXPECT_EQ(ReadBytes(home->File("fresh.txt")), "fresh\r\n") << "the toolbar's Save asks for a name when untitled";
}

TEST_F(DocumentTest, FileMenuEnabledStates) {
  std::string page = home->Write("page.htm", "x");
  Start(page);
  // The entries are brought up to date when the menu is about to show, so the signal is sent again
  // after each change.
  emit window->Menu("mnuFile")->aboutToShow();
  EXPECT_FALSE(window->Action("mnuSave")->isEnabled());
  window->rich()->document().SetText("y");
  emit window->Menu("mnuFile")->aboutToShow();
  EXPECT_TRUE(window->Action("mnuSave")->isEnabled());
  EXPECT_TRUE(window->Action("mnuReColor")->isEnabled());
  window->Colouring().SetColorActive(false);
  emit window->Menu("mnuFile")->aboutToShow();
  EXPECT_FALSE(window->Action("mnuReColor")->isEnabled());
  EXPECT_TRUE(window->Action("mnuNewBaseFolder")->isEnabled());
}

// Generated files of every encoding and line-end form through the real editor, coloured:
// opened and saved untouched they come back byte for byte; one edit typed with the keys
// (a character, Delete, Enter) changes only what it typed.
TEST_F(DocumentTest, OpenEditSaveGivesTheFileBackWithOnlyTheEdit) {
  Start();
  // Autoindent could add blanks after Enter, which would not be part of the expected edit.
  window->settings.autoindent = false;
  ASSERT_TRUE(window->Colouring().ColorActive());
  // A fixed seed gives the same samples in every run, so the round named in a failure can be
  // repeated.
  Generator gen(1306);
  for (int round = 0; round < 200; ++round) {
    Sample sample = gen.File(8);
    std::string bytes = sample.Bytes();
    std::string path = home->Write("page" + std::to_string(round) + ".htm", bytes);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + ::testing::PrintToString(bytes));
    ASSERT_TRUE(window->Documents().OpenDocument(path));
    ASSERT_EQ(Text(), sample.EditorText());
    ASSERT_TRUE(window->Documents().SaveDocument());
    ASSERT_EQ(ReadBytes(path), bytes) << "unchanged";

    const Document& doc = window->document();
    // The line end that a new line gets in this document when it is saved, needed to work out the
    // bytes expected after Enter.
    std::string style(LineEndText(doc.SaveLineEnds(LineEnds::CrLf)));
    // The edit carries its own expected editor text and file, worked out from the sample and not
    // from what the editor shows, so the editor is compared with an independent result.
    Edit edit = gen.RandomEdit(sample, doc.Encoding(), style);
    window->rich()->SetSelStart(sample.EditorOffset(edit.line, edit.at));
    window->rich()->SetSelLength(0);
    switch (edit.kind) {
      case EditKind::Insert: {
        // A key of a keyboard layout with the character (QTest spells only ASCII).
        QString typed = QString::fromStdString(edit.typed);
        QTest::sendKeyEvent(QTest::Press, window->rich(), Qt::Key_unknown, typed, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window->rich(), Qt::Key_unknown, typed, Qt::NoModifier);
        break;
      }
      // Delete at the end of a line joins it with the next, so both kinds use one key and differ
      // in where the caret was set.
      case EditKind::Delete:
      case EditKind::Join: QTest::keyClick(window->rich(), Qt::Key_Delete); break;
      case EditKind::Split: QTest::keyClick(window->rich(), Qt::Key_Return); break;
      case EditKind::None: break;
    }
    ASSERT_EQ(Text(), edit.editorText);
    ASSERT_TRUE(window->Documents().SaveDocument());
    std::string saved = ReadBytes(path);
    // Exact bytes are compared only when the sample and the new line end are of one style. Other
    // files are held to DiffersOnlyBy alone, called with 2 instead of 0.
    if (OneStyle(sample, style)) {
      EXPECT_EQ(saved, edit.expected.Bytes());
    }
    EXPECT_TRUE(DiffersOnlyBy(bytes, saved, edit, doc.Encoding(), OneStyle(sample, style) ? 0 : 2))
        << ::testing::PrintToString(saved);
  }
}

TEST_F(DocumentTest, SaveAsksBeforeOverwritingOrRecreatingWhatAnotherProgramChanged) {
  std::string page = home->Write("page.htm", "mine\n");
  Start(page);
  window->rich()->document().SetText("edited");
  // Written after the file was opened, so the disk no longer holds what the editor read.
  home->Write("page.htm", "theirs, newer\n");
  const std::string changed = "page.htm was changed by another program.\r\nOverwrite it with the text in the editor?";

  prompter.Then(Answer::No);
  EXPECT_FALSE(window->Documents().SaveDocument());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{changed});
  EXPECT_EQ(prompter.asked[0].defaultButton, 1) << "No is the default";
  EXPECT_EQ(ReadBytes(page), "theirs, newer\n");
  EXPECT_EQ(window->Frame().StatusText(1), "File not saved..");
  EXPECT_TRUE(window->Documents().DocumentDirty());

  prompter.Clear();
  // The answers follow the order of the questions: Yes to saving, then No to overwriting. That No
  // makes the whole call false, so leaving stops with the other program's text intact.
  prompter.Then(Answer::Yes).Then(Answer::No);
  EXPECT_FALSE(window->Documents().QuerySaveChanges()) << "the save question on leaving asks too";
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Save Changes to page.htm?", changed}));
  EXPECT_EQ(ReadBytes(page), "theirs, newer\n");

  prompter.Clear();
  prompter.Then(Answer::Yes);
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_EQ(ReadBytes(page), "edited\n");
  prompter.Clear();
  // A save has to renew what the editor remembers of the file, or it would take its own writing
  // for another program's and ask each time.
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_TRUE(prompter.asked.empty()) << "its own save is no change";

  std::filesystem::remove(page);
  const std::string gone = "page.htm was deleted or moved by another program.\r\nSave it again as " + page + "?";
  prompter.Then(Answer::No);
  EXPECT_FALSE(window->Documents().SaveDocument());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{gone});
  EXPECT_FALSE(std::filesystem::exists(page));
  prompter.Clear();
  prompter.Then(Answer::Yes);
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_EQ(ReadBytes(page), "edited\n");
}

TEST_F(DocumentTest, ComingBackToTheEditorNoticesWhatAnotherProgramDid) {
  std::string page = home->Write("page.htm", "mine\n");
  Start(page);
  home->Write("page.htm", "theirs\n");
  prompter.Then(Answer::Yes);
  window->Documents().CheckDocumentOnDisk();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"page.htm was changed by another program.\r\nReload it?"});
  // The file has a lone LF but the editor's text holds CR LF: reading brings line ends into one
  // form, and saving turns them back.
  EXPECT_EQ(Text(), "theirs\r\n");
  EXPECT_FALSE(window->Documents().DocumentDirty());
  EXPECT_EQ(window->Documents().CurrentFile(), page);
  window->Documents().CheckDocumentOnDisk();
  EXPECT_EQ(prompter.asked.size(), 1u) << "nothing new";

  window->rich()->document().SetText("my work");
  home->Write("page.htm", "theirs again\n");
  prompter.Clear();
  // No answer is queued, so the question takes its default button, which is No, and the edited
  // text survives.
  window->Documents().CheckDocumentOnDisk();
  ASSERT_EQ(prompter.Texts(),
            std::vector<std::string>{"page.htm was changed by another program.\r\nReload it and lose your changes?"});
  EXPECT_EQ(prompter.asked[0].defaultButton, 1) << "unsaved work is kept unless the user says otherwise";
  EXPECT_EQ(Text(), "my work");
  window->Documents().CheckDocumentOnDisk();
  EXPECT_EQ(prompter.asked.size(), 1u) << "each change is told once";

  window->Documents().SaveDocumentAs(page);  // answered by default: No
  std::filesystem::remove(page);
  // Removes the overwrite question of the save above, so that just the notice about the deleted
  // file is compared.
  prompter.Clear();
  window->Documents().CheckDocumentOnDisk();
  // A deleted file brings a notice and no choice, because the editor may hold the last copy. The
  // document has to count as unsaved and Save has to be on, or that text could be lost on closing.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"page.htm was deleted or moved by another program.\r\n"
                                                       "Its text stays in the editor; Save writes it again."});
  EXPECT_TRUE(window->Documents().DocumentDirty());
  EXPECT_TRUE(window->Views().panes().toolHold[0]->button(2)->isEnabled());
  EXPECT_EQ(Text(), "my work");
}

// A named pipe never freezes the editor: it is a file that cannot be read, wherever it
// comes from (the command line, the Open and Insert dialogs, the template).
TEST_F(DocumentTest, ANamedPipeIsAFileThatCannotBeRead) {
  // Opening a named pipe for reading normally blocks until someone opens it for writing, and
  // nobody does so here. Code that opened first and looked at the kind of file afterwards would
  // hang.
  HangGuard guard;
  std::string pipe = home->File("pipe.htm");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The template is a pipe as well, so FileNew meets one without the user having named it.
  ASSERT_EQ(::mkfifo(home->File("autotag.dat").c_str(), 0600), 0);
  const std::string refused = "pipe.htm is not a regular file.\r\nFolders, named pipes and devices cannot be opened.";
  Start(pipe);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{refused});
  EXPECT_EQ(window->Documents().CurrentFile(), "");

  prompter.Clear();
  prompter.ThenFile(pipe);
  window->Documents().FileOpen();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{refused});
  prompter.ThenFile(pipe);
  window->Documents().FileInsert();
  EXPECT_EQ(Text(), "");

  prompter.Clear();
  // A template that cannot be read brings the same message as one that is missing.
  window->Documents().FileNew();
  EXPECT_EQ(prompter.Texts(),
            std::vector<std::string>{"AutoTag File was not found!\r\nYou can create a new one by clicking options."});
  window->rich()->document().SetText("work");
  // Opening a pipe for writing can block too when nobody reads it, so Save As has to find out what
  // the name stands for before it writes.
  prompter.ThenFile(pipe);
  window->Documents().FileSaveAs();
  EXPECT_EQ(prompter.Texts().back(), "An error occured while saving file.\r\nNot a regular file (a named pipe or a device)")
      << "a pipe is not replaced by a file";
}

TEST_F(DocumentTest, ANameWithBlanksAtItsEndsIsTheFileItNames) {
  // On this file system "page.htm " and "page.htm" are two files: a save must not go to the other.
  std::string blank = home->Write("page.htm ", "blank\n");
  std::string plain = home->Write("page.htm", "plain\n");
  // The name has to be kept exactly as given. Without its last blank it would lead to the plain
  // page, and the save would overwrite that one. Both files are read afterwards for this reason.
  Start(blank);
  EXPECT_EQ(window->Documents().CurrentFile(), blank);
  window->rich()->SetSelStart(0);
  window->rich()->SetSelText("edited ");
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_EQ(ReadBytes(blank), "edited blank\n");
  EXPECT_EQ(ReadBytes(plain), "plain\n");
}
