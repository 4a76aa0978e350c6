// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QPixmap>
#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class SpinBar;
class QTimer;
class Prompter;

// The product picture, drawn for the splash, the About box and the window icon.
QPixmap ProductLogo(int size);

// The start-up splash: borderless, black, the picture and "Version 1.45" in white.
class Splash : public QWidget {
  Q_OBJECT
 public:
  Splash();
};

// The small pale-yellow tip window beside the editor (its help texts come from tag help).
class TipWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TipWindow(QWidget* owner);
  // Sizes the window to the text; with `wrapWidth` a longer text wraps its words at that
  // many pixels.
  void SetText(const QString& text, int wrapWidth = 0);
  QString Text() const;
  // Started by each character typed; when it fires, `stillValid` decides whether to stay.
  QTimer* timer() const { return timer_; }

 protected:
  void mousePressEvent(QMouseEvent*) override;

 private:
  QLabel* label_;
  QTimer* timer_;
};

// "Goto Line..": a line number between 1 and the document's line count.
class GotoLineDialog : public QDialog {
  Q_OBJECT
 public:
  GotoLineDialog(int lineCount, int currentLine, QWidget* owner);
  int Value() const;
  void SetValue(int line);
  QLineEdit* field() const { return txtLine_; }
  SpinBar* spinBar() const { return lScroll_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* txtLine_;
  SpinBar* lScroll_;
};

// "About...": product name, version, picture and the two links.
class AboutBox : public QDialog {
  Q_OBJECT
 public:
  AboutBox(Prompter& prompter, QWidget* owner);
  void OpenWebLink();
  void OpenMailLink();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Prompter& prompter_;
  QPixmap logo_;
};

// The addresses behind the About box's links: settings with neutral defaults.
std::string HomePageAddress();
std::string SupportAddress();
