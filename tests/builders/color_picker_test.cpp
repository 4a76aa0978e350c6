// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/color_picker.h"

#include "editor/builders/color_values.h"
#include "editor/colour/color_scheme.h"
#include "shared/app_paths.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

// Checks how hex texts become colour numbers, then drives the ColorPicker directly and reads back
// its colour, its result and the questions it asked. Text set in the hex box changes the edited
// colour only through ApplyHex or Enter; accept compares the two and asks when they differ.
// Favourites live in colors.dat, so each picker test has a TempHome of its own, and answers are
// queued on the ScriptedPrompter before the call that asks for them.
TEST(ColorValues, HexTexts) {
  struct Case {
    const char* text;
    // Red is the lowest byte: "#ff8000" is 255 + 128 * 256 = 33023. Digits are read in pairs and a
    // lone one counts as the high digit, so "#FFF" has green 0xF0 = 240 and blue 0. Digits after
    // the sixth don't change the value, but a character that is no hex digit still spoils the
    // whole text, as does a missing pound sign; both give -1.
    int32_t color;
  } cases[] = {{"#ff8000", 33023}, {"#FFF", 255 + 256 * 240}, {"FF0000", -1}, {"#12345G", -1}, {"#", 0}, {"#0000FF", 255 * 65536},
               {"#2#", -1}, {"#12#456", -1}, {"#1234567Z", -1}, {"#1234567", 0x12 + 0x34 * 256 + 0x56 * 65536}};
  for (const auto& c : cases) EXPECT_EQ(HexToColor(c.text), c.color) << c.text;
  EXPECT_TRUE(IsHexColorText("#1a2b3c"));
  EXPECT_TRUE(IsHexColorText(""));
  EXPECT_FALSE(IsHexColorText("#12345G"));
}

TEST(ColorPicker, OpensWithTheStartingColour) {
  TempHome home;
  home.Write("colors.dat", "[FavoriteColors]\r\nNavy=#000080\r\n");
  ScriptedPrompter prompter;
  // 255 is pure red, as red is the lowest byte.
  ColorPicker picker(255, prompter, nullptr);
  EXPECT_EQ(picker.hexBox()->text(), "#FF0000");
  // Sliders run upside down, with position = 255 - component. Full red is therefore 0, while the
  // absent green and blue stand at 255.
  EXPECT_EQ(picker.slider(0)->value(), 0) << "red at the top";
  EXPECT_EQ(picker.slider(1)->value(), 255);
  EXPECT_EQ(picker.slider(2)->value(), 255);
  picker.accept();
  EXPECT_EQ(picker.Result(), "#FF0000");
  EXPECT_TRUE(prompter.asked.empty());
}

TEST(ColorPicker, SlidersFollowTheHexBoxAndBack) {
  TempHome home;
  home.Write("colors.dat", "[FavoriteColors]\r\n");
  ScriptedPrompter prompter;
  ColorPicker picker(-1, prompter, nullptr);
  // Component 1 is green. The call takes the colour value, not the reversed slider position, so
  // 128 gives "#008000".
  picker.SetSliderComponent(1, 128);
  EXPECT_EQ(picker.hexBox()->text(), "#008000");
  EXPECT_EQ(picker.EditedColor(), QColor(0, 128, 0));
  picker.hexBox()->setText("#87ceeb");
  picker.ApplyHex();
  EXPECT_EQ(picker.EditedColor(), QColor(0x87, 0xCE, 0xEB));
  picker.hexBox()->setText("87CEEB");
  picker.ApplyHex();
  EXPECT_EQ(prompter.Texts().back(), "Please proceed the Hex color with a pound sign(#).");
  picker.hexBox()->setText("#12345G");
  picker.ApplyHex();
  EXPECT_EQ(prompter.asked.back().title, "Color Builder");
  EXPECT_EQ(picker.EditedColor(), QColor(0x87, 0xCE, 0xEB)) << "the colour stays after bad input";
}

TEST(ColorPicker, TypedTextThatDiffersAsksBeforeUse) {
  TempHome home;
  home.Write("colors.dat", "[FavoriteColors]\r\n");
  ScriptedPrompter prompter;
  ColorPicker picker(-1, prompter, nullptr);
  picker.hexBox()->setText("#ff0000");
  // The box was changed without ApplyHex, so the display still has the black a start of -1 gives.
  // That difference is what makes accept ask.
  prompter.Then(Answer::No);
  picker.accept();
  EXPECT_EQ(picker.result(), 0) << "No keeps the window open";
  EXPECT_EQ(prompter.Texts().back(),
            "The hex value listed in the hex box differs from the Color Value of the display.. Use anyway?");
  prompter.Then(Answer::Yes);
  picker.accept();
  EXPECT_EQ(picker.Result(), "#ff0000") << "as typed";
}

