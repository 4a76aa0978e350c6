// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/image_builder.h"

#include "shared/prompter.h"
#include "shared/registry.h"
#include "tests/builders/dialog_helpers.h"
#include "tests/builders/test_images.h"
#include "tests/support/temp_home.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Drives the image dialog through its widgets and public calls against a temporary site folder,
// checking the folder list, the preview, the finished tag, the alignment buttons and the natural
// size window. The fixture writes the pictures before each test, Open() shows a dialog whose
// callback appends to wrapped, and the scripted prompter records the messages that the dialog
// raises. The last folder passes from one dialog to the next through the registry value "imgbuild"
// under this key, stored on both reject() and accept(), so some tests close a dialog before they
// read the value or open another.
constexpr const char* kDirectories = "Software\\Emberfold\\Tamberly\\Directories";

// The dialog's callback captures the fixture, so a dialog must not outlive it; the tests keep
// theirs in locals.
class ImageBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    site = home.File("site");
    img = site + "/img";
    // Creates site and img as parents too, so it has to come before the pictures are written.
    std::filesystem::create_directories(img + "/Sub folder");
    std::filesystem::create_directories(img + "/.thumbnails");
    std::filesystem::create_directories(img + "/ARCHIVE");
    ASSERT_TRUE(WriteGif(img + "/logo.gif", 120, 60));
    ASSERT_TRUE(WriteImage(img + "/Photo.JPG", 40, 30, "JPEG"));
    ASSERT_TRUE(WriteImage(img + "/shot.png", 10, 10, "PNG"));
    // Has a picture's extension and signature but no usable data, so it gets a row in the list and
    // still fails to preview.
    home.Write("site/img/broken.gif", "GIF89a not really");
    home.Write("site/img/notes.txt", "not a picture\r\n");
  }

  std::unique_ptr<ImageBuilder> Open(const std::string& currentFile = "") {
    // The two halves of the tag are joined with "|" into one string, so an expected value that
    // ends in "|" means an empty closing half.
    auto builder = std::make_unique<ImageBuilder>(
        currentFile, [this](const std::string& begin, const std::string& end) { wrapped.push_back(begin + "|" + end); },
        prompter, nullptr);
    builder->show();
    return builder;
  }

  static std::vector<std::string> Texts(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
  }

  TempHome home;
  ScriptedPrompter prompter;
  std::string site, img;
  std::vector<std::string> wrapped;
};

}  // namespace

TEST_F(ImageBuilderTest, FolderRowsAndPictureFiles) {
  auto builder = Open();
  builder->ListImageFolder(img);
  EXPECT_EQ(Texts(builder->list()), (std::vector<std::string>{".. [site]", "Archive", "Sub folder", "broken.gif",
                                                              "logo.gif", "Photo.JPG", "shot.png"}))
      << "folders first, hidden folders and other files left out, names in capitals shown in title case";
  EXPECT_EQ(builder->CurrentFolder(), img);
  ASSERT_NE(builder->Row(img + "/ARCHIVE"), nullptr) << "the key keeps the real name";

  // In the listing of img the parent row ".. [site]" is keyed by the parent's full path, which is
  // why Row(site) finds it. Activating a row refills the list, so rows are looked up again each
  // time and not kept.
  builder->ActivateRow(builder->Row(site));
  EXPECT_EQ(builder->CurrentFolder(), site);
  builder->ActivateRow(builder->Row(img));
  EXPECT_EQ(builder->CurrentFolder(), img);

  builder->ListImageFolder(home.File("gone"));
  EXPECT_EQ(prompter.Texts().back(), "Disk Not Ready!");
  EXPECT_EQ(prompter.asked.back().title, "Disk Error");
  EXPECT_EQ(builder->CurrentFolder(), img) << "the list keeps its old content";
  // One parent row, two folders and four pictures, the same seven as before the failed listing.
  EXPECT_EQ(builder->list()->count(), 7);
}

