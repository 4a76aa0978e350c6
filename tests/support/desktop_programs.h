// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// Programs registered on the test's private desktop (the XDG folders the test programs'
// main sets up) for one test: each a desktop entry whose program is a script that writes
// the arguments it was started with to a file, so that the test sees which program the
// editor started, and with what. They are the defaults for the types given; the entries
// and the defaults are taken away again at the end.
class DesktopPrograms {
 public:
  DesktopPrograms();
  ~DesktopPrograms();
  DesktopPrograms(const DesktopPrograms&) = delete;
  DesktopPrograms& operator=(const DesktopPrograms&) = delete;

  // The program "NAME.desktop", named `name`, started as "SCRIPT FIELD" (%U: addresses,
  // %f: one file), the default for each of `types`.
  void Add(const std::string& name, const std::vector<std::string>& types, const std::string& field = "%U");
  // A desktop entry of the same kind whose id is given whole (this editor's own, say).
  void AddEntry(const std::string& id, const std::vector<std::string>& types, const std::string& field = "%U");
  // Waits (events running) until `name` was started; its arguments then, empty if never.
  std::vector<std::string> WaitForStart(const std::string& name, int ms = 20000) const;
  // True when `name` has been started by now.
  bool Started(const std::string& name) const;

 private:
  std::string ArgumentsFile(const std::string& name) const;
  std::string folder_;
  std::string applications_, mimeapps_, oldMimeapps_;
  std::vector<std::string> added_;
};
