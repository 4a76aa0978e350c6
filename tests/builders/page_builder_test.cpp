// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/page_builder.h"

#include "editor/builders/font_builder.h"
#include "shared/prompter.h"
#include "shared/text_file.h"
#include "tests/builders/dialog_helpers.h"
#include "tests/support/temp_home.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs the page wizard from its first page to the written file, with the host's callbacks and the
// user's answers replaced by recorders. The host asks proceed before a page is written and notes
// the paths it is told to open or that were written; the prompter supplies file names and answers
// queued beforehand and keeps the questions asked. Answers must be queued before the call that
// opens a dialog, because ticking an option or finishing asks at once. The tests then compare the
// wizard's widgets, the recorded paths and the bytes on disk.
class PageBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.Write("colors.dat", "[FavoriteColors]\r\n");
    // Reads proceed at the time of the call, so a test can change the answer after the host has
    // been set up.
    host.querySaveChanges = [this] { return proceed; };
    host.openDocument = [this](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    host.fileWritten = [this](const std::string& path) { written.push_back(path); };
  }

  // Returns the line that starts with the prefix, or an empty string. The search includes the
  // preceding line break, so a match in the middle of a line does not count and the file's first
  // line is never found. On a last line without a break, substr() stops at the end of the text.
  std::string Line(const std::string& file, const std::string& prefix) {
    std::string text = ReadBytes(file);
    size_t at = text.find("\r\n" + prefix);
    if (at == std::string::npos) return {};
    at += 2;
    return text.substr(at, text.find("\r\n", at) - at);
  }

  TempHome home;
  ScriptedPrompter prompter;
  PageBuilderHost host;
  bool proceed = true;
  std::vector<std::string> opened, written;
};

}  // namespace

TEST_F(PageBuilderTest, PagesAndCaption) {
  PageBuilder wizard("", host, prompter, nullptr);
  EXPECT_EQ(wizard.Page(), 0);
  EXPECT_FALSE(wizard.backButton()->isEnabled());
  wizard.Next();
  EXPECT_EQ(wizard.windowTitle(), "Page Builder") << "an empty title leaves the caption";
  wizard.Back();
  // The new title reaches the caption on the following Next(), not while it is being typed.
  wizard.field(0)->setText("Cookies");
  wizard.Next();
  EXPECT_EQ(wizard.windowTitle(), "Cookies - Page Builder");
  EXPECT_TRUE(wizard.backButton()->isEnabled());
  wizard.Next();
  wizard.Next();
  EXPECT_EQ(wizard.Page(), 3);
  EXPECT_EQ(wizard.nextButton()->text(), "&Finish");
  wizard.Back();
  EXPECT_EQ(wizard.nextButton()->text(), "&Next >");
  EXPECT_EQ(wizard.sizes()->count(), 8);
  EXPECT_EQ(wizard.sizes()->currentText(), "0");
  EXPECT_FALSE(wizard.fontOption()->isChecked()) << "filling the font list ticks nothing";
  EXPECT_FALSE(wizard.loopOption()->isEnabled());
}

TEST_F(PageBuilderTest, FinishWithoutAFileNameStays) {
  PageBuilder wizard("", host, prompter, nullptr);
  wizard.show();
  // Three calls lead from page 0 to page 3, the last one; a further Next() there acts as Finish.
  for (int i = 0; i < 3; ++i) wizard.Next();
  wizard.Next();  // "&Finish"
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "You must choose a filename! Click the browse button now.");
  EXPECT_EQ(prompter.asked[0].title, "Page Builder");
  EXPECT_EQ(prompter.asked[0].icon, Icon::Critical);
  EXPECT_EQ(wizard.Page(), 3);
  EXPECT_TRUE(wizard.isVisible());
}

