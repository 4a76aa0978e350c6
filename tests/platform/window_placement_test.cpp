// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_placement.h"

#include "platform/window_helpers.h"
#include "shared/registry.h"
#include "tests/support/temp_home.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

// Checks how a window's place is stored in and read back from the "larkpad" section, where "State"
// and "Pos" hold the record. Each restore runs under a TempHome, so the record a test sees is the
// one it wrote, or none at all. "Pos" is left, top, width and height in twips, and a restored
// window must end up on the screen whatever the record says.
TEST(WindowPlacement, FirstStartIsHalfScreenMaximised) {
  TempHome home;
  QWidget w;
  RestoreWindowPlacement(&w);
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));
  // The size under the maximised state shows only once that state is cleared.
  w.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(w.size(), QSize(area.width(), area.height() / 2));
}

TEST(WindowPlacement, RestoresTheSavedRectangle) {
  TempHome home;
  WinIniWrite("larkpad", "State", "0");
  WinIniWrite("larkpad", "Pos", "1200,800,9000,6000");
  QWidget w;
  RestoreWindowPlacement(&w);
  // At 96 dots per inch a twip is a fifteenth of a pixel: 1200 becomes 80, 9000 becomes 600 and
  // 6000 becomes 400.
  EXPECT_EQ(w.pos(), QPoint(TwipsToPixelsX(1200), TwipsToPixelsY(800)));
  EXPECT_EQ(w.size(), QSize(TwipsToPixelsX(9000), TwipsToPixelsY(6000)));
  EXPECT_FALSE(w.isMaximized());
}

TEST(WindowPlacement, SaveThenRestoreRoundTrips) {
  TempHome home;
  QWidget w;
  w.move(40, 30);
  w.resize(500, 350);
  w.show();
  SaveWindowPlacement(&w);
  EXPECT_EQ(WinIniRead("larkpad", "State"), "0");
  QWidget again;
  RestoreWindowPlacement(&again);
  EXPECT_EQ(again.size(), QSize(500, 350));
  EXPECT_EQ(again.pos(), w.pos());
}

namespace {

// Restores a 300 x 200 window from a stored "Pos" in the normal state; its place after.
QRect RestoredFrom(const char* pos, QWidget& w) {
  // A fresh home for each call keeps one record from reaching the next. The widget belongs to the
  // caller, who can examine it after the home is gone.
  TempHome home;
  WinIniWrite("larkpad", "State", "0");
  WinIniWrite("larkpad", "Pos", pos);
  w.resize(300, 200);
  RestoreWindowPlacement(&w);
  return QRect(w.pos(), w.size());
}

}  // namespace

TEST(WindowPlacement, BadRecordsCentre) {
  // Too few numbers, no numbers, an empty value, and a well-formed place far beyond the screen.
  for (const char* pos : {"1200,800", "a,b,c,d", "", "999999,999999,9000,6000"}) {
    SCOPED_TRACE(pos);
    QWidget w;
    RestoredFrom(pos, w);
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.intersects(w.frameGeometry())) << "the window is on the screen";
    EXPECT_FALSE(w.isMaximized());
  }
}

TEST(WindowPlacement, RestoredPlacesStayWithinTheScreen) {
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // In turn: too large both ways, too wide only, far off to the left, and slightly above and left
  // of the screen, where -600 twips are -40 pixels at 96 dots per inch.
  for (const char* pos : {"0,0,2400000,2400000", "1200,800,2400000,6000", "-2400000,0,9000,6000", "-600,-600,9000,6000"}) {
    SCOPED_TRACE(pos);
    QWidget w;
    QRect place = RestoredFrom(pos, w);
    EXPECT_TRUE(area.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
  }
}
