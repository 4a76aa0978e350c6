// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/window_fixture.h"

#include "editor/app/options_dialog.h"
#include "editor/colour/color_scheme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using OptionsTest = WindowTest;

TEST_F(OptionsTest, OkWithoutChangesKeepsEverySetting) {
  Start();
  Settings before = window->settings;
  OptionsDialog dialog(*window);
  EXPECT_FALSE(dialog.applyButton()->isEnabled());
  dialog.accept();
  const Settings& after = window->settings;
  EXPECT_EQ(after.safety, "mcd");
  EXPECT_EQ(after.Associations, before.Associations);
  EXPECT_EQ(after.fontname, before.fontname);
  EXPECT_EQ(after.fontsize, before.fontsize);
  EXPECT_EQ(after.AutoTagNew, before.AutoTagNew);
  EXPECT_EQ(after.tVisible, before.tVisible);
  EXPECT_EQ(after.ColorText, before.ColorText);
}

TEST_F(OptionsTest, SafetyLettersFollowTheBoxes) {
  Start();
  {
    OptionsDialog dialog(*window);
    dialog.ClickItem(dialog.Item("safe:d"));
    EXPECT_TRUE(dialog.applyButton()->isEnabled()) << "any change enables Apply";
    dialog.Apply();
    EXPECT_EQ(window->settings.safety, "mc");
    dialog.ClickItem(dialog.Item("safe:d"));
    dialog.Apply();
    EXPECT_EQ(window->settings.safety, "mcd");
  }
  window->settings.safety = "d";
  OptionsDialog again(*window);
  EXPECT_FALSE(again.Checked("safe:m"));
  EXPECT_TRUE(again.Checked("safe:d"));
}

TEST_F(OptionsTest, BarsAndWordWrapChangeAtOnce) {
  Start();
  OptionsDialog dialog(*window);
  dialog.ClickItem(dialog.Item("t2Visible"));
  dialog.ClickItem(dialog.Item("WordWrap"));
  dialog.ClickItem(dialog.Item("SaveUnix"));
  dialog.Apply();
  EXPECT_TRUE(window->Views().panes().toolHold[1]->isHidden());
  EXPECT_FALSE(window->Action("mnuTagToolbar")->isChecked());
  EXPECT_FALSE(window->settings.t2Visible);
  EXPECT_TRUE(window->settings.WordWrap);
  EXPECT_TRUE(window->rich()->WordWrap());
  EXPECT_TRUE(window->settings.SaveUnix);
}

TEST_F(OptionsTest, ExtensionsAndTheTemplateItem) {
  Start();
  OptionsDialog dialog(*window);
  dialog.AddExtension("TXT");
  int count = dialog.extensions()->count();
  dialog.AddExtension(".txt");
  EXPECT_EQ(dialog.extensions()->count(), count) << ".txt is listed already";
  dialog.AddExtension("PHP");
  dialog.Apply();
  EXPECT_EQ(window->settings.Associations, ".txt .vbs .js .css .php");

  QTreeWidgetItem* templ = dialog.Item("AutoTagNew");
  templ->setExpanded(false);
  EXPECT_TRUE(templ->isExpanded()) << "collapsing \"Use template for new files\" has no effect";
  const std::pair<const char*, const char*> descriptions[] = {
      {"safe:d", "You will be prompted before a file is deleted to the Recycle Bin."},
      // Saves keep each file's own line ends; the option decides for new files only.
      {"SaveUnix",
       "New files will be saved in Unix Format, with LF line ends. A file you open is saved with the line ends it "
       "already has."},
  };
  for (const auto& [key, text] : descriptions) {
    dialog.ShowDescriptionOf(key);
    EXPECT_EQ(dialog.Description(), text) << key;
  }
}

TEST_F(OptionsTest, ColourPage) {
  std::string page = home->Write("p.htm", "<b>x</b>");
  Start(page);
  OptionsDialog dialog(*window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.FontListLoaded(); }, 20000)) << "the font list fills itself";
  EXPECT_GT(dialog.fontList()->count(), 0);
  EXPECT_EQ(dialog.fontList()->currentText(), "Courier New") << "the stored font stays chosen";
  EXPECT_TRUE(dialog.classList()->isEnabled());

  dialog.SelectClass(1);  // "Tag Names"
  ASSERT_TRUE(dialog.working().WorkingClass().has_value());
  EXPECT_EQ(dialog.working().WorkingClass()->style, kStyleBold);
  dialog.SetClassItalic(true);
  dialog.colorCodes()->setChecked(false);
  dialog.SetColorCodes(false);
  EXPECT_FALSE(dialog.classList()->isEnabled()) << "the class controls go with the colour codes";
  EXPECT_EQ(dialog.preview()->palette().color(QPalette::WindowText), QColor(Qt::black));
  dialog.SetFontSize(14);
  dialog.Apply();
  EXPECT_FALSE(window->settings.ColorText);
  EXPECT_FALSE(window->Colouring().ColorActive());
  EXPECT_EQ(window->settings.fontsize, 14);
  EXPECT_EQ(window->rich()->document().StyleAtPosition(0).color, 0u) << "the document is shown plain now";
  EXPECT_EQ(window->rich()->document().Text(), "<b>x</b>");
}
