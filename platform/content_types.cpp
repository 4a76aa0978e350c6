// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/content_types.h"

#include "shared/registry.h"
#include "shared/string_ops.h"

#include <QMimeDatabase>

namespace {

// Looks file extensions up in Qt's MIME database and offers the answer both as plain functions and
// as a small registry view. Both functions and the view go through MimeTypeForExtension, so an
// unknown extension comes out as an empty string in each.
class ContentTypeView : public ClassesRootView {
 public:
  std::string ReadString(const std::string& key, const std::string& valueName) override {
    std::vector<std::string> parts = SplitKeyPath(key);
    if (parts.size() != 1 || parts[0][0] != '.') return {};
    if (!valueName.empty() && !EqualsIgnoreCase(valueName, "Content Type")) return {};
    return ContentTypeOf(parts[0]);
  }
  bool ListSubkeys(const std::string&, std::vector<std::string>&) override { return false; }
};

QMimeType MimeTypeForExtension(const std::string& extension) {
  std::string ext = !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
  if (ext.empty()) return {};
  // The file need not exist: MatchExtension looks at the name alone, so "htm" is asked about as
  // "file.htm".
  QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString("file." + ext), QMimeDatabase::MatchExtension);
  // For a name it does not know the database returns its default type, which is valid but says
  // nothing, so it counts as unknown.
  if (!type.isValid() || type.isDefault()) return {};
  return type;
}

}  // namespace

std::string ContentTypeOf(const std::string& extension) {
  QMimeType type = MimeTypeForExtension(extension);
  return type.isValid() ? type.name().toStdString() : std::string();
}

std::string TypeNameOf(const std::string& extension) {
  QMimeType type = MimeTypeForExtension(extension);
  return type.isValid() ? type.comment().toStdString() : std::string();
}

void InstallContentTypeView() { SetClassesRootView(std::make_unique<ContentTypeView>()); }
