// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/image_size.h"

#include "shared/file_read.h"

#include <QImage>
#include <QImageReader>

PixelSize ImageSize(const std::string& path) {
  if (!IsRegularFile(path)) return {};  // the decoder would wait on a named pipe for good
  QImageReader reader(QString::fromStdString(path));
  // The content decides, not the name: a PNG saved as ".gif" still measures.
  reader.setDecideFormatFromContent(true);
  QSize size = reader.size();
  if (!size.isValid()) {
    // A reader that cannot tell the size from the header decodes the picture instead.
    QImage image = reader.read();
    if (image.isNull()) return {};
    size = image.size();
  }
  if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
  return {size.width(), size.height()};
}
