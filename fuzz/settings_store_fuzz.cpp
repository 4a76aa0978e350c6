// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store's reader on any text a full disk, a crash or another program may leave:
//   - it takes anything, keeping what it can read (what it passes over, it says);
//   - what it read writes back as a text that reads as the same tree, every key, subkey and
//     value kept, with nothing to say about it, and that writes back unchanged.
// No stack or time out of proportion: keys nest at most SettingsStore::kMaxKeyDepth deep.
#include "fuzz/fuzz_support.h"
#include "shared/settings_store.h"

namespace {

using Node = SettingsStore::Node;

bool SameTree(const Node& a, const Node& b) {
  if (a.name != b.name || a.values != b.values || a.children.size() != b.children.size()) return false;
  for (auto i = a.children.begin(), j = b.children.begin(); i != a.children.end(); ++i, ++j)
    if (i->first != j->first || !SameTree(*i->second, *j->second)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = FuzzText(data, size);
  std::string why;
  std::unique_ptr<Node> root = ParseStore(text, &why);
  FUZZ_CHECK(root != nullptr, text);
  std::string written = SerializeStore(*root);
  std::string whyAgain;
  std::unique_ptr<Node> again = ParseStore(written, &whyAgain);
  FUZZ_CHECK(again != nullptr && whyAgain.empty(), written);
  FUZZ_CHECK(SameTree(*root, *again), text);
  FUZZ_CHECK(SerializeStore(*again) == written, text);
  return 0;
}
