// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QImage>

#include <string>

class Prompter;

// The picture in a window of its own, sized to it (or to the screen when larger); a click
// closes it.
class ImageViewer : public QDialog {
  Q_OBJECT
 public:
  ImageViewer(const QImage& image, const QString& title, QWidget* owner);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// "&View Image": shows the picture modally, or says why it cannot.
void ShowImageViewer(const std::string& path, Prompter& prompter, QWidget* owner);
