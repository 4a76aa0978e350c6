// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/window_fixture.h"

#include "editor/app/options_dialog.h"
#include "editor/app/small_windows.h"
#include "editor/app/spin_bar.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using SpinBarTest = WindowTest;

namespace {

// Clicks the bar's arrow at its top end (up) or at its bottom end (down).
void ClickArrow(SpinBar* bar, bool up) {
  // The style works out where the arrows are from this option alone, so it has to carry the bar's
  // own range, position and steps.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.subControls = QStyle::SC_All;
  QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                             up ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, bar);
  // Some styles put both arrows at one end or draw none. The click would then miss its target, so
  // the helper stops here with a failure of its own.
  ASSERT_TRUE(up ? arrow.center().y() < bar->height() / 2 : arrow.center().y() > bar->height() / 2);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

// Qt reports 120 for one notch of a common wheel, and a positive y means turned up, away from the
// user. One step therefore sends 120, and a negative count turns the wheel down.
void Wheel(SpinBar* bar, int steps) {
  QPoint at = bar->rect().center();
  QWheelEvent wheel(at, bar->mapToGlobal(at), {}, {0, 120 * steps}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(bar, &wheel);
}

}  // namespace

// Every way of moving a spin bar counts the way its arrow points, and the number field
// beside it follows.
TEST_F(SpinBarTest, UpCountsUp) {
  Start();
  window->rich()->document().SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6");
  // Set before the options dialog is made, as its font size bar is expected to start at 10.
  window->settings.fontsize = 10;
  GotoLineDialog gotoLine(6, 3, window.get());
  OptionsDialog options(*window);
  struct Bar {
    const char* name;
    SpinBar* bar;
    std::function<QString()> shown;
    int start, lowest, highest;
  } bars[] = {
      {"Goto Line", gotoLine.spinBar(), [&] { return gotoLine.field()->text(); }, 3, 1, 6},
      {"font size", options.fontSizeBar(), [&] { return options.fontSizeField()->text(); }, 10, 8, 24},
  };
  // The Goto Line bar goes from 3 to 4, down twice to 2, up by key to 3 and by wheel to 4. The
  // second down click takes it below the start, so the down arrow does more than undo the up
  // click. SetValue(11) then stops at 6, and SetValue(-4) at 1.
  for (const Bar& b : bars) {
    SCOPED_TRACE(b.name);
    b.bar->parentWidget()->window()->show();
    ASSERT_EQ(b.bar->Value(), b.start);
    ClickArrow(b.bar, true);
    EXPECT_EQ(b.bar->Value(), b.start + 1) << "the up arrow";
    ClickArrow(b.bar, false);
    ClickArrow(b.bar, false);
    EXPECT_EQ(b.bar->Value(), b.start - 1) << "the down arrow";
    b.bar->setFocus();
    QTest::keyClick(b.bar, Qt::Key_Up);
    EXPECT_EQ(b.bar->Value(), b.start) << "the Up key";
    Wheel(b.bar, 1);
    EXPECT_EQ(b.bar->Value(), b.start + 1) << "the wheel turned up";
    EXPECT_EQ(b.shown(), QString::number(b.start + 1));
    b.bar->SetValue(b.highest + 5);
    EXPECT_EQ(b.bar->Value(), b.highest) << "the range holds";
    b.bar->SetValue(b.lowest - 5);
    EXPECT_EQ(b.bar->Value(), b.lowest);
  }
}