TEST_F(PageBuilderTest, ChoicesReachTheWrittenPage) {
  std::string image = home.Write("web/img/Back Ground.GIF", "GIF89a");
  std::string sound = home.Write("web/tune.mid", "MThd");
  PageBuilder wizard("", host, prompter, nullptr);
  wizard.field(0)->setText("My Page");
  wizard.field(1)->setText("A page");

  AnswerColorPicker("#ff0000");
  wizard.PickSwatchColor(0);  // "Back Color"'s x button
  EXPECT_TRUE(wizard.colorOption(0)->isChecked()) << "choosing a colour ticks its option";
  EXPECT_EQ(wizard.swatchLabel(0)->text(), "#ff0000") << "as the picker returned it";

  AnswerColorPicker("");
  // A cancelled colour picker leaves the option ticked with no colour, and the page then gets
  // black, LINK="#000000". A cancelled sound dialog, further down, unticks its option instead.
  wizard.colorOption(1)->setChecked(true);  // "Link Color", picker cancelled
  EXPECT_TRUE(wizard.colorOption(1)->isChecked());
  EXPECT_EQ(wizard.swatchLabel(1)->text(), "none");

  AnswerColorPicker("#0000FF");
  wizard.colorOption(3)->setChecked(true);  // "Font Color" ticked without a colour asks for one
  EXPECT_EQ(wizard.swatchLabel(3)->text(), "#0000FF");
  // Dropping this colour is why the BODY line checked below has no TEXT attribute.
  wizard.colorOption(3)->setChecked(false);
  EXPECT_EQ(wizard.swatchLabel(3)->text(), "none") << "unticking forgets the colour";

  prompter.ThenFile(image);
  wizard.imageOption()->setChecked(true);
  EXPECT_EQ(wizard.imageBox()->text().toStdString(), image) << "the chosen path keeps its letter case";
  EXPECT_EQ(prompter.fileDialogs.back().request.title, "Select BackGround Image");

  // The one queued file was used up by the image option, so this dialog returns nothing.
  wizard.soundOption()->setChecked(true);  // the dialog cancelled
  EXPECT_FALSE(wizard.soundOption()->isChecked());
  EXPECT_FALSE(wizard.loopOption()->isEnabled());
  prompter.ThenFile(sound);
  wizard.soundOption()->setChecked(true);
  EXPECT_TRUE(wizard.loopOption()->isEnabled());
  wizard.loopOption()->setChecked(true);

  ASSERT_GT(wizard.fonts()->count(), 0);
  wizard.fonts()->setCurrentIndex(0);
  // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user, so
  // the test sends it by hand. That difference lets the list be filled without ticking the font
  // option.
  emit wizard.fonts()->activated(0);
  EXPECT_TRUE(wizard.fontOption()->isChecked()) << "choosing a font ticks Other Font Options";
  wizard.sizes()->setCurrentIndex(3);
  std::string face = wizard.fonts()->currentText().toStdString();

  // Given without an extension; the target gets ".htm" added.
  prompter.ThenFile(home.File("web/index"));
  wizard.Browse();
  EXPECT_EQ(prompter.fileDialogs.back().request.title, "Save Page Builder File As.");
  EXPECT_TRUE(prompter.fileDialogs.back().save);
  std::string target = home.File("web/index.htm");
  EXPECT_EQ(wizard.Target(), target);

  wizard.show();
  for (int i = 0; i < 3; ++i) wizard.Next();
  wizard.Next();
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  EXPECT_EQ(opened, std::vector<std::string>{target});
  EXPECT_EQ(written, std::vector<std::string>{target});
  // The colour is written in capitals although its label kept "#ff0000", and the image path is
  // made relative to the page, with its blank as %20.
  EXPECT_EQ(Line(target, "<BODY"), "<BODY BGCOLOR=\"#FF0000\" BACKGROUND=\"img/Back%20Ground.GIF\" LINK=\"#000000\">");
  EXPECT_EQ(Line(target, "<BASEFONT"), "<BASEFONT FACE=\"" + face + "\" SIZE=3>");
  EXPECT_EQ(Line(target, "<BGSOUND"), "<BGSOUND SRC=\"tune.mid\" LOOP=\"INFINITE\">");
  EXPECT_EQ(Line(target, "<TITLE>"), "<TITLE>My Page</TITLE>");
  std::string text = ReadBytes(target);
  // "</HTML>" and the line break make nine characters. The break is added when the file is
  // written, as the skeleton text itself ends at the tag.
  EXPECT_EQ(text.substr(text.size() - 9), "</HTML>\r\n");
}

