// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFrame>
#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

class QToolButton;

// A thin bar between panes that the user drags. While dragging only the bar moves; the
// panes follow once the button is released (`released` gets the bar's final place).
class SizerBar : public QWidget {
  Q_OBJECT
 public:
  SizerBar(Qt::Orientation orientation, QWidget* parent);
  // Accepted places for the bar's left (vertical bar) or top (horizontal bar) edge.
  std::function<bool(int edge)> accepts;
  std::function<void(int edge)> released;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  Qt::Orientation orientation_;
  bool dragging_ = false;
  int grabOffset_ = 0;
};

// The raised grip at the left end of the tag toolbar by which it is moved along the row.
class ToolbarGrip : public QWidget {
  Q_OBJECT
 public:
  explicit ToolbarGrip(QWidget* parent);
  std::function<bool()> canMove;
  std::function<void(int newLeft)> moved;     // during the drag: the frame's new left edge
  std::function<void()> released;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  bool dragging_ = false;
  int grabX_ = 0;
};

// A button's picture: the theme's icon when it has one, else `text` drawn in the palette's
// button-text colour, as a symbolic icon of the theme is (so that it shows in a dark palette
// as in a light one).
struct ToolbarImage {
  QString themeName;
  QString text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QIcon Icon(const QPalette& palette) const;
};

// One toolbar frame: optional grip, then image buttons with hints, separators between groups.
class ToolbarFrame : public QFrame {
  Q_OBJECT
 public:
  struct Button {
    ToolbarImage image;
    QString hint;
    bool separatorBefore = false;
  };
  ToolbarFrame(const std::vector<Button>& buttons, bool withGrip, QWidget* parent);
  QToolButton* button(int index) const { return buttons_[static_cast<size_t>(index)]; }
  ToolbarGrip* grip() const { return grip_; }
  std::function<void(int index)> clicked;
  std::function<void(const QString& hint)> hovered;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The pictures again, as the palette or the icon theme has changed.
  void ShowImages();

  std::vector<QToolButton*> buttons_;
  std::vector<ToolbarImage> images_;
  ToolbarGrip* grip_ = nullptr;
};

// A theme icon, or a small drawn one with `text` where the theme has none.
ToolbarImage ToolbarIcon(const QString& themeName, const QString& text, bool bold = false, bool italic = false,
                         bool underline = false);

// A tool-tip showing `text` literally ("Bold <B>"), never as markup.
QString PlainToolTip(const QString& text);
