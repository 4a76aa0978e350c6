// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/upload_record.h"

#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The plain rules of the project view's file list: which files it shows, their names,
// type names, dates and upload record, and which image of the image list they get.

// The built-in pictures of the image list, numbered as the tree and the list use them.
enum BuiltInImage {
  kImageFolder = 1,
  kImageFolderOpen = 2,
  kImageBase = 3,
  kImageBaseOpen = 4,
  kImageUnknown = 5,   // key "unknown"
  kImageHtml = 6,      // key "html"
  kImageHtmlOld = 7,   // key "htmlold": changed since the last upload
  kImageFile = 8,
  kBuiltInImages = 8,
};

// The file filter: wildcard patterns ("*" any run, "?" one character) separated by ";",
// matched without regard to case as the user expects of a file filter ("*.htm" shows
// INDEX.HTM). nullopt for a filter the list cannot use: no pattern, or a pattern holding
// "/" or a control character.
std::optional<std::vector<std::string>> ParseFilePatterns(const std::string& filter);
// A pattern ending in ".*" also takes names without a dot, so "*.*" shows every file.
bool MatchesPatterns(const std::string& name, const std::vector<std::string>& patterns);

// The names of the files of `folder` that match, hidden ones included, folders and
// special files (sockets, pipes, devices) left out, in name order (this file system lists
// in no order of its own). nullopt when the folder cannot be read.
std::optional<std::vector<std::string>> ListFolderFiles(const std::string& folder,
                                                        const std::vector<std::string>& patterns);

// The name the list shows: a trailing ".{class-id}" and the extension of shortcut files
// ("lnk", "url") cut off, then DisplayName.
std::string ItemDisplayName(const std::string& path);

// Types whose pictures differ from file to file are cached per file, all others per
// extension. The file's path is the key as it is: two files that differ in case only are
// two files here.
bool IconPerFile(const std::string& ext);
std::string IconCacheKey(const std::string& path);

// The type name the desktop gives the extension, or UCase(ext) + " File" ("File" for a
// name without extension).
std::string FileTypeName(const std::string& ext);

// Dates as the list shows them and the publisher records them: local time
// "YYYY-MM-DD HH:MM:SS", which sorts as text in time order. The record's form
// "YYYY-MM-DDTHH:MM:SS" reads as well.
std::string DateTimeText(std::time_t when);
std::optional<std::time_t> ParseDateTimeText(const std::string& text);
// The "Published" column: "Never" for a file that was never sent, the time of the send
// in the list's form (from its stamp, which is UTC and so right in any time zone, else
// from section "*"), or the value as stored when it does not read.
std::string PublishedText(const SentRecord* record);
// Whether an HTML page shows as changed since it was published ("htmlold"): the
// publisher's own rule (StateSinceSent), so that the list shows as unpublished exactly
// what a sync would send.
bool ChangedSincePublished(const FileStamp& now, const SentRecord* record);

// The upload record "files.dat" (shared/upload_record.h) with the journal of sends not
// yet folded into it. Read again only when one of the two files changed, so that
// listing folder after folder reads a large record once.
class UploadTimes {
 public:
  // True when the record was read anew (it changed, or had not been read).
  bool Load(const std::string& file);
  // The record of `path`, nullptr when there is none. Paths are compared exactly, as
  // this file system tells "Index.htm" from "index.htm".
  const SentRecord* Find(const std::string& path) const;

 private:
  struct Seen {
    int64_t size = -1, seconds = 0, nanoseconds = 0, inode = 0;
    bool operator==(const Seen&) const = default;
  };
  static Seen Look(const std::string& path);
  std::string file_;
  Seen record_, journal_;
  bool loaded_ = false;
  SentRecords records_;
};

// The status text after a listing: the folder, two blanks, the count and " Object(s)",
// and the hidden files when there are some.
std::string LoadedStatusText(const std::string& folder, int count, int hidden);

// Opened in the editor on a double-click: an HTML picture, or "." + ext occurring in the
// `Associations` text (a name without extension gives "." alone, which occurs in any
// non-empty text).
bool OpensInEditor(const std::string& ext, const std::string& associations, bool htmlImage);
