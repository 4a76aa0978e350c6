// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/font_builder.h"

#include "shared/prompter.h"
#include "tests/builders/dialog_helpers.h"
#include "tests/support/temp_home.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Exercises the Font Builder dialog from filling its font list to the opening and closing texts it
// hands over on accept. Open passes in a font list, by and large an invented one from Fonts, along
// with a callback that records each pair as "open|close". The dialog's timer loads the rows in
// batches, so tests that need rows at once stop it and load by hand before they add faces. Picker
// answers are set up before the option that opens the picker. In Fonts, numbers divisible by three
// are scalable: 0, 3, 6 and so on.
std::vector<InstalledFont> Fonts(int count) {
  std::vector<InstalledFont> fonts;
  for (int i = 0; i < count; ++i) fonts.push_back({"Face " + std::to_string(i), i % 3 == 0});
  return fonts;
}

class FontBuilderTest : public ::testing::Test {
 protected:
  // The callback and the prompter belong to the fixture, so the builder must not outlive it. Each
  // test holds it in a local pointer, which is gone before the fixture is.
  std::unique_ptr<FontBuilder> Open(std::vector<InstalledFont> fonts) {
    auto builder = std::make_unique<FontBuilder>(
        [this](const std::string& open, const std::string& close) { wrapped.push_back(open + "|" + close); }, prompter,
        nullptr, std::move(fonts));
    builder->show();
    return builder;
  }
  // A list of one batch loaded at once, the loader's timer stopped first so that no tick
  // of its own comes in between.
  static void LoadNow(FontBuilder& builder) {
    builder.fontLoader()->stop();
    builder.LoadFontBatch();
  }
  // Adds a face as a double click on its row does.
  static void Add(FontBuilder& builder, const std::string& face) {
    // The match is exact so that "Face 1" doesn't also find "Face 10". A failed ASSERT returns
    // from this helper only; the calling test goes on.
    auto rows = builder.fontList()->findItems(QString::fromStdString(face), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << face;
    builder.AddFace(rows[0]);
  }
  // Reads the rows from top to bottom, the order in which the faces are written to the tag.
  static std::vector<std::string> Selected(const FontBuilder& builder) {
    std::vector<std::string> faces;
    for (int i = 0; i < builder.selectedFonts()->count(); ++i)
      faces.push_back(builder.selectedFonts()->item(i)->text().toStdString());
    return faces;
  }

  TempHome home;
  ScriptedPrompter prompter;
  std::vector<std::string> wrapped;
};

}  // namespace

TEST_F(FontBuilderTest, TheListFillsInBatches) {
  auto builder = Open(Fonts(120));
  QTimer* loader = builder->fontLoader();
  EXPECT_TRUE(loader->isActive());
  EXPECT_EQ(loader->interval(), 500);
  // What each tick of the loader has left, seen right after it.
  std::vector<int> rows;
  std::vector<bool> going;
  // Slots run in the order they were connected. The builder's own was connected first, so this one
  // sees the list and the timer after the batch is in.
  QObject::connect(loader, &QTimer::timeout, builder.get(), [&] {
    rows.push_back(builder->fontList()->topLevelItemCount());
    going.push_back(loader->isActive());
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loader->isActive(); }, 30000));
  // 120 fonts come as 51 + 51 + 18, and the timer stops itself within the third tick.
  EXPECT_EQ(rows, (std::vector<int>{51, 102, 120})) << "complete after three ticks";
  EXPECT_EQ(going, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(builder->fontList()->topLevelItem(119)->text(0), "Face 119") << "in the order the system lists them";
  EXPECT_FALSE(builder->fontList()->topLevelItem(0)->icon(0).isNull()) << "scalable fonts are marked";
  EXPECT_TRUE(builder->fontList()->topLevelItem(1)->icon(0).isNull());
}

TEST_F(FontBuilderTest, TheTimerLoadsTheDesktopsFonts) {
  auto builder = Open(InstalledFonts());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !builder->fontLoader()->isActive(); }, 10000));
  EXPECT_EQ(builder->fontList()->topLevelItemCount(), static_cast<int>(InstalledFonts().size()));
  EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(FontBuilderTest, NoFontsIsAnError) {
  auto builder = Open({});
  LoadNow(*builder);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error Loading Fonts.."});
  EXPECT_EQ(prompter.asked[0].title, "Font Error");
  EXPECT_FALSE(builder->fontLoader()->isActive());
}

TEST_F(FontBuilderTest, SelectedFacesKeepTheirOrder) {
  auto builder = Open(Fonts(5));
  LoadNow(*builder);
  Add(*builder, "Face 2");
  Add(*builder, "Face 0");
  // Adding a face a second time neither repeats it nor moves it to the end.
  Add(*builder, "Face 2");
  Add(*builder, "Face 4");
  EXPECT_EQ(Selected(*builder), (std::vector<std::string>{"Face 2", "Face 0", "Face 4"})) << "each face once";

  QListWidget* list = builder->selectedFonts();
  list->setCurrentRow(0);
  // The enabled state is worked out on this call, so it is repeated after the moves below. Entry 0
  // is Move Up and entry 1 is Move Down.
  builder->UpdateFacesMenu();
  QList<QAction*> menu = builder->facesMenu()->actions();
  EXPECT_FALSE(menu[0]->isEnabled()) << "Move Up at the top";
  EXPECT_TRUE(menu[1]->isEnabled());
  QTest::keyClick(list, Qt::Key_U, Qt::ControlModifier);  // nothing above the first
  QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Selected(*builder), (std::vector<std::string>{"Face 0", "Face 2", "Face 4"}));
  EXPECT_EQ(list->currentRow(), 1) << "the moved face stays selected";
  QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
  // The key before took Face 2 from row 1 to row 2, the last; this one has nothing below to swap
  // with and must change nothing.
  QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Selected(*builder), (std::vector<std::string>{"Face 0", "Face 4", "Face 2"}));
  builder->UpdateFacesMenu();
  EXPECT_FALSE(menu[1]->isEnabled()) << "Move Down at the bottom";
  // The moved face is still the current row, so Face 2 is the one removed.
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(Selected(*builder), (std::vector<std::string>{"Face 0", "Face 4"}));

  builder->accept();
  EXPECT_EQ(wrapped, std::vector<std::string>{"<FONT FACE=\"Face 0, Face 4\">|</FONT>"});
}

