// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/toolkit_options.h"

#include <set>

namespace {

// The toolkit's options; those in the first list take a value.
const std::set<std::string>& ValueOptions() {
  static const std::set<std::string> names = {
      "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
      "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "name",
      "title", "icon", "visual"};
  return names;
}
const std::set<std::string>& FlagOptions() {
  static const std::set<std::string> names = {"reverse", "widgetcount", "nograb", "dograb", "testability"};
  return names;
}

}  // namespace

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // The marker itself is copied along with everything behind it, so a "-style" after "--" stays.
    if (a == "--") {
      kept.insert(kept.end(), arguments.begin() + static_cast<long>(i), arguments.end());
      break;
    }
    bool doubleDash = a.compare(0, 2, "--") == 0;
    // One or two dashes are taken off: "-style=fusion" gives the name "style=fusion" and then the
    // bare name "style". A plain word or a lone "-" gives an empty name and is kept.
    std::string name = a.size() > 1 && a[0] == '-' ? a.substr(doubleDash ? 2 : 1) : std::string();
    size_t eq = name.find('=');
    std::string bare = name.substr(0, eq);
    if (i > 0 && !bare.empty() && ValueOptions().count(bare)) {
      // Without "=" the value is the next argument, so "-style fusion" drops both; when the option
      // comes last, the step past the end just finishes the loop.
      if (eq == std::string::npos) ++i;  // its value
      continue;
    }
    if (i > 0 && !bare.empty() && (FlagOptions().count(bare) || (!doubleDash && bare == "sync"))) continue;
    kept.push_back(a);
  }
  return kept;
}
