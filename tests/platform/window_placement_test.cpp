#include "platform/window_placement.h"

#include "platform/window_helpers.h"
#include "shared/registry.h"
#include "tests/support/temp_home.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

TEST(WindowPlacement, FirstStartIsHalfScreenMaximised) {
  TempHome home;
  QWidget w;
  RestoreWindowPlacement(&w);
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));
  w.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(w.size(), QSize(area.width(), area.height() / 2));
}

TEST(WindowPlacement, RestoresTheSavedRectangle) {
  TempHome home;
  WinIniWrite("larkpad", "State", "0");
  WinIniWrite("larkpad", "Pos", "1200,800,9000,6000");
  QWidget w;
  RestoreWindowPlacement(&w);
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

TEST(WindowPlacement, BadRecordsCentre) {
  for (const char* pos : {"1200,800", "a,b,c,d", "", "999999,999999,9000,6000"}) {
    SCOPED_TRACE(pos);
    TempHome home;
    WinIniWrite("larkpad", "State", "0");
    WinIniWrite("larkpad", "Pos", pos);
    QWidget w;
    w.resize(300, 200);
    RestoreWindowPlacement(&w);
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.intersects(w.frameGeometry())) << "the window is on the screen";
    EXPECT_FALSE(w.isMaximized());
  }
}

TEST(WindowPlacement, RestoredPlacesStayWithinTheScreen) {
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const char* pos : {"0,0,2400000,2400000", "1200,800,2400000,6000", "-2400000,0,9000,6000", "-600,-600,9000,6000"}) {
    SCOPED_TRACE(pos);
    TempHome home;
    WinIniWrite("larkpad", "State", "0");
    WinIniWrite("larkpad", "Pos", pos);
    QWidget w;
    w.resize(300, 200);
    RestoreWindowPlacement(&w);
    EXPECT_TRUE(area.contains(QRect(w.pos(), w.size()))) << w.pos().x() << "," << w.pos().y() << " " << w.width()
                                                          << "x" << w.height();
  }
}
