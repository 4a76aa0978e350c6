// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/shell_verbs.h"

#include "shared/paths.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

namespace {

// Turns a path's extension into menu items by following registry keys: the extension leads to a
// class, and the subkeys of its "shell" key are the verbs. Captions are read into a second list
// kept parallel to the verbs, so an entry must leave both at once. The default is chosen after
// that removal, so its index fits the finished menu.
std::string ClassesRoot(const std::string& key) { return RegReadString(RegRoot::ClassesRoot, key, ""); }

// The product's own entry: the caption the installer gave it, or the desktop's entry of
// the editor itself.
bool IsOwnVerb(const std::string& verb, const std::string& caption) {
  if (caption == "&Tamberly" || caption == "Open with Tamberly") return true;
  std::string id = LowerCase(verb);
  const std::string own = "larkpad.desktop";
  // The size check comes first, as the subtraction would wrap round for an id shorter than the
  // suffix.
  return id.size() >= own.size() && id.compare(id.size() - own.size(), own.size(), own) == 0;
}

}  // namespace

ShellVerbs BuildShellVerbs(const std::string& path) {
  ShellVerbs result;
  std::string ext = "." + ExtensionOfPath(path);
  std::string typeClass = ClassesRoot(ext);
  if (typeClass.empty()) typeClass = ext;
  std::string shellKey = typeClass + "\\shell";
  std::string defaultVerb = ClassesRoot(shellKey);
  std::vector<std::string> verbs;
  if (!RegListSubkeys(RegRoot::ClassesRoot, shellKey, verbs)) {
    result.items.push_back({"Open &With", kNewAssociation});
    result.defaultItem = 0;
    return result;
  }
  std::vector<std::string> captions;
  for (const auto& verb : verbs) captions.push_back(ClassesRoot(shellKey + "\\" + verb));
  for (size_t i = 0; i < verbs.size(); ++i) {
    if (IsOwnVerb(verbs[i], captions[i])) {
      verbs.erase(verbs.begin() + static_cast<long>(i));
      captions.erase(captions.begin() + static_cast<long>(i));
      break;
    }
  }
  for (size_t i = 0; i < verbs.size(); ++i) {
    result.items.push_back({captions[i].empty() ? verbs[i] : captions[i], verbs[i]});
    if (result.defaultItem < 0 && !defaultVerb.empty() && verbs[i] == defaultVerb) result.defaultItem = static_cast<int>(i);
  }
  // Still -1 when no default is named or the named one is not listed, as when it was the entry
  // removed above; "open" in any letter case then serves.
  if (result.defaultItem < 0)
    for (size_t i = 0; i < verbs.size(); ++i)
      if (LowerCase(verbs[i]) == "open") {
        result.defaultItem = static_cast<int>(i);
        break;
      }
  return result;
}