TEST(ColorPicker, FavouritesAreAddedAndRemoved) {
  TempHome home;
  ScriptedPrompter prompter;
  {
    // No colors.dat was written here, so the constructor itself reports the missing file. Adding
    // the first favourite then creates it.
    ColorPicker picker(-1, prompter, nullptr);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Colors Data file not found!"});
    picker.hexBox()->setText("#87CEEB");
    prompter.ThenInput("Sky");
    picker.AddOrRemoveFavourite();
    EXPECT_EQ(ReadBytes(DataFile("colors.dat")), "[FavoriteColors]\r\nSky=#87CEEB\r\n");
    EXPECT_EQ(picker.favourites()->currentText(), "Sky");
    EXPECT_EQ(picker.favouriteButton()->text(), "&Remove");

    picker.favourites()->setCurrentIndex(-1);
    // With no favourite picked, the same command adds again instead of removing the one just
    // stored.
    picker.SelectFavourite(-1);
    prompter.ThenInput("Sky").Then(Answer::No);
    picker.AddOrRemoveFavourite();
    EXPECT_EQ(prompter.Texts().back(), "This color name is already being used..\r\n\r\nSpecify a new name?");
    EXPECT_EQ(picker.favourites()->count(), 1);

    picker.hexBox()->setText("#FFF");
    // "#FFF" can be read as a colour, but a favourite needs all seven characters. It is refused
    // before a name is asked for, so no input is queued.
    picker.AddOrRemoveFavourite();
    EXPECT_EQ(prompter.Texts().back(),
              "The hex value must be 7 characters long. A pound sign (#) must proceed it followed by 6 alpha-numerics");
  }
  {
    prompter.Clear();
    // A second picker in the same home finds the favourite only if the first one really wrote it
    // to the file.
    ColorPicker picker(-1, prompter, nullptr);
    ASSERT_EQ(picker.favourites()->count(), 1);
    picker.favourites()->setCurrentIndex(0);
    picker.SelectFavourite(0);
    EXPECT_EQ(picker.hexBox()->text(), "#87CEEB");
    picker.AddOrRemoveFavourite();
    EXPECT_EQ(picker.favourites()->count(), 0);
    EXPECT_EQ(picker.favouriteButton()->text(), "&Add");
    EXPECT_EQ(IniRead("FavoriteColors", "Sky", DataFile("colors.dat")), "");
  }
}

TEST(ColorPicker, EnterAppliesTheHexBoxAndKeepsThePickerOpen) {
  TempHome home;
  home.Write("colors.dat", "[FavoriteColors]\r\n");
  ScriptedPrompter prompter;
  ColorPicker picker(-1, prompter, nullptr);
  picker.show();
  picker.activateWindow();
  // Key events reach the hex box as they would for a user only once the window is active and the
  // box has the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
  picker.hexBox()->setFocus();
  picker.hexBox()->clear();
  QTest::keyClicks(picker.hexBox(), "#87ceeb");
  QTest::keyClick(picker.hexBox(), Qt::Key_Return);
  EXPECT_TRUE(picker.isVisible()) << "Enter applies the value";
  EXPECT_EQ(picker.result(), 0);
  EXPECT_EQ(picker.EditedColor(), QColor(0x87, 0xCE, 0xEB));
  // Red 0x87 is 135, so the reversed slider stands at 255 - 135 = 120.
  EXPECT_EQ(picker.slider(0)->value(), 255 - 0x87);
  picker.accept();
  EXPECT_TRUE(prompter.asked.empty()) << "a lower-case value that is shown is no different";
  EXPECT_EQ(picker.Result(), "#87ceeb") << "as typed";
}

TEST(ColorPicker, OnlyTheMousePicksFromThePalette) {
  TempHome home;
  home.Write("colors.dat", "[FavoriteColors]\r\n");
  ScriptedPrompter prompter;
  ColorPicker picker(-1, prompter, nullptr);
  picker.show();
  QWidget* palette = picker.paletteView();
  // Events that reach the palette without a mouse press. None of them may change the colour, which
  // starts as black.
  QEvent::Type others[] = {QEvent::Enter, QEvent::Leave, QEvent::HoverMove, QEvent::ToolTip, QEvent::Show,
                           QEvent::UpdateRequest};
  for (QEvent::Type type : others) {
    QEvent event(type);
    QApplication::sendEvent(palette, &event);
  }
  QTest::keyClick(palette, Qt::Key_Space);
  EXPECT_EQ(picker.EditedColor(), QColor(Qt::black)) << "nothing picked";
  QPoint spot(palette->width() / 3, 2);
  QTest::mousePress(palette, Qt::LeftButton, {}, spot);
  QTest::mouseRelease(palette, Qt::LeftButton, {}, spot);
  EXPECT_NE(picker.EditedColor(), QColor(Qt::black));
  // The picked shade depends on the palette's width, so no fixed value is expected; the box only
  // has to agree with the edited colour, packed again with red as the lowest byte.
  EXPECT_EQ(picker.hexBox()->text().toStdString(), HexColor(picker.EditedColor().red() +
                                                            256 * picker.EditedColor().green() +
                                                            65536 * picker.EditedColor().blue()));
}
