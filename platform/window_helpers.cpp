// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_helpers.h"

#include "platform/desktop.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {

// Helpers that place windows, convert between pixels and twips, and fill or search widgets.
// Placement works within a screen's available area, which leaves out panels and docks, while the
// conversions use the primary screen's dots per inch; both fall back to fixed values when there is
// no screen. A null widget is accepted throughout: the function does nothing, or answers -1 when
// it is a search.
QRect ScreenArea(const QWidget* window) {
  QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

double DotsPerInch(bool horizontal) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96.0;
  double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  // The pixel to twip conversions divide by this, so a screen that reports zero must not get
  // through.
  return dpi > 0 ? dpi : 96.0;
}

}  // namespace

void CenterOnScreen(QWidget* window) {
  if (!window) return;
  QRect area = ScreenArea(window);
  QSize size = window->frameGeometry().size();
  // In an area of 1920 by 1040 at 0, 0 a frame of 800 by 600 goes to 560, 220. The frame's size is
  // used because move() places the frame, not the contents.
  int left = area.left() + (area.width() - size.width()) / 2;
  int top = area.top() + (area.height() - size.height()) / 2;
  window->move(std::max(left, 0), std::max(top, 0));
}

void CenterOverWindow(QWidget* dialog, QWidget* owner) {
  if (!dialog) return;
  if (!owner || owner->isMinimized()) {
    CenterOnScreen(dialog);
    return;
  }
  QRect area = ScreenArea(owner);
  QRect o = owner->frameGeometry();
  QSize d = dialog->frameGeometry().size();
  int left = o.width() >= d.width() ? o.left() + o.width() / 2 - d.width() / 2 : area.width() / 2 - d.width() / 2;
  int top = o.height() >= d.height() ? o.top() + o.height() / 2 - d.height() / 2 : area.height() / 2 - d.height() / 2;
  dialog->move(left, top);
}

void SetTopmost(QWidget* window, bool on) {
  // Leaving when nothing changes spares the window being hidden and shown again.
  if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  // Place and visibility are read before the flag is set, since afterwards the window is hidden
  // and would report itself so.
  QRect geometry = window->geometry();
  bool visible = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
  window->setGeometry(geometry);
  if (visible) window->show();
}

// At 96 dots per inch a pixel is 15 twips, so 100 pixels give 1500 and 1500 give 100 back. Twips
// stored at one resolution come back as another number of pixels when the resolution has changed.
int PixelsToTwipsX(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / DotsPerInch(true))); }
int PixelsToTwipsY(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / DotsPerInch(false))); }
int TwipsToPixelsX(int twips) { return static_cast<int>(std::lround(twips * DotsPerInch(true) / 1440.0)); }
int TwipsToPixelsY(int twips) { return static_cast<int>(std::lround(twips * DotsPerInch(false) / 1440.0)); }

FontSpec IconTitleFont() {
  QFont font = QApplication::font();
  FontSpec face;
  face.name = font.family().toStdString();
  double points = font.pointSizeF();
  // A font sized in pixels reports no point size (-1): 16 pixels at 96 dots per inch make 12
  // points.
  if (points <= 0 && font.pixelSize() > 0) points = font.pixelSize() * 72.0 / DotsPerInch(false);
  face.size = static_cast<int>(std::lround(points));
  face.bold = font.weight() >= QFont::Bold;
  face.italic = font.italic();
  return face;
}

void SetRedraw(QWidget* control, bool on) {
  if (!control) return;
  control->setUpdatesEnabled(on);
  if (on) control->update();
}

int FindListItemExact(const QString& text, const QComboBox* box) {
  if (!box) return -1;
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int FindListItemExact(const QString& text, const QListWidget* list) {
  if (!list) return -1;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void FillFontList(QComboBox* box, Prompter& prompter) {
  if (!box) return;
  box->clear();
  std::vector<std::string> families = FontFamilies();
  if (families.empty()) {
    // The box was cleared before the names were asked for, so after this message it stays empty
    // rather than showing old names.
    prompter.Ask({"Error Loading Fonts..", "Font Error", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  QStringList names;
  for (const std::string& family : families) names << QString::fromStdString(family);
  box->addItems(names);
  if (box->count() > 0) box->setCurrentIndex(0);
}

void DrawTransparent(QPainter& painter, const QImage& image, int x, int y, QColor transparent) {
  if (image.isNull()) return;
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent.rgb(), Qt::MaskInColor)));
  painter.drawPixmap(x, y, pixmap);
}

void SelectAllText(QLineEdit* field) {
  if (field) field->selectAll();
}
