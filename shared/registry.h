// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>
#include <vector>

class SettingsStore;

// The registry roots the programs use. HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER both
// live in the per-user store; HKEY_CLASSES_ROOT is answered by the desktop's file
// types (see platform/file_types.h).
enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine };

// The product key under HKEY_LOCAL_MACHINE that holds the editor's settings.
inline constexpr const char* kProductKey = "Software\\Emberfold\\Tamberly";

// The value's text, cut at its first NUL and trimmed of spaces; empty when absent.
std::string RegReadString(RegRoot root, const std::string& key, const std::string& valueName);
// Stores the text, creating every missing key on the path; false on failure.
bool RegWriteString(RegRoot root, const std::string& key, const std::string& valueName,
                    const std::string& text);
// True when the key exists and has at least one subkey; `names` then holds them.
// Otherwise false and `names` untouched.
bool RegListSubkeys(RegRoot root, const std::string& key, std::vector<std::string>& names);
// Removes a key with everything below it.
bool RegDeleteKey(RegRoot root, const std::string& key);

// The parts of a backslash-separated key path, empty parts dropped.
std::vector<std::string> SplitKeyPath(const std::string& key);

// The user profile file (WIN.INI) stands in the same store.
std::string WinIniRead(const std::string& section, const std::string& key);
void WinIniWrite(const std::string& section, const std::string& key, const std::string& value);

// The store of this user (StorePath()), opened on first use and again when
// TAMBERLY_HOME points elsewhere.
SettingsStore& Store();

// Collects the store writes of a scope into one file write.
class StoreBatch {
 public:
  StoreBatch();
  ~StoreBatch();
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;
};

// Answers HKEY_CLASSES_ROOT reads; the desktop layer installs one.
class ClassesRootView {
 public:
  virtual ~ClassesRootView() = default;
  virtual std::string ReadString(const std::string& key, const std::string& valueName) = 0;
  virtual bool ListSubkeys(const std::string& key, std::vector<std::string>& names) = 0;
};
void SetClassesRootView(std::unique_ptr<ClassesRootView> view);
