// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_helpers.h"

#include "shared/prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

// Runs the window helpers on live widgets and a small image, and checks what the widgets and
// pixels report afterwards. Expected positions are calculated from the primary screen's available
// area, so no screen size is assumed. Each test builds its own widgets, but steps within a test
// build on each other: the dialog centred on the screen first is then moved over an owner, and
// back to the screen's middle once that owner is minimised.
TEST(WindowHelpers, CentringOnScreenAndOverOwner) {
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget dialog;
  dialog.resize(200, 100);
  CenterOnScreen(&dialog);
  EXPECT_EQ(dialog.x(), area.left() + (area.width() - dialog.frameGeometry().width()) / 2);

  QWidget huge;
  huge.resize(area.width() * 3, area.height() * 3);
  CenterOnScreen(&huge);
  EXPECT_EQ(huge.pos(), QPoint(0, 0)) << "a negative left or top becomes 0";

  QWidget owner;
  owner.setGeometry(100, 100, 400, 300);
  owner.show();
  CenterOverWindow(&dialog, &owner);
  QRect o = owner.frameGeometry();
  EXPECT_EQ(dialog.x(), o.left() + o.width() / 2 - dialog.frameGeometry().width() / 2);
  EXPECT_EQ(dialog.y(), o.top() + o.height() / 2 - dialog.frameGeometry().height() / 2);

  owner.showMinimized();
  QApplication::processEvents();
  if (owner.isMinimized()) {
    CenterOverWindow(&dialog, &owner);
    EXPECT_EQ(dialog.x(), area.left() + (area.width() - dialog.frameGeometry().width()) / 2);
  }
}

TEST(WindowHelpers, TopmostKeepsTheGeometry) {
  QWidget w;
  w.setGeometry(50, 60, 300, 200);
  w.show();
  // Changing window flags in Qt can hide a widget and create its native window anew, so size and
  // visibility are checked again after the switch.
  SetTopmost(&w, true);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w.geometry().size(), QSize(300, 200));
  EXPECT_TRUE(w.isVisible());
  SetTopmost(&w, false);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(WindowHelpers, TwipsAndFonts) {
  double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  // An inch has 1440 twips: at 96 dots per inch, 96 pixels give 1440 twips, and at 120 they give
  // 1152.
  EXPECT_EQ(PixelsToTwipsX(96), static_cast<int>(std::lround(96 * 1440 / dpi)));
  EXPECT_EQ(TwipsToPixelsX(PixelsToTwipsX(123)), 123);
  FontSpec font = IconTitleFont();
  EXPECT_FALSE(font.name.empty());
  EXPECT_GT(font.size, 0);
}

TEST(WindowHelpers, ListSearchAndFontList) {
  QComboBox box;
  box.addItems({"Arial", "Courier New", "arial"});
  // Both "Arial" and "arial" match when case is ignored, and the first, index 0, is the answer.
  // "Courier" is only the start of an entry and so finds nothing, -1.
  EXPECT_EQ(FindListItemExact("ARIAL", &box), 0);
  EXPECT_EQ(FindListItemExact("Courier", &box), -1);
  ScriptedPrompter prompter;
  // The box still holds "Arial" and "arial" from above, so a fill that merely appended would fail
  // the search for duplicates below.
  FillFontList(&box, prompter);
  EXPECT_GT(box.count(), 0);
  EXPECT_EQ(box.currentIndex(), 0);
  QStringList seen;
  for (int i = 0; i < box.count(); ++i) {
    EXPECT_FALSE(seen.contains(box.itemText(i), Qt::CaseInsensitive)) << box.itemText(i).toStdString();
    seen << box.itemText(i);
  }
}

TEST(WindowHelpers, TransparentDrawingLeavesTheBackground) {
  QImage surface(4, 1, QImage::Format_RGB32);
  surface.fill(Qt::blue);
  QImage sprite(4, 1, QImage::Format_RGB32);
  sprite.fill(Qt::magenta);
  sprite.setPixel(1, 0, qRgb(255, 0, 0));
  {
    // The inner scope ends the painter before the surface's pixels are read.
    QPainter painter(&surface);
    DrawTransparent(painter, sprite, 0, 0, Qt::magenta);
  }
  EXPECT_EQ(surface.pixel(0, 0), QColor(Qt::blue).rgb());
  EXPECT_EQ(surface.pixel(1, 0), qRgb(255, 0, 0));
}

TEST(WindowHelpers, SelectAllText) {
  QLineEdit field("hello");
  SelectAllText(&field);
  EXPECT_EQ(field.selectionStart(), 0);
  EXPECT_EQ(field.selectedText(), "hello");
}
