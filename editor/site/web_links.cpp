// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/web_links.h"

#include "shared/registry.h"

// Returns a help page's address by index, a non-empty stored setting taking precedence over the
// built-in one, and an empty string for an index outside the table.
std::string WebLinkAddress(int index) {
  static const char* const defaults[6] = {
      "https://developer.mozilla.org/docs/Web/HTML",
      "https://developer.mozilla.org/docs/Learn/Getting_started_with_the_web",
      "https://www.w3.org/TR/html/",
      "https://www.webpagesthatsuck.com/",
      "https://caniuse.com/",
      "https://developer.mozilla.org/docs/Web/Performance",
  };
  // Keeps defaults[index] below within its six entries.
  if (index < 0 || index > 5) return {};
  std::string stored =
      RegReadString(RegRoot::LocalMachine, std::string(kProductKey) + "\\about", "Web" + std::to_string(index + 1));
  return stored.empty() ? defaults[index] : stored;
}