TEST_F(ImageBuilderTest, DrivesAndTheWayBackToThem) {
  auto builder = Open();
  EXPECT_EQ(builder->CurrentFolder(), "root") << "nothing stored: the drive list";
  QListWidgetItem* root = builder->Row("/");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->text().endsWith(" (/)")) << root->text().toStdString();
  QListWidgetItem* homeRow = builder->Row(QDir::homePath().toStdString());
  ASSERT_NE(homeRow, nullptr);
  EXPECT_EQ(homeRow->text(), "Home (" + QDir::homePath() + ")");

  builder->ActivateRow(homeRow);
  // The home folder counts as a drive here, so its first row goes to the drive list and not to the
  // folder above it on disk.
  EXPECT_EQ(builder->list()->item(0)->text(), ".. [root]") << "the top of a drive leads back to the drive list";
  builder->ActivateRow(builder->list()->item(0));
  EXPECT_EQ(builder->CurrentFolder(), "root");
  builder->reject();
  EXPECT_EQ(RegReadString(RegRoot::CurrentUser, kDirectories, "imgbuild"), "root");
}

TEST_F(ImageBuilderTest, TheLastFolderIsShownAgain) {
  {
    auto builder = Open();
    builder->ListImageFolder(img);
    builder->reject();
  }
  EXPECT_EQ(RegReadString(RegRoot::CurrentUser, kDirectories, "imgbuild"), img);
  EXPECT_EQ(Open()->CurrentFolder(), img);
  // Nothing in the test creates this folder, so the stored path leads nowhere when the next dialog
  // reads it.
  RegWriteString(RegRoot::CurrentUser, kDirectories, "imgbuild", home.File("deleted"));
  EXPECT_EQ(Open()->CurrentFolder(), "root") << "a folder that no longer exists gives the drive list";
}

TEST_F(ImageBuilderTest, PreviewAndInvalidImages) {
  auto builder = Open();
  builder->ListImageFolder(img);
  // visualItemRect() gives viewport coordinates, so the click must go to the viewport and not to
  // the list widget itself.
  QTest::mouseClick(builder->list()->viewport(), Qt::LeftButton, {},
                    builder->list()->visualItemRect(builder->Row(img + "/logo.gif")).center());
  EXPECT_EQ(builder->PreviewedFile(), img + "/logo.gif");
  ASSERT_FALSE(builder->preview()->pixmap().isNull());
  EXPECT_EQ(builder->preview()->pixmap().size(), QSize(120, 60)) << "a small picture is not blown up";
  // The size is rounded to the nearest thousand bytes: logo.gif takes 4105 bytes, 4105 + 500 =
  // 4605, and the integer division gives 4 KB.
  EXPECT_EQ(builder->altText()->text().toStdString(), "logo.gif - " + std::to_string((ReadBytes(img + "/logo.gif").size() + 500) / 1000) + " KB");
  EXPECT_EQ(builder->windowTitle(), "Image Builder - logo.gif");

  builder->Preview(img + "/broken.gif");
  EXPECT_EQ(prompter.Texts().back(), "Invalid Image.");
  EXPECT_EQ(prompter.asked.back().title, "Image Builder");
  EXPECT_EQ(builder->PreviewedFile(), img + "/logo.gif") << "the old preview stays";

  std::string large = img + "/large.png";
  ASSERT_TRUE(WriteImage(large, 2000, 1000, "PNG"));
  builder->Preview(large);
  QSize shown = builder->preview()->pixmap().size();
  EXPECT_LE(shown.width(), builder->preview()->width());
  // Whole pixels make the ratio inexact: a width of 301 with a height of 150 gives about 2.007,
  // hence the tolerance.
  EXPECT_NEAR(static_cast<double>(shown.width()) / shown.height(), 2.0, 0.05) << "the preview keeps the proportions";
}

