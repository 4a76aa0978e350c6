// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app_icon.h"

#include "shared/app_paths.h"
#include "tests/support/temp_home.h"

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The theme search path is the process's; each test puts back what it found.
class AppIconTest : public ::testing::Test {
 protected:
  // The theme name is kept along with the path because one of the tests sets both.
  void SetUp() override {
    paths_ = QIcon::themeSearchPaths();
    theme_ = QIcon::themeName();
  }
  void TearDown() override {
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setThemeName(theme_);
  }
  QStringList paths_;
  QString theme_;
};

// The path is taken from the program's own folder, so it does not depend on the folder the tests
// are started from.
std::string BuildHicolor() { return ExecutableFolder() + "/../share/icons/hicolor"; }

}  // namespace

TEST_F(AppIconTest, WithoutTheThemeTheFilesBesideTheProgramServe) {
  TempHome empty(false);
  // The only folder searched is empty, so no theme can supply the icon and AppIcon has to fall
  // back on files.
  QIcon::setThemeSearchPaths({QString::fromStdString(empty.path())});
  for (const char* name : {kLarkpadIcon, kPublishIcon}) {
    QIcon icon = AppIcon(name);
    ASSERT_FALSE(icon.isNull()) << name;
    // An icon from a theme carries its name and one built from files does not, which shows the
    // source.
    EXPECT_TRUE(icon.name().isEmpty()) << "not from a theme";
    QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << name << " " << size;
    EXPECT_EQ(icon.pixmap(16).size(), QSize(16, 16));
  }
  // A name found in neither place gives a null icon, not a substitute.
  EXPECT_TRUE(AppIcon("org.example.tamberly.nothing").isNull());
}

TEST_F(AppIconTest, AnInstalledIconComesFromTheTheme) {
  // An installation as the desktop sees it: the hicolor theme in a data folder it searches.
  TempHome share(false);
  fs::create_directories(share.File("icons"));
  // The icons are copied because index.theme is written among them, and the build's own folder
  // must not change.
  fs::copy(BuildHicolor(), share.File("icons/hicolor"), fs::copy_options::recursive);
  // The index lists the folders and sizes of the theme; the lookup goes by it.
  std::ofstream index(share.File("icons/hicolor/index.theme"));
  index << "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps,48x48/apps,scalable/apps\n\n"
           "[16x16/apps]\nSize=16\n\n[48x48/apps]\nSize=48\n\n[scalable/apps]\nSize=64\nType=Scalable\n"
           "MinSize=8\nMaxSize=512\n";
  // Closing flushes the index to disk before Qt is pointed at the theme and reads it.
  index.close();
  QIcon::setThemeSearchPaths({QString::fromStdString(share.File("icons"))});
  QIcon::setThemeName("hicolor");
  QIcon icon = AppIcon(kLarkpadIcon);
  EXPECT_EQ(icon.name(), QString(kLarkpadIcon));
  EXPECT_FALSE(icon.pixmap(48).isNull());
}

TEST_F(AppIconTest, TheProgramTakesItForEveryWindow) {
  UseAppIcon(kPublishIcon);
  // One call sets both the desktop file name, by which a desktop can match windows to their entry,
  // and the default window icon.
  EXPECT_EQ(QGuiApplication::desktopFileName(), QString(kPublishIcon));
  EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
  EXPECT_EQ(QGuiApplication::windowIcon().pixmap(32).size(), QSize(32, 32));
}
