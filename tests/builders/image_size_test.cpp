// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/image_size.h"

#include "tests/builders/test_images.h"
#include "tests/support/hang_guard.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

// Checks that measuring a picture goes by the file's content and gives zero by zero for whatever
// cannot be read. The helper takes name and format separately so that a test can make them
// disagree, and it sends GIF to WriteGif because Qt has no writer for it. A failed write is
// reported here without stopping the test.
std::string SaveImage(const TempHome& home, const std::string& name, int width, int height, const char* format) {
  std::string path = home.File(name);
  bool written = std::string(format) == "GIF" ? WriteGif(path, width, height) : WriteImage(path, width, height, format);
  EXPECT_TRUE(written) << name;
  return path;
}

}  // namespace

TEST(ImageSize, EveryWebFormatMeasures) {
  TempHome home;
  struct Case {
    const char* name;
    const char* format;
    int width, height;
  } cases[] = {
      {"logo.gif", "GIF", 120, 60}, {"photo.jpg", "JPEG", 33, 47}, {"photo.jpeg", "JPEG", 8, 9},
      {"shot.png", "PNG", 1, 300},  {"old.bmp", "BMP", 64, 32},    {"scan.tif", "TIFF", 17, 5},
      {"UPPER.GIF", "GIF", 3, 4},
  };
  for (const auto& c : cases) {
    std::string path = SaveImage(home, c.name, c.width, c.height, c.format);
    EXPECT_EQ(ImageSize(path), (PixelSize{c.width, c.height})) << c.name;
  }
}

TEST(ImageSize, TheContentDecidesNotTheName) {
  TempHome home;
  std::string png = SaveImage(home, "really-a-png.gif", 21, 13, "PNG");
  EXPECT_EQ(ImageSize(png), (PixelSize{21, 13}));
}

TEST(ImageSize, AnythingUnreadableIsZeroByZero) {
  TempHome home;
  // Ends one byte after the signature, before a complete width field.
  std::string broken = home.Write("broken.gif", "GIF89a\x01");
  std::string text = home.Write("notes.jpg", "just some words\r\n");
  std::string empty = home.Write("empty.png", "");
  std::string pipe = home.File("pipe.gif");
  // Opening a pipe for reading normally blocks until a writer appears, so the guard is in place
  // before the paths are measured.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  HangGuard guard;
  for (const std::string& path : {broken, text, empty, pipe, home.File("missing.gif"), home.path()})
    EXPECT_EQ(ImageSize(path), (PixelSize{0, 0})) << path;
}

TEST(ImageSize, APhotoTurnedByItsOrientationMarkCountsTurned) {
  TempHome home;
  QImage image(40, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QImageWriter writer(QString::fromStdString(home.File("turned.jpg")), "JPEG");
  // The JPEG keeps its 40 by 10 pixels and only carries a rotation mark; a reader that ignored the
  // mark would report 40 by 10.
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(image));
  EXPECT_EQ(ImageSize(home.File("turned.jpg")), (PixelSize{10, 40}));
}
