// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_types.h"

#include "shared/registry.h"
#include "shared/string_ops.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <QMimeDatabase>

namespace {

// Answers questions about file types from GIO's application records and the MIME database. What
// GIO finds for a type is copied into plain FileTypeApp values, so callers hold no GIO references,
// and an empty id stands for no program. The registry view translates key paths into the same
// lookups that other callers use directly, and OpenCommandOf goes from extension to MIME type to
// default program to cleaned command line.
FileTypeApp FromAppInfo(GAppInfo* info) {
  FileTypeApp app;
  if (!info) return app;
  if (const char* id = g_app_info_get_id(info)) app.id = id;
  if (const char* name = g_app_info_get_display_name(info)) app.name = name;
  if (const char* command = g_app_info_get_commandline(info)) app.command = command;
  return app;
}

// The command line without its file placeholders (%f, %U ...) and double quotes.
std::string PlainCommand(std::string command) {
  std::string out;
  for (size_t i = 0; i < command.size(); ++i) {
    // A "%" takes the character after it along: "%U" vanishes, "%%" leaves one "%", and a "%" at
    // the very end is kept.
    if (command[i] == '%' && i + 1 < command.size()) {
      if (command[i + 1] == '%') out += '%';
      ++i;
      continue;
    }
    if (command[i] != '"') out += command[i];
  }
  // Collapse the blanks the placeholders leave behind, keeping one at the end as the
  // program path is followed by where the file goes.
  std::string collapsed;
  // For example, "gedit %f --wait" has two blanks in the middle by now and leaves here as "gedit
  // --wait".
  for (char c : out)
    if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed += c;
  return collapsed;
}

class DesktopClassesRoot : public ClassesRootView {
 public:
  std::string ReadString(const std::string& key, const std::string& valueName) override {
    std::vector<std::string> parts = SplitKeyPath(key);
    if (parts.empty()) return {};
    if (parts.size() == 1 && parts[0][0] == '.') {
      std::string type = ContentTypeOf(parts[0]);
      if (valueName.empty() || EqualsIgnoreCase(valueName, "Content Type")) return type;
      return {};
    }
    if (!valueName.empty()) return {};
    const std::string& type = parts[0];
    if (parts.size() == 1) {
      QMimeType mime = QMimeDatabase().mimeTypeForName(QString::fromStdString(type));
      return mime.isValid() ? mime.comment().toStdString() : std::string();
    }
    if (!EqualsIgnoreCase(parts[1], "shell")) return {};
    // The default value of "shell" is a program id, which is also the name of the subkey that
    // holds that program's command.
    if (parts.size() == 2) return DefaultAppForType(type).id;
    for (const auto& app : AppsForType(type)) {
      if (!EqualsIgnoreCase(app.id, parts[2])) continue;
      if (parts.size() == 3) return "Open with " + app.name;
      if (parts.size() == 4 && EqualsIgnoreCase(parts[3], "command")) return app.command;
    }
    return {};
  }

  bool ListSubkeys(const std::string& key, std::vector<std::string>& names) override {
    std::vector<std::string> parts = SplitKeyPath(key);
    if (parts.size() != 2 || !EqualsIgnoreCase(parts[1], "shell")) return false;
    std::vector<std::string> ids;
    for (const auto& app : AppsForType(parts[0])) ids.push_back(app.id);
    // With no programs the key counts as absent, and the caller's names stay untouched.
    if (ids.empty()) return false;
    names = std::move(ids);
    return true;
  }

};

}  // namespace

std::vector<FileTypeApp> AppsForType(const std::string& contentType) {
  std::vector<FileTypeApp> apps;
  if (contentType.empty()) return apps;
  FileTypeApp first = DefaultAppForType(contentType);
  if (!first.id.empty()) apps.push_back(first);
  GList* all = g_app_info_get_all_for_type(contentType.c_str());
  for (GList* l = all; l; l = l->next) {
    FileTypeApp app = FromAppInfo(G_APP_INFO(l->data));
    // GIO may list the default program again, so its id is skipped here; an entry without an id is
    // dropped, since ids are what the view and LaunchAppWithFile find programs by.
    if (!app.id.empty() && app.id != first.id) apps.push_back(app);
  }
  // GIO hands over the list together with a reference to each entry; the values were copied above,
  // so both are released here.
  g_list_free_full(all, g_object_unref);
  return apps;
}

FileTypeApp DefaultAppForType(const std::string& contentType) {
  if (contentType.empty()) return {};
  GAppInfo* info = g_app_info_get_default_for_type(contentType.c_str(), FALSE);
  FileTypeApp app = FromAppInfo(info);
  if (info) g_object_unref(info);
  return app;
}

std::string OpenCommandOf(const std::string& extension) {
  FileTypeApp app = DefaultAppForType(ContentTypeOf(extension));
  return app.command.empty() ? std::string() : PlainCommand(app.command);
}

bool LaunchAppWithFile(const std::string& appId, const std::string& path) {
  GDesktopAppInfo* info = g_desktop_app_info_new(appId.c_str());
  if (!info) return false;
  GFile* file = g_file_new_for_path(path.c_str());
  // A list of one element on the stack, so only the GFile in it has to be released, not the node.
  GList files{file, nullptr, nullptr};
  GError* error = nullptr;
  gboolean ok = g_app_info_launch(G_APP_INFO(info), &files, nullptr, &error);
  if (error) g_error_free(error);
  g_object_unref(file);
  g_object_unref(info);
  return ok;
}

void InstallClassesRootView() { SetClassesRootView(std::make_unique<DesktopClassesRoot>()); }
