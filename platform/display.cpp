// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display.h"

#include <cstdlib>

// Looks for signs of a display in the environment, then in the arguments.
bool HasDisplay(const std::vector<std::string>& arguments) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  // An option counts alone or with "=value": "-platform=xcb" matches, "-platforms" does not.
  for (const std::string& argument : arguments)
    for (const char* option : {"-platform", "--platform", "-display", "--display"})
      if (argument == option || argument.rfind(std::string(option) + "=", 0) == 0) return true;
  return false;
}
