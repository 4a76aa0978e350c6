// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store with one key of many values (a site list, a long history): parsing
// the file, reading every value, and a batch that writes every value again (as an exit
// does). Each should grow linearly with the count. Prints the figures.
#include "shared/settings_store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

double Milliseconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string StoreText(int values) {
  SettingsStore::Node root;
  SettingsStore::Node* key = root.Child("HKEY_LOCAL_MACHINE", true)->Child("Software", true)->Child("Many", true);
  for (int i = 0; i < values; ++i) key->SetValue("value " + std::to_string(i), "C:/sites/page" + std::to_string(i) + ".htm");
  return SerializeStore(root);
}

}  // namespace

int main() {
  std::string folder = (std::filesystem::temp_directory_path() / "tamberly-store-bench").string();
  std::filesystem::create_directories(folder);
  std::string path = folder + "/settings.store";
  const std::string key = "HKEY_LOCAL_MACHINE\\Software\\Many";
  std::printf("%-8s %10s %10s %12s\n", "values", "parse ms", "read ms", "rewrite ms");
  for (int values : {10000, 60000, 240000}) {
    std::string text = StoreText(values);
    std::string why;
    double parse = Milliseconds([&] { ParseStore(text, &why); });
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    SettingsStore store(path);
    double read = Milliseconds([&] {
      for (int i = 0; i < values; ++i) store.Read(key, "value " + std::to_string(i));
    });
    double rewrite = Milliseconds([&] {
      store.BeginBatch();
      for (int i = 0; i < values; ++i) store.Write(key, "value " + std::to_string(i), "D:/page" + std::to_string(i));
      store.EndBatch();
    });
    std::printf("%-8d %10.1f %10.1f %12.1f\n", values, parse, read, rewrite);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
