// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the sites' store records (shared/site_records.cpp) over the store's
// own reader (shared/settings_store.cpp):
//   - any store text reads without failing, and never yields more sites than the key has
//     subkeys named by numbers;
//   - what the writer stores for that list, applied over the same store (leftovers and
//     all), reads back as the same list: one save puts a damaged store right for good;
//   - the count written is the list's, and no subkey above it keeps a password.
// The input is a whole store file; a header and an end line are added when it lacks them,
// so that mutations reach the keys instead of the damage check.
#include "shared/settings_store.h"
#include "shared/site_records.h"
#include "shared/string_ops.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// The values of the Base Folders key and its subkeys, found ignoring letter case as the
// store finds them.
struct Values {
  std::map<std::string, std::map<std::string, std::string>> keys;  // lower-case subkey ("" itself), lower-case name

  std::string Get(const std::string& subkey, const std::string& name) const {
    auto key = keys.find(LowerCase(subkey));
    if (key == keys.end()) return {};
    auto value = key->second.find(LowerCase(name));
    if (value == key->second.end()) return {};
    // The registry's read ends a value at its first NUL.
    return value->second.substr(0, value->second.find('\0'));
  }
  std::vector<std::string> Subkeys() const {
    std::vector<std::string> names;
    for (const auto& [name, values] : keys)
      if (!name.empty()) names.push_back(name);
    return names;
  }
  StoredSiteValue Reader() const {
    return [this](const std::string& subkey, const char* name) { return Get(subkey, name); };
  }
  BaseFolderList Read() const { return ParseBaseFolders(Get("", "Count"), Subkeys(), Reader()); }
};

Values ValuesOf(const SettingsStore::Node& root) {
  Values values;
  const SettingsStore::Node* node = &root;
  for (const char* part : {"HKEY_LOCAL_MACHINE", "Software", "Emberfold", "Tamberly", "Base Folders"}) {
    auto it = node->children.find(LowerCase(part));
    if (it == node->children.end()) return values;
    node = it->second.get();
  }
  for (const auto& [name, text] : node->values) values.keys[""].emplace(LowerCase(name), text);
  for (const auto& [lower, child] : node->children) {
    auto& sub = values.keys[lower];
    // The store answers with the first value of a name.
    for (const auto& [name, text] : child->values) sub.emplace(LowerCase(name), text);
  }
  return values;
}

bool Same(const BaseFolder& a, const BaseFolder& b) {
  return a.siteName == b.siteName && a.baseDir == b.baseDir && a.ftpAddress == b.ftpAddress && a.userId == b.userId &&
         a.password == b.password && a.htmlDir == b.htmlDir && a.passive == b.passive && a.tls == b.tls &&
         a.caFile == b.caFile && a.passwordPlace == b.passwordPlace;
}

[[noreturn]] void Fail(const char* what, const std::string& input) {
  std::fprintf(stderr, "site_records_fuzz: %s on:\n%s\n", what, input.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.rfind("; Tamberly settings store 1", 0) != 0) input = "; Tamberly settings store 1\n" + input;
  if (input.find("\n; end") == std::string::npos) input += "\n; end\n";
  std::string error;
  auto root = ParseStore(input, &error);
  if (!root) return 0;
  Values values = ValuesOf(*root);

  BaseFolderList list = values.Read();
  size_t numbered = 0;
  for (const auto& name : values.Subkeys())
    numbered += !name.empty() && name[0] != '0' && name.find_first_not_of("0123456789") == std::string::npos;
  if (static_cast<size_t>(list.Count()) > numbered) Fail("more sites than numbered subkeys", input);

  for (const StoreWrite& w : BaseFolderWrites(list, values.Subkeys(), values.Reader()))
    values.keys[LowerCase(w.subkey)][LowerCase(w.name)] = w.text;
  if (values.Get("", "Count") != std::to_string(list.Count())) Fail("the count written is not the list's", input);
  BaseFolderList again = values.Read();
  if (again.Count() != list.Count()) Fail("the list written reads back with another count", input);
  for (int n = 1; n <= list.Count(); ++n)
    if (!Same(list.At(n), again.At(n))) Fail("a site written reads back changed", input);
  for (const auto& name : values.Subkeys()) {
    bool number = !name.empty() && name[0] != '0' && name.size() <= 9 &&
                  name.find_first_not_of("0123456789") == std::string::npos;
    if (number && std::stoi(name) > list.Count() && !values.Get(name, "Password").empty())
      Fail("a leftover above the count keeps a password", input);
  }
  return 0;
}
