// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/image_view.h"

#include "platform/window_helpers.h"
#include "shared/file_read.h"
#include "shared/paths.h"
#include "shared/prompter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Loads a picture file and shows it in a modal window that closes on a click. ShowImageViewer
// reads the file, reports a failure through the prompter and otherwise runs an ImageViewer, which
// shrinks a large picture once and fixes the window to the result.
QString QtPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

ImageViewer::ImageViewer(const QImage& image, const QString& title, QWidget* owner) : QDialog(owner) {
  setObjectName("imgbig");
  setWindowTitle(title);
  auto* picture = new QLabel(this);
  picture->setObjectName("picture");
  QPixmap pixmap = QPixmap::fromImage(image);
  QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  // The limit is nine tenths of the available screen: 1920x1080 leaves 1728x972. Smaller pictures
  // skip the scaling, which would enlarge them to that size.
  QSize room = area.size() * 9 / 10;
  if (pixmap.width() > room.width() || pixmap.height() > room.height())
    pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  picture->setPixmap(pixmap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture);
  // Uses the scaled size, and comes before the centring, which depends on it.
  setFixedSize(pixmap.size());
  CenterOnScreen(this);
}

void ImageViewer::mousePressEvent(QMouseEvent*) { accept(); }

void ShowImageViewer(const std::string& path, Prompter& prompter, QWidget* owner) {
  QImageReader reader(QtPath(path));
  // The decoder would wait on a named pipe for good.
  QImage image = IsRegularFile(path) ? reader.read() : QImage();
  // Covers both a path that is no regular file and a file the reader could not decode.
  if (image.isNull()) {
    prompter.Ask({"Invalid Picture!", "Error", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  if (image.width() <= 0 || image.height() <= 0) {
    prompter.Ask({"An Error occured while trying to load image.", "Image Error", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  ImageViewer viewer(image, QString::fromStdString(FileNameOfPath(path)), owner);
  viewer.exec();
}
