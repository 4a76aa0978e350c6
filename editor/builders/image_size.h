// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The pixel size of an image file, read with the desktop's image readers (GIF, JPEG, PNG,
// BMP, TIFF and whatever else Qt's image plugins know). Needs a QGuiApplication (or a
// QCoreApplication) only for the plugins; no widgets.

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// Width and height in pixels as a browser shows the picture (a photo turned by its
// orientation mark counts turned); 0 and 0 for a file that is missing or no readable
// image. The size is taken from the file's header where the format allows, without
// decoding the picture.
PixelSize ImageSize(const std::string& path);
