// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publish_window.h"

#include "publisher/file_facts.h"
#include "publisher/file_properties_dialog.h"
#include "publisher/folder_listing.h"
#include "shared/atomic_write.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Drives the publisher's main window, its file properties dialog and the helpers behind that
// dialog's texts. The fixture builds a small site in a temporary home, points the session's
// profile at it and then creates the window. Tests act through window methods, menu actions or key
// events and read back the rows of both lists. Several also look into the session, because the
// queue and current folder held there must agree with what is shown.
class PublishWindowTest : public ::testing::Test {
 protected:
  // The files and the profile come before the window, which lists the base folder as it is
  // created: the first test reads the rows without a Refresh.
  void SetUp() override {
    base = home.path() + "/web";
    for (const char* f : {"b.htm", "a.gif", "c.shtml", "Img/logo.gif", "css/site.css"}) home.Write(std::string("web/") + f, "x");
    std::filesystem::create_directories(base + "/Zed.html");  // a folder that looks like a page
    session.profile.SetBaseDir(base);
    session.profile.altDir = "public_html";
    window = std::make_unique<PublishWindow>(session, false);
  }
  QStringList BrowserTexts() const {
    QStringList texts;
    for (int i = 0; i < window->filelist()->count(); ++i) texts << window->filelist()->item(i)->text();
    return texts;
  }
  // Makes the selection exactly these rows. Texts must match in full, and one that matches no row
  // is passed over silently, so a misspelt name shows up only in later checks.
  void Select(QStringList texts) {
    window->filelist()->clearSelection();
    for (int i = 0; i < window->filelist()->count(); ++i)
      if (texts.contains(window->filelist()->item(i)->text())) window->filelist()->item(i)->setSelected(true);
  }
  // The columns are 0 name, 1 local path, 2 remote path and 3 transfer type.
  QStringList QueueColumn(int column) const {
    QStringList texts;
    for (int i = 0; i < window->plist()->topLevelItemCount(); ++i) texts << window->plist()->topLevelItem(i)->text(column);
    return texts;
  }
  // The order of the members matters: they are destroyed from last to first, so the window goes
  // before the session it refers to, the session before its prompter, and the folder on disk after
  // them.
  TempHome home;
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
  std::unique_ptr<PublishWindow> window;
  std::string base;
};

}  // namespace

TEST_F(PublishWindowTest, TheBrowserStaysInsideTheBaseFolder) {
  EXPECT_EQ(window->windowTitle(), "Publisher");
  // Folders come first, then files, each sorted without regard to case; by character code "Img"
  // would stand before "css".
  EXPECT_EQ(BrowserTexts(), (QStringList{"css", "Img", "Zed.html", "a.gif", "b.htm", "c.shtml"}));
  Select({"Img"});
  window->ActivateBrowserRow();
  // The parent row shows the name of the folder it leads to, here the base folder "web".
  EXPECT_EQ(BrowserTexts(), (QStringList{".. [web]", "logo.gif"}));
  EXPECT_EQ(session.profile.currentFolder, base + "/Img");
  Select({".. [web]"});
  window->ActivateBrowserRow();
  EXPECT_EQ(BrowserTexts().first(), "css") << "no parent row at the base folder";
}

