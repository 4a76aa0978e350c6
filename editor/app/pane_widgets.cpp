#include "editor/app/pane_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

SizerBar::SizerBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  setCursor(orientation == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SizerBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(dragging_ ? QPalette::Dark : QPalette::Button));
}

void SizerBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  grabOffset_ = orientation_ == Qt::Vertical ? e->position().toPoint().x() : e->position().toPoint().y();
  raise();
  update();
}

void SizerBar::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  QPoint inParent = mapToParent(e->position().toPoint());
  int edge = (orientation_ == Qt::Vertical ? inParent.x() : inParent.y()) - grabOffset_;
  if (accepts && !accepts(edge)) return;  // the bar stays at the last accepted place
  if (orientation_ == Qt::Vertical) move(edge, y());
  else move(x(), edge);
}

void SizerBar::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  update();
  if (released) released(orientation_ == Qt::Vertical ? x() : y());
}

ToolbarGrip::ToolbarGrip(QWidget* parent) : QWidget(parent) {
  setFixedWidth(6);
  setCursor(Qt::SizeAllCursor);
  setToolTip("Drag to move the tag toolbar");
}

void ToolbarGrip::paintEvent(QPaintEvent*) {
  // A raised bar: highlight on the top and left, shadow on the bottom and right.
  QPainter p(this);
  int h = height();
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(1, 1, 3, 1);
  p.drawLine(1, 1, 1, h - 1);
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(1, h - 1, 3, h - 1);
  p.drawLine(3, 1, 3, h - 1);
}

void ToolbarGrip::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || (canMove && !canMove())) return;
  dragging_ = true;
  grabX_ = e->position().toPoint().x();
}

void ToolbarGrip::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !parentWidget()) return;
  int frameLeft = parentWidget()->x();
  if (moved) moved(frameLeft + e->position().toPoint().x() - grabX_);
}

void ToolbarGrip::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  if (released) released();
}

ToolbarFrame::ToolbarFrame(const std::vector<Button>& buttons, bool withGrip, QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(1);
  if (withGrip) {
    grip_ = new ToolbarGrip(this);
    row->addWidget(grip_);
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].separatorBefore) {
      auto* line = new QFrame(this);
      line->setFrameShape(QFrame::VLine);
      line->setFrameShadow(QFrame::Sunken);
      row->addWidget(line);
    }
    auto* b = new QToolButton(this);
    b->setAutoRaise(true);
    b->setIcon(buttons[i].icon);
    b->setIconSize(QSize(16, 16));
    b->setToolTip(PlainToolTip(buttons[i].hint));
    b->setProperty("hint", buttons[i].hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->installEventFilter(this);
    connect(b, &QToolButton::clicked, this, [this, i] {
      if (clicked) clicked(static_cast<int>(i));
    });
    row->addWidget(b);
    buttons_.push_back(b);
  }
  row->addStretch(1);
}

bool ToolbarFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (auto* b = qobject_cast<QToolButton*>(watched); b && hovered) hovered(b->property("hint").toString());
  }
  return QFrame::eventFilter(watched, event);
}

QIcon ToolbarIcon(const QString& themeName, const QString& text, bool bold, bool italic, bool underline) {
  if (!themeName.isEmpty()) {
    QIcon icon = QIcon::fromTheme(themeName);
    if (icon.isNull()) icon = QIcon::fromTheme(themeName + "-symbolic");
    if (!icon.isNull()) return icon;
  }
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font("Arial");
  font.setPixelSize(text.size() > 2 ? 12 : text.size() > 1 ? 16 : 24);
  font.setBold(bold || text.size() > 1);
  font.setItalic(italic);
  font.setUnderline(underline);
  p.setFont(font);
  p.setPen(QColor(40, 40, 40));
  p.drawText(pixmap.rect(), Qt::AlignCenter, text);
  return QIcon(pixmap);
}

QString PlainToolTip(const QString& text) {
  // A tool-tip that looks like markup is drawn as markup; this one is markup that shows
  // the text as it is, on one line.
  return "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}