TEST_F(ImageBuilderTest, OkWritesTheTag) {
  auto builder = Open(site + "/index.htm");
  builder->accept();
  EXPECT_EQ(prompter.Texts().back(), "No File selected..");
  EXPECT_EQ(prompter.asked.back().icon, Icon::Exclamation);
  EXPECT_TRUE(builder->isVisible());
  EXPECT_TRUE(wrapped.empty());

  builder->ListImageFolder(img);
  builder->Preview(img + "/logo.gif");
  builder->altText()->setText("Logo");
  builder->accept();
  EXPECT_EQ(wrapped, std::vector<std::string>{"<IMG SRC=\"img/logo.gif\" ALT=\"Logo\" WIDTH=120 HEIGHT=60>|"});
  EXPECT_EQ(RegReadString(RegRoot::CurrentUser, kDirectories, "imgbuild"), img);

  // Both dialogs append to the same vector, so the first tag is removed before the second is
  // compared.
  wrapped.clear();
  auto untitled = Open();
  untitled->Preview(img + "/Photo.JPG");
  untitled->borderOption()->setChecked(false);
  untitled->sizeOption()->setChecked(false);
  // Cleared after the picture is chosen, since choosing one fills this box with its name and size.
  // An empty box leaves ALT out of the tag.
  untitled->altText()->clear();
  untitled->alignment(1)->setChecked(true);  // Center
  untitled->alignment(0)->setChecked(true);  // Left replaces it in its group
  // The vertical choices form a group of their own, so Left stays checked and the tag carries two
  // ALIGN attributes.
  untitled->alignment(5)->setChecked(true);  // Top
  untitled->accept();
  EXPECT_EQ(wrapped, std::vector<std::string>{"<IMG SRC=\"Photo.JPG\" ALIGN=LEFT ALIGN=TOP BORDER=0>|"});
}

TEST_F(ImageBuilderTest, ADoubleClickClearsAnAlignment) {
  auto builder = Open();
  QRadioButton* center = builder->alignment(1);
  QTest::mouseClick(center, Qt::LeftButton);
  EXPECT_TRUE(center->isChecked());
  // A plain click on a checked radio button leaves it checked, so the double click has to clear it
  // and leave the group with no choice.
  QTest::mouseDClick(center, Qt::LeftButton);
  EXPECT_FALSE(center->isChecked());
  EXPECT_FALSE(builder->alignment(0)->isChecked());
  EXPECT_FALSE(builder->alignment(2)->isChecked());
}

TEST_F(ImageBuilderTest, NaturalSizeWindow) {
  auto builder = Open();
  builder->ViewNormalSize();  // nothing previewed: nothing happens
  builder->Preview(img + "/logo.gif");
  QSize seen;
  bool closedByClick = false;
  // Arranged before the key press because the window opens and closes within that call; seen and
  // closedByClick are checked straight after it.
  WhenShown<QDialog>([&](QDialog* window) {
    seen = window->size();
    QWidget* picture = window->findChild<QLabel*>();
    QTest::mouseClick(picture, Qt::LeftButton);
    closedByClick = !window->isVisible();
  }, "imgbig");
  QApplication::setActiveWindow(builder.get());
  QTest::keyClick(builder.get(), Qt::Key_F2);
  EXPECT_EQ(seen, QSize(122, 62)) << "the picture and its frame";
  EXPECT_TRUE(closedByClick);
  EXPECT_EQ(builder->viewer(), nullptr);
}

TEST_F(ImageBuilderTest, APictureLargerThanTheScreenScrolls) {
  std::string large = img + "/poster.png";
  ASSERT_TRUE(WriteImage(large, 3000, 2200, "PNG"));
  auto builder = Open();
  builder->Preview(large);
  QSize seen, screen;
  WhenShown<QDialog>([&](QDialog* window) {
    seen = window->size();
    screen = window->screen()->availableGeometry().size();
    window->close();
  }, "imgbig");
  builder->ViewNormalSize();
  // A default QSize is -1 by -1, which would pass both comparisons below even if the window had
  // never been shown.
  ASSERT_TRUE(seen.isValid());
  EXPECT_LE(seen.width(), screen.width());
  EXPECT_LE(seen.height(), screen.height());
}