TEST_F(FontBuilderTest, SizesColourAndStylesReachTheTagAndTheSample) {
  home.Write("colors.dat", "[FavoriteColors]\r\n");
  auto builder = Open(Fonts(3));
  LoadNow(*builder);
  // Showing a face only affects the sample. It reaches the tag after Add, further down.
  builder->ShowFace(builder->fontList()->topLevelItem(1));
  EXPECT_EQ(builder->sample()->sampleFont.family(), "Face 1");

  QTest::mouseClick(builder->sizeOption(FontSizeSystem::Relative), Qt::LeftButton);
  EXPECT_EQ(builder->sizes()->count(), 6);
  // Relative sizes start at "-1", not at the first entry. The sample follows: "-1" is drawn at 10
  // points, and entry 4, "+2", at 16.
  EXPECT_EQ(builder->sizes()->currentText(), "-1");
  EXPECT_EQ(builder->sample()->sampleFont.pointSize(), 10);
  builder->ChooseSizeEntry(4);  // "+2"
  EXPECT_EQ(builder->sample()->sampleFont.pointSize(), 16);

  // Has to come before PickFontColor, which opens the picker and has its answer by the time it
  // returns.
  AnswerColorPicker("#FF0000");
  builder->PickFontColor();
  EXPECT_TRUE(builder->colorOption()->isChecked());
  EXPECT_EQ(builder->sample()->textColor, QColor(255, 0, 0));
  builder->boldOption()->setChecked(true);
  EXPECT_TRUE(builder->sample()->sampleFont.bold());
  Add(*builder, "Face 1");
  builder->accept();
  EXPECT_EQ(wrapped, std::vector<std::string>{"<B><FONT FACE=\"Face 1\" COLOR=\"#FF0000\" SIZE=\"+2\">|</FONT></B>"});

  // Accepting closed the dialog, but the object and its choices remain, so the options can be
  // taken back one by one. Without a colour the sample is black, and without a size it has 14
  // points.
  builder->show();
  builder->colorOption()->setChecked(false);
  EXPECT_EQ(builder->sample()->textColor, QColor(Qt::black));
  builder->sizeOption(FontSizeSystem::None)->click();
  EXPECT_EQ(builder->sizes()->count(), 0);
  EXPECT_EQ(builder->sample()->sampleFont.pointSize(), 14);
}

TEST_F(FontBuilderTest, AColourTakenWithoutItsPoundSignIsTheColourTyped) {
  // "ff0000" typed in the picker and taken with "Use anyway?" is red, not black; a text that
  // names no colour is refused and leaves no colour ticked.
  struct Case {
    const char* typed;
    const char* written;  // nullptr: no colour reaches the tag
  } cases[] = {{"ff0000", "COLOR=\"#FF0000\""}, {"#00ff00", "COLOR=\"#00FF00\""}, {"zz", nullptr}};
  for (const Case& c : cases) {
    home.Write("colors.dat", "[FavoriteColors]\r\n");
    wrapped.clear();
    prompter.Clear();
    auto builder = Open(Fonts(3));
    LoadNow(*builder);
    Add(*builder, "Face 1");
    // Accepts without ApplyHex, so the typed text differs from the displayed colour and the picker
    // asks. The text is copied into the handler, which runs later.
    WhenShown<ColorPicker>([typed = std::string(c.typed)](ColorPicker* picker) {
      picker->hexBox()->setText(QString::fromStdString(typed));
      picker->accept();
    });
    prompter.Then(Answer::Yes);  // "Use anyway?"
    // Ticking the option opens the picker, so both the handler and the Yes must be waiting by now.
    // For "zz" the tick is taken back, and the tag is made from the face alone.
    builder->colorOption()->setChecked(true);
    EXPECT_EQ(builder->colorOption()->isChecked(), c.written != nullptr) << c.typed;
    builder->accept();
    ASSERT_EQ(wrapped.size(), 1u) << c.typed;
    if (c.written) EXPECT_NE(wrapped[0].find(c.written), std::string::npos) << wrapped[0];
    else EXPECT_EQ(wrapped[0].find("COLOR"), std::string::npos) << wrapped[0];
  }
}

TEST_F(FontBuilderTest, NothingChosenStaysOpen) {
  auto builder = Open(Fonts(3));
  // No face, size, colour or style is set, so accept explains itself, keeps the dialog open and
  // never calls the callback.
  builder->accept();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{
                                  "Not enough info to create font tag.\r\nRemember to check all the options you want applied.."});
  EXPECT_EQ(prompter.asked[0].title, "Font Builder");
  EXPECT_TRUE(builder->isVisible());
  EXPECT_TRUE(wrapped.empty());
}
