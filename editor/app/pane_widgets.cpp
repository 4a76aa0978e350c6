// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/pane_widgets.h"

#include "editor/app/accessible_names.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

// Turns mouse actions on pane bars, the toolbar grip and toolbar buttons into calls to functions
// that the owner sets; an unset function is skipped. A drag starts with a press that records where
// the bar or grip was held, goes on through the moves and ends with the release. The sizer bar
// moves itself, while the grip only reports where its frame should go. A toolbar frame keeps its
// buttons and their pictures in two parallel lists, from which the icons are made again when the
// colours or the theme change.
SizerBar::SizerBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  setCursor(orientation == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  // Qt no longer clears the background first, so paintEvent must fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SizerBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(dragging_ ? QPalette::Dark : QPalette::Button));
}

void SizerBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Where inside the bar it was gripped, so that it does not jump under the pointer. Held 3 pixels
  // in, with the pointer at 253 in the parent, its edge goes to 250.
  grabOffset_ = orientation_ == Qt::Vertical ? e->position().toPoint().x() : e->position().toPoint().y();
  // The bar crosses its sibling widgets during the drag and would otherwise be hidden behind those
  // stacked above it.
  raise();
  update();
}

void SizerBar::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  // Parent coordinates are needed because the bar moves under the pointer, which shifts its own
  // coordinates.
  QPoint inParent = mapToParent(e->position().toPoint());
  int edge = (orientation_ == Qt::Vertical ? inParent.x() : inParent.y()) - grabOffset_;
  if (accepts && !accepts(edge)) return;  // the bar stays at the last accepted place
  if (orientation_ == Qt::Vertical) move(edge, y());
  else move(x(), edge);
}

void SizerBar::mouseReleaseEvent(QMouseEvent* e) {
  // Releasing another button leaves the drag running.
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  update();
  // Reports the bar's actual place, which is the last accepted one and not necessarily the
  // pointer's; a click without a move reports the unchanged place.
  if (released) released(orientation_ == Qt::Vertical ? x() : y());
}

ToolbarGrip::ToolbarGrip(QWidget* parent) : QWidget(parent) {
  setFixedWidth(6);
  setCursor(Qt::SizeAllCursor);
  setToolTip(QCoreApplication::translate("Toolbar", "Drag to move the tag toolbar"));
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
  // Permission is asked only at the press, not again during the drag.
  if (e->button() != Qt::LeftButton || (canMove && !canMove())) return;
  dragging_ = true;
  grabX_ = e->position().toPoint().x();
}

void ToolbarGrip::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !parentWidget()) return;
  int frameLeft = parentWidget()->x();
  // With the frame at 100, the grip held at 2 and the pointer now at 12, this reports 110. The
  // value is not limited here and can be negative.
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
    b->setIconSize(QSize(16, 16));
    const QString hint = QCoreApplication::translate("Toolbar", buttons[i].hint.toUtf8().constData());
    b->setToolTip(PlainToolTip(hint));
    // The tool-tip holds markup, so the plain hint is kept separately for eventFilter to pass to
    // hovered.
    b->setProperty("hint", hint);
    NameToolbarButton(b, hint);
    // A click must not take the keyboard focus from the widget being worked in.
    b->setFocusPolicy(Qt::NoFocus);
    b->installEventFilter(this);
    // The index counts buttons only, not separators or the grip, and is the same one that button()
    // takes.
    connect(b, &QToolButton::clicked, this, [this, i] {
      if (clicked) clicked(static_cast<int>(i));
    });
    row->addWidget(b);
    buttons_.push_back(b);
    images_.push_back(buttons[i].image);
  }
  row->addStretch(1);
  // Needs both lists complete, so it comes after the loop.
  ShowImages();
}

void ToolbarFrame::ShowImages() {
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setIcon(images_[i].Icon(palette()));
}

void ToolbarFrame::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::ThemeChange)
    ShowImages();
}

bool ToolbarFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (auto* b = qobject_cast<QToolButton*>(watched); b && hovered) hovered(b->property("hint").toString());
  }
  // The event is only observed; the button still receives it.
  return QFrame::eventFilter(watched, event);
}

ToolbarImage ToolbarIcon(const QString& themeName, const QString& text, bool bold, bool italic, bool underline) {
  return {themeName, text, bold, italic, underline};
}

namespace {

QColor ButtonText(const QPalette& palette, QIcon::Mode mode) {
  return palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
}

// A symbolic icon is a shape meant to take the text colour; drawn as it comes, it is dark
// on a dark palette.
QIcon InTextColour(const QIcon& symbolic, const QPalette& palette) {
  QIcon icon;
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
    for (int size : {16, 32}) {
      QPixmap pixmap = symbolic.pixmap(size, size);
      QPainter p(&pixmap);
      // SourceIn keeps the transparency of the shape and replaces its colour, so the fill tints
      // only the icon's own pixels.
      p.setCompositionMode(QPainter::CompositionMode_SourceIn);
      p.fillRect(pixmap.rect(), ButtonText(palette, mode));
      p.end();
      icon.addPixmap(pixmap, mode);
    }
  return icon;
}

}  // namespace

QIcon ToolbarImage::Icon(const QPalette& palette) const {
  if (!themeName.isEmpty()) {
    if (QIcon icon = QIcon::fromTheme(themeName); !icon.isNull()) return icon;
    if (QIcon icon = QIcon::fromTheme(themeName + "-symbolic"); !icon.isNull()) return InTextColour(icon, palette);
  }
  QFont font("Arial");
  // Texts longer than one character are bold whatever the flag says.
  font.setBold(bold || text.size() > 1);
  font.setItalic(italic);
  font.setUnderline(underline);
  // As large as fits: "<!--" must still be readable at 16 pixels.
  for (int size = text.size() > 1 ? 18 : 24; size >= 8; --size) {
    font.setPixelSize(size);
    // The limit of 30 leaves a pixel free on each side of the 32-pixel picture. If nothing fits,
    // size 8 is used and the text may be cut off.
    if (QFontMetrics(font).horizontalAdvance(text) <= 30) break;
  }
  QIcon icon;
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(ButtonText(palette, mode));
    p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    p.end();
    icon.addPixmap(pixmap, mode);
  }
  return icon;
}

QString PlainToolTip(const QString& text) {
  // A tool-tip that looks like markup is drawn as markup; this one is markup that shows
  // the text as it is, on one line.
  return "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}