TEST_F(PublishWindowTest, TheEditorsTemporaryFilesAreNeitherListedNorQueued) {
  home.Write("web/.b.htm.a1B2c3.tamberly-tmp", "half a page");
  home.Write("web/.hidden.htm", "h");
  // Named like one, but no save of the editor makes such a name: the user's own file.
  home.Write("web/.n.htm.a-b-c-.tamberly-tmp", "n");
  // The files were written after the window had listed the folder, so it has to read it again.
  window->Refresh();
  // An ordinary dot file such as ".hidden.htm" is listed; a leading dot alone hides nothing.
  EXPECT_EQ(BrowserTexts(), (QStringList{"css", "Img", "Zed.html", ".hidden.htm", ".n.htm.a-b-c-.tamberly-tmp", "a.gif",
                                         "b.htm", "c.shtml"}));
  // The form is a dot, a name, a dot, six letters or digits, and the suffix. The failing rows each
  // break one part: no leading dot, five characters instead of six, no name between the dots, no
  // random part at all.
  struct Case {
    const char* name;
    bool temporary;
  } cases[] = {
      {".b.htm.a1B2c3.tamberly-tmp", true},  {".x.Q9w8e7.tamberly-tmp", true},
      {"b.htm.a1B2c3.tamberly-tmp", false},  {".b.htm.a1B2c.tamberly-tmp", false},
      {"..a1B2c3.tamberly-tmp", false},      {".b.htm.tamberly-tmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOwnTemporaryFile(c.name), c.temporary) << c.name;
}

TEST_F(PublishWindowTest, QueueingFromTheBrowser) {
  Select({"css", "a.gif"});
  window->AddSelectedFiles();
  EXPECT_EQ(QueueColumn(0), QStringList{"a.gif"}) << "folders are never queued";
  EXPECT_EQ(QueueColumn(2), QStringList{"public_html/a.gif"});
  // The selection still stands from above, so the same file is offered a second time.
  window->AddSelectedFiles();
  EXPECT_EQ(QueueColumn(0).size(), 1) << "a queued path is skipped";

  window->ClearAll();
  window->AddHtmlFiles();
  // "Zed.html" stays out because it is a folder, whatever its name says.
  EXPECT_EQ(QueueColumn(0), (QStringList{"b.htm", "c.shtml"}));
  // c.shtml counts as an HTML file for this command yet is sent as Binary: the two choices follow
  // different rules.
  EXPECT_EQ(QueueColumn(3), (QStringList{"Ascii", "Binary"}));
  EXPECT_EQ(QueueColumn(1), (QStringList{QString::fromStdString(base + "/b.htm"),
                                         QString::fromStdString(base + "/c.shtml")}));

  // Double click on a file row queues the selection too.
  Select({"a.gif"});
  window->ActivateBrowserRow();
  // The two pages from AddHtmlFiles plus a.gif.
  EXPECT_EQ(QueueColumn(0).size(), 3);
}

TEST_F(PublishWindowTest, QueueCommands) {
  Select({"a.gif", "b.htm", "c.shtml"});
  window->AddSelectedFiles();
  QTreeWidget* plist = window->plist();
  ASSERT_EQ(plist->topLevelItemCount(), 3);
  plist->topLevelItem(0)->setSelected(true);  // a.gif, Binary
  plist->topLevelItem(1)->setSelected(true);  // b.htm, Ascii
  // NoUpdate moves the focus to b.htm without dropping a.gif from the selection, so the menu
  // command below has two rows to act on.
  plist->setCurrentItem(plist->topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
  window->UpdateTypeChecks();
  // The selected rows have different types, so neither mark may be set.
  EXPECT_FALSE(window->mnuAscii()->isChecked());
  EXPECT_FALSE(window->mnuBinary()->isChecked());
  window->mnuAscii()->trigger();
  EXPECT_EQ(QueueColumn(3), (QStringList{"Ascii", "Ascii", "Binary"}));
  // The change has to reach the session's queue too, not just the text in the list.
  EXPECT_EQ(session.queue.At(0).transferType, kAscii);
  window->UpdateTypeChecks();
  EXPECT_TRUE(window->mnuAscii()->isChecked());

  // Every header click reverses the direction, whichever column it is.
  window->plist()->header()->sectionClicked(0);
  // The first click sorts upwards, which leaves these names as they were. The second click
  // therefore sorts downwards, though it is on another column, and puts Binary before Ascii.
  EXPECT_EQ(QueueColumn(0), (QStringList{"a.gif", "b.htm", "c.shtml"}));
  window->plist()->header()->sectionClicked(3);
  EXPECT_EQ(QueueColumn(3), (QStringList{"Binary", "Ascii", "Ascii"}));
  EXPECT_EQ(session.queue.At(0).name, "c.shtml") << "the upload goes in the shown order";

  plist->clearSelection();
  // The rows now read c.shtml, a.gif, b.htm, as the two Ascii rows kept their order. Deleting the
  // first and third leaves a.gif.
  plist->topLevelItem(0)->setSelected(true);
  plist->topLevelItem(2)->setSelected(true);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // Handed straight to the list, so the key arrives although the window is not shown and has no
  // focus.
  QApplication::sendEvent(plist, &del);
  EXPECT_EQ(QueueColumn(0), QStringList{"a.gif"});
  EXPECT_EQ(session.queue.Count(), 1);
}

TEST_F(PublishWindowTest, UploadingAnEmptyQueue) {
  bool started = false;
  // Stands in for the real upload: the test sees only whether it would have begun.
  window->startUpload = [&] { started = true; };
  window->UploadFiles();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No Files to publish!"});
  EXPECT_FALSE(started);
  Select({"b.htm"});
  window->AddSelectedFiles();
  // Shown first, since a window that was never visible would pass the last check without having
  // been hidden.
  window->show();
  window->UploadFiles();
  EXPECT_TRUE(started);
  EXPECT_FALSE(window->isVisible()) << "the main window hides while the upload runs";
}

TEST(FilePropertiesDialog, NamesAddressSizeAndTimes) {
  TempHome home;
  PublishProfile profile;
  profile.SetBaseDir(home.path());
  profile.host = "ftp.example.com";
  profile.user = "joe";
  profile.altDir = "public_html";
  QueueEntry entry;
  // 33600 bytes make the times easy to follow. A modem rate counts as a tenth of its bits in bytes
  // per second: 33600 / 3360 is 10.00, 33600 / 2880 is 11.67 and 33600 / 1440 is 23.33.
  entry.key = entry.localPath = home.Write("docs/a.htm", std::string(33600, 'x'));
  entry.remotePath = "public_html/docs/a.htm";
  entry.transferType = kAscii;
  FilePropertiesDialog dialog(profile, entry, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "File Properties");
  EXPECT_EQ(dialog.localBox()->text().toStdString(), entry.localPath);
  EXPECT_EQ(dialog.remoteBox()->text(), "public_html/docs/a.htm");
  EXPECT_EQ(dialog.urlBox()->text(), "http://www.example.com/~joe/docs/a.htm");
  EXPECT_EQ(dialog.sizeLabel()->text(), "33600 bytes");
  EXPECT_EQ(dialog.timeLabel(0)->text(), "33.6 - 10.00 sec(s)");
  EXPECT_EQ(dialog.timeLabel(1)->text(), "28.8 - 11.67 sec(s)");
  EXPECT_EQ(dialog.timeLabel(2)->text(), "14.4 - 23.33 sec(s)");
  EXPECT_TRUE(dialog.asciiOption()->isChecked());
  dialog.binaryOption()->setChecked(true);
  EXPECT_EQ(dialog.ChosenType(), kBinary);
}

TEST(FileFacts, WebAddressAndTimeLines) {
  struct Case {
    const char* host;
    const char* altDir;
    const char* remote;
    const char* url;
  } cases[] = {
      {"web.example.org", "", "a.htm", "http://www.web.example.org/~ann/a.htm"},
      {"ftp.example.com", "public_html", "public_html/docs/a.htm", "http://www.example.com/~ann/docs/a.htm"},
      {"127.0.0.1:49345", "", "img/photo 00.png", "http://127.0.0.1/~ann/img/photo%2000.png"},
      {"[::1]:2121", "", "a.htm", "http://[::1]/~ann/a.htm"},
      {"www.example.org:2121", "", "a.htm", "http://www.example.org/~ann/a.htm"},
      {"localhost", "", "a.htm", "http://localhost/~ann/a.htm"},
      {"example.org", "/htdocs", "/htdocs/x/a&b#c.htm", "http://www.example.org/~ann/x/a%26b%23c.htm"},
      {"example.org", "/", "/a.htm", "http://www.example.org/~ann/a.htm"},
  };
  for (const auto& c : cases) {
    PublishProfile p;
    p.host = c.host;
    p.user = "ann";
    p.altDir = c.altDir;
    EXPECT_EQ(ProbableWebUrl(p, c.remote), c.url) << c.host;
  }
  // 14400000 bytes at 1440 a second take 10,000 seconds, which shows the grouping comma.
  EXPECT_EQ(TransferTimeLine("14.4", 14400000, 1440), "14.4 - 10,000.00 sec(s)");
  EXPECT_EQ(TransferTimeLine("33.6", 0, 3360), "33.6 - 0.00 sec(s)");
}

// Without a mouse: the Menu key and Shift+F10 open the menu of the row that has the
// focus, and Home selects the first row even where it has the focus already, so that
// Enter acts on it.
TEST_F(PublishWindowTest, TheListsWorkFromTheKeyboard) {
  window->show();
  QListWidget* browser = window->filelist();
  browser->setFocus();
  // Gives row 0 the focus without selecting it, the state in which Home does not move the focus
  // and must still select.
  browser->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  ASSERT_TRUE(browser->selectedItems().isEmpty());
  QTest::keyClick(browser, Qt::Key_Return);
  EXPECT_EQ(session.profile.currentFolder, base) << "nothing selected, nothing happens";
  QTest::keyClick(browser, Qt::Key_Home);
  // Asserted, because the next line reads the first element.
  ASSERT_EQ(browser->selectedItems().size(), 1);
  EXPECT_EQ(browser->selectedItems()[0]->text(), "css");
  QTest::keyClick(browser, Qt::Key_Return);
  EXPECT_EQ(session.profile.currentFolder, base + "/css");

  window->ListFolder(base);
  browser->setCurrentRow(3, QItemSelectionModel::NoUpdate);  // a.gif
  // keyClick has to return while the menu is still open for the checks to see it, so the window
  // must not open it with a blocking exec(). Escape closes it before the next pass.
  for (auto [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    QTest::keyClick(browser, key, modifiers);
    ASSERT_TRUE(window->popFiles()->isVisible()) << key;
    EXPECT_EQ(browser->selectedItems().size(), 1);
    EXPECT_EQ(browser->selectedItems()[0]->text(), "a.gif") << "the menu is the focused row's";
    QTest::keyClick(window->popFiles(), Qt::Key_Escape);
  }
  QTest::keyClick(browser, Qt::Key_Menu);
  ASSERT_TRUE(window->popFiles()->isVisible());
  // No arrow key is sent first: the menu must open with its default entry already active, or
  // Return would do nothing.
  QTest::keyClick(window->popFiles(), Qt::Key_Return);  // its default entry, "Add &Selected Files"
  EXPECT_EQ(QueueColumn(0), QStringList{"a.gif"});

  QTreeWidget* queue = window->plist();
  queue->setFocus();
  queue->setCurrentItem(queue->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
  // Clears the selection but leaves the focus on the row, so the menu has to find its row by the
  // focus.
  queue->clearSelection();
  QTest::keyClick(queue, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(window->popPublish()->isVisible());
  EXPECT_TRUE(window->mnuBinary()->isChecked()) << "the marks are the focused row's";
  QTest::keyClick(window->popPublish(), Qt::Key_Return);  // "&Remove"
  EXPECT_TRUE(QueueColumn(0).isEmpty());
}
