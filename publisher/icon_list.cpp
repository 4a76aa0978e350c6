// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/icon_list.h"

#include "platform/shell_icons.h"
#include "shared/paths.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QStyle>

// Keeps the images of both lists in one vector, and rows refer to them by index. The constructor
// fills the fixed places from the theme, with fallbacks where the theme has no icon. FileTypeIcon
// then appends further images as new file types turn up, and since nothing is removed, an index
// once given stays valid.
IconList::IconList() {
  // Places 0 to 10, so kHtmlPage is the last fixed one and the first added image gets 11. Places
  // not filled below hold null icons.
  images_.resize(11);
  images_[kFolder] = FolderIcon();
  QIcon parent = QIcon::fromTheme("go-up");
  if (parent.isNull() && qApp) parent = QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent);
  images_[kParent] = parent;
  images_[kGenericFile] = QFileIconProvider().icon(QFileIconProvider::File);
  QIcon html = QIcon::fromTheme("text-html");
  images_[kHtmlPage] = html.isNull() ? images_[kGenericFile] : html;
}

int IconList::Add(const QIcon& icon) {
  images_.push_back(icon);
  return Count() - 1;
}

int IconList::FileTypeIcon(const std::string& path) {
  std::string ext = ExtensionOfPath(path);
  // Matches anywhere in the extension, so "shtml" and "xhtml" count as pages too.
  if (ext.find("htm") != std::string::npos) return kHtmlPage;
  if (ext == "exe" || ext == "ico") {
    QPixmap own = ShellSmallIcon(path, 16);
    // Not entered in byExtension_, or the first program's picture would show for all the others.
    return own.isNull() ? kGenericFile : Add(QIcon(own));
  }
  auto it = byExtension_.find(ext);
  if (it != byExtension_.end()) return it->second;
  QPixmap icon = ShellSmallIcon(path, 16);
  // A miss is not remembered: the next file of this type asks the shell again.
  if (icon.isNull()) return kGenericFile;
  int index = Add(QIcon(icon));
  byExtension_[ext] = index;
  return index;
}

QIcon IconList::Icon(int index) const {
  // An index outside the list gives a null icon instead of reading past the vector.
  return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)] : QIcon();
}
