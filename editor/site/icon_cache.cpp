// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/icon_cache.h"

#include "editor/site/file_list_rules.h"
#include "platform/shell_icons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QPainter>
#include <QStyle>

namespace {

// Builds and keeps the numbered list of 16x16 pictures. The constructor fills images_ with the
// built-in ones in the order of the BuiltInImage numbers, and Add appends after them; number n
// sits at index n - 1, and keys_ maps a key to its number. Add does not look for an existing key,
// so Find has to come first if a key is to have one picture.
QPixmap Blank() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QPixmap Picture(const QIcon& icon) {
  QPixmap pixmap = Blank();
  // A null icon leaves the picture transparent, which is how the constructor recognises a missing
  // one: it compares with Blank().
  if (icon.isNull()) return pixmap;
  QPainter p(&pixmap);
  icon.paint(&p, QRect(0, 0, 16, 16));
  return pixmap;
}

QIcon Themed(const char* name, QStyle::StandardPixmap fallback) {
  QIcon icon = QIcon::fromTheme(name);
  if (icon.isNull() && qApp) icon = QApplication::style()->standardIcon(fallback);
  return icon;
}

// A small coloured dot in a corner: a globe for base folders, a mark for changed pages.
QPixmap WithDot(const QPixmap& base, QColor color, bool bottomRight) {
  // Painting detaches this copy, so the caller's picture stays without a dot.
  QPixmap pixmap = base;
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(color);
  QRect dot = bottomRight ? QRect(8, 8, 7, 7) : QRect(9, 0, 7, 7);
  p.drawEllipse(dot);
  return pixmap;
}

// Normal mode shows the closed picture, the selected mode the open one.
QIcon ClosedAndOpen(const QPixmap& closed, const QPixmap& open) {
  QIcon icon;
  icon.addPixmap(closed, QIcon::Normal);
  icon.addPixmap(open, QIcon::Selected);
  return icon;
}

}  // namespace

IconCache::IconCache() {
  QPixmap folder = Picture(FolderIcon());
  QPixmap openFolder = Picture(Themed("folder-open", QStyle::SP_DirOpenIcon));
  if (openFolder.toImage() == Blank().toImage()) openFolder = folder;
  QPixmap base = WithDot(folder, QColor(40, 110, 190), true);
  QPixmap openBase = WithDot(openFolder, QColor(40, 110, 190), true);
  QPixmap file = Picture(QFileIconProvider().icon(QFileIconProvider::File));
  QPixmap html = Picture(QIcon(ShellSmallIcon("page.htm", 16)));
  if (html.toImage() == Blank().toImage()) html = file;
  // The order must follow the enum: kImageFolder = 1 is index 0 and kImageFile = 8 is index 7.
  images_ = {ClosedAndOpen(folder, openFolder),
             QIcon(openFolder),
             ClosedAndOpen(base, openBase),
             QIcon(openBase),
             QIcon(Picture(Themed("unknown", QStyle::SP_FileIcon))),
             QIcon(html),
             QIcon(WithDot(html, QColor(230, 120, 20), false)),
             QIcon(file)};
  keys_ = {{"unknown", kImageUnknown}, {"html", kImageHtml}, {"htmlold", kImageHtmlOld}};
}

const QIcon& IconCache::Image(int number) const {
  static const QIcon none;
  // Number 0, which Find gives for an unknown key, ends up at the shared null icon.
  return number >= 1 && number <= Count() ? images_[static_cast<size_t>(number - 1)] : none;
}

int IconCache::Find(const std::string& key) const {
  auto it = keys_.find(key);
  return it == keys_.end() ? 0 : it->second;
}

int IconCache::Add(const std::string& key, const QIcon& icon) {
  images_.emplace_back(Picture(icon));
  // Taken after the append, so the first picture added to the eight built-in ones gets number 9.
  int number = Count();
  keys_[key] = number;
  return number;
}

int IconCache::Clear() {
  // With 11 pictures this gives 3. Numbers of added pictures must not be kept past this call, as
  // the next Add hands out 9 again.
  int removed = Count() - kBuiltInImages;
  images_.resize(kBuiltInImages);
  std::erase_if(keys_, [](const auto& entry) { return entry.second > kBuiltInImages; });
  return removed;
}
