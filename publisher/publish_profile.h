// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What one publisher process knows of the site it publishes and of its queue rows.

struct PublishProfile {
  std::string host;    // FTP address, "host" or "host:port"
  std::string user;
  std::string pass;    // plain, in memory only
  std::string altDir;  // remote folder below the login folder, "/" separators; may be empty
  std::string baseDir; // local folder, held without a trailing "/" (the root is "")
  std::string launchMode;  // "/b", "/q", "/l" or "/u"
  std::string currentFolder;
  std::string profileFile;
  int savedCount = 0;  // queue entries right after the last load or save of profileFile
  // Connection options of this platform (extra hand-off keys "Passive", "FTPS", "CAFile").
  bool passive = false;
  bool tls = false;
  std::string caFile;
  int connections = 4;  // how many connections send at once
  std::vector<std::string> excludes;  // --exclude: patterns after the site's exclusion rules
  int64_t sendRate = 0; // bytes a second over all connections together; 0 for no limit

  // Every trailing "/" of the value is dropped.
  void SetBaseDir(const std::string& folder);
};

inline constexpr const char* kAscii = "Ascii";
inline constexpr const char* kBinary = "Binary";

struct QueueEntry {
  std::string key;         // the local path; unique in the queue
  std::string name;        // its file name
  int icon = -1;           // image index, -1 for none
  std::string localPath;
  std::string remotePath;
  std::string transferType;  // kAscii or kBinary
};

// The queue row of a local path: its name, remote name and transfer type (no icon).
QueueEntry EntryFor(const PublishProfile& profile, const std::string& localPath);

// The path below baseDir (without the "/" between), behind altDir and a "/" when there
// is one (remote_names.h checks what comes out).
std::string RemoteNameFor(const PublishProfile& profile, const std::string& localPath);
// "Ascii" for htm, html, txt and p files and for every type whose MIME type contains
// "text"; "Binary" otherwise.
std::string TransferTypeFor(const std::string& localPath);
// "Ascii" for exactly htm, html, txt and p, without asking for the content type.
std::string PlainTransferTypeFor(const std::string& localPath);

// True when the path names something strictly inside the base folder: it begins with
// baseDir and "/", and no part after that is empty, "." or "..". Hand-edited profiles
// and hand-off files cannot make the publisher send other files.
bool LiesInsideBase(const PublishProfile& profile, const std::string& localPath);

// The message for queued paths that lie outside the base folder.
std::string OutsideBaseMessage(const std::string& baseDir, const std::vector<std::string>& paths);

// A whole number of decimal digits up to 32767 (the 16-bit counts of the files), else 0.
int CountOf(const std::string& text);

// The numbered files of a profile or hand-off file: keys "1", "2" ... of `filesSection`
// up to the count in `countSection`/`countKey`, read whole whatever its size (a site of
// more than 32,767 files writes such counts). When the count cannot be read, every
// numbered key of the section counts, in number order.
struct ListedFiles {
  std::vector<std::string> paths;  // in number order; a key without a value gives ""
  int64_t missing = 0;             // numbers up to the count that name no file at all
};
ListedFiles ReadListedFiles(const class IniFile& ini, const std::string& countSection, const std::string& countKey,
                            const std::string& filesSection);
