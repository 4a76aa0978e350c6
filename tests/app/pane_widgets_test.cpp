// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/pane_widgets.h"

#include "tests/support/temp_home.h"

#include <QDir>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// setColor without a group sets the colour for active, inactive and disabled alike, so an icon
// finds it whichever group it reads.
QPalette WithButtonText(QColor color) {
  QPalette palette;
  palette.setColor(QPalette::ButtonText, color);
  return palette;
}

// The share of a picture's visible pixels that are near `color`.
double NearColour(const QIcon& icon, QColor color) {
  // Pixels less than half opaque are left out, so soft edges do not count. Near means that the
  // red, green and blue differences add up to less than 90: against 235, 235, 235 a grey of 210
  // differs by 75 and counts, one of 200 by 105 and does not. A blank picture gives 0.
  QImage image = icon.pixmap(16, 16).toImage();
  int visible = 0, near = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor pixel = image.pixelColor(x, y);
      if (pixel.alpha() < 128) continue;
      ++visible;
      if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
              std::abs(pixel.blue() - color.blue()) < 90)
        ++near;
    }
  return visible ? static_cast<double>(near) / visible : 0;
}

}  // namespace

// Text pictures and symbolic theme icons take the palette's button-text colour; full-colour
// theme icons stay as the theme drew them.
TEST(ToolbarImage, PicturesFollowThePalette) {
  TempHome home(false);
  QString theme = QString::fromStdString(home.File("icons/tamberly-test"));
  QDir().mkpath(theme + "/16x16/actions");
  std::ofstream(home.File("icons/tamberly-test/index.theme"))
      << "[Icon Theme]\nName=tamberly-test\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n";
  QImage shape(16, 16, QImage::Format_ARGB32);
  // Even against the dark text colour 20, 20, 20 this grey differs by 26 + 32 + 34 = 92, just
  // outside the limit, so an icon left uncoloured fails both rounds.
  shape.fill(QColor(46, 52, 54));  // a symbolic icon's dark grey
  shape.save(theme + "/16x16/actions/tamberly-shape-symbolic.png");
  QImage colour(16, 16, QImage::Format_ARGB32);
  colour.fill(QColor(200, 30, 30));
  colour.save(theme + "/16x16/actions/tamberly-colour.png");
  // The icon theme belongs to the whole process, so the old values are kept and put back at the
  // end. The checks between are EXPECTs, which go on after a failure and so reach the restore.
  QStringList paths = QIcon::themeSearchPaths();
  QString name = QIcon::themeName();
  QIcon::setThemeSearchPaths({QString::fromStdString(home.File("icons"))});
  QIcon::setThemeName("tamberly-test");

  QColor light(235, 235, 235), dark(20, 20, 20);
  for (QColor text : {light, dark}) {
    QPalette palette = WithButtonText(text);
    EXPECT_GT(NearColour(ToolbarIcon("", "<!--").Icon(palette), text), 0.9);
    EXPECT_GT(NearColour(ToolbarIcon("tamberly-missing", "PV").Icon(palette), text), 0.9) << "no icon: the text";
    EXPECT_GT(NearColour(ToolbarIcon("tamberly-shape", "S").Icon(palette), text), 0.9) << "symbolic";
    EXPECT_GT(NearColour(ToolbarIcon("tamberly-colour", "C").Icon(palette), QColor(200, 30, 30)), 0.9);
  }
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName(name);
}