TEST_F(PageBuilderTest, TypedColours) {
  PageBuilder wizard("", host, prompter, nullptr);
  wizard.show();
  wizard.Next();
  wizard.EditSwatchText(0);
  QLineEdit* box = wizard.colorBox();
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "none");
  EXPECT_EQ(box->selectedText(), "none");
  box->clear();
  // Sent as key presses, since setText() would skip the key handling that drops the blank.
  QTest::keyClicks(box, "#00 ff00");
  EXPECT_EQ(box->text(), "#00ff00") << "Space is ignored";
  // Lacks the "#", which is enough for the value to be refused.
  box->setText("00ff00");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(prompter.Texts().back(), "Invalid Hexadecimal Value.");
  EXPECT_EQ(prompter.asked.back().title, "Tamberly");
  EXPECT_TRUE(box->isVisible()) << "the box stays for another try";
  box->setText("#00ff00");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(wizard.swatchLabel(0)->text(), "#00ff00");
  EXPECT_FALSE(wizard.colorOption(0)->isChecked()) << "typing a colour does not tick the option";
  wizard.colorOption(0)->setChecked(true);  // it holds a colour now: no picker
  // Green is the middle byte, so this value reads the same in either byte order and does not show
  // which one is used.
  EXPECT_EQ(wizard.Choices().backColor, 0x00FF00);
}

TEST_F(PageBuilderTest, AnExistingPageIsReplacedOnlyWhenTheUserSaysSo) {
  std::string target = home.Write("web/index.htm", "<p>my old work</p>\r\n");
  {
    PageBuilder wizard(target, host, prompter, nullptr);
    // The target came through the constructor, so no save dialog has confirmed it and Finish() has
    // to ask. After No the wizard can be finished again, as the second attempt shows.
    prompter.Then(Answer::No);
    wizard.Finish();
    EXPECT_EQ(prompter.Texts().back(), "index.htm already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(ReadBytes(target), "<p>my old work</p>\r\n");
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    prompter.Then(Answer::Yes);
    wizard.Finish();
    EXPECT_NE(ReadBytes(target).find("<BODY>"), std::string::npos);
  }
  {
    // A name the save dialog asked about is not asked about again.
    prompter.Clear();
    PageBuilder wizard("", host, prompter, nullptr);
    prompter.ThenFile(target);
    wizard.Browse();
    wizard.Finish();
    EXPECT_TRUE(prompter.asked.empty());
  }
}

TEST_F(PageBuilderTest, NothingIsWrittenWhenTheSaveQuestionIsCancelledOrTheWriteFails) {
  proceed = false;
  std::string target = home.File("web/new.htm");
  {
    PageBuilder wizard(target, host, prompter, nullptr);
    wizard.Finish();
    EXPECT_FALSE(FileExists(target));
  }
  proceed = true;
  // The folder does not exist, so the write itself fails although the host agreed to go on.
  std::string unwritable = home.File("no such folder/new.htm");
  PageBuilder wizard(unwritable, host, prompter, nullptr);
  wizard.Finish();
  // Covers both attempts: neither the cancelled one nor the failed one may reach openDocument.
  EXPECT_TRUE(opened.empty()) << "no older file opened as if it were the new page";
  EXPECT_EQ(prompter.Texts().back(), "The page could not be written to " + unwritable + ".");
}

// Both builders offer the installed fonts by the names a browser matches.
TEST_F(PageBuilderTest, FontsAreOfferedByTheirFamilyNames) {
  PageBuilder wizard("", host, prompter, nullptr);
  std::vector<std::string> faces;
  for (int i = 0; i < wizard.fonts()->count(); ++i) faces.push_back(wizard.fonts()->itemText(i).toStdString());
  std::vector<std::string> builderFaces;
  for (const InstalledFont& font : InstalledFonts()) builderFaces.push_back(font.name);
  for (const auto* list : {&faces, &builderFaces}) {
    ASSERT_FALSE(list->empty());
    // Qt can list a family as "Family [Foundry]" when several foundries supply it, and a browser
    // would not match that name.
    for (const std::string& face : *list) EXPECT_EQ(face.find('['), std::string::npos) << face << ": no foundry";
    EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), list->size()) << "each family once";
  }
}
