// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/text_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the lines of a file end.
enum class LineEnds { Lf, CrLf };

// One line of a text and the line end after it (empty for the last line). Lines break
// where the editor breaks them: at CR LF, at a lone CR and at a lone LF.
struct TextLine {
  std::string_view text;
  std::string_view end;
};
std::vector<TextLine> SplitTextLines(std::string_view text);

// The style a file's line ends follow: LF when every line end is a LF, else CR LF (all
// CR LF, mixed, or none at all).
LineEnds LineEndsOf(std::string_view text);

// Which file stood at a path (device and inode) and how it looked (size, time of the last
// change), as far as a look at the disk tells.
struct FileIdentity {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanos = 0;
  bool operator==(const FileIdentity&) const = default;
  bool SameFile(const FileIdentity& other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
  }
};
FileIdentity IdentityOf(const std::string& path);

// What became of the document's file since the document last read or wrote it.
enum class DiskChange { None, Changed, Gone };

// The one document of the editor, without its text (the editor control holds that): the
// file it belongs to, how that file's bytes become the text and back (encoding, line ends,
// whether the last line ends with a line end), whether the text was changed, and how the
// file stood on disk when it was last read or written.
//
// A save gives an unchanged file back byte for byte: lines the user did not touch keep
// the line ends they had, new lines get the file's own style, and the last line ends with
// a line end when the file's did. New documents take the style given for them.
class Document {
 public:
  // NotRegular: a folder, a named pipe or a device stands at the path.
  enum class OpenResult { Opened, Missing, NotRegular, Unreadable };

  // The file's path; empty for an untitled document.
  const std::string& Path() const { return path_; }
  bool Untitled() const { return path_.empty(); }
  bool Dirty() const { return dirty_; }
  void SetDirty(bool dirty) { dirty_ = dirty; }
  TextEncoding Encoding() const { return encoding_; }
  // The style of the file as read or last written; none for a new document.
  std::optional<LineEnds> FileLineEnds() const { return lineEnds_; }
  // The style a save writes new lines in: the file's own, else `forNew`.
  LineEnds SaveLineEnds(LineEnds forNew) const { return lineEnds_.value_or(forNew); }
  const FileIdentity& Identity() const { return identity_; }

  // Reads `path`. Opened: `text` holds the text for the editor and the document belongs to
  // the file, clean; with `asNew` it becomes a new untitled document with that text (as
  // the template gives one). Otherwise nothing changes. `step` runs now and then while a
  // large file is read; the document changes only after the last one.
  OpenResult Open(const std::string& path, std::string& text, bool asNew = false,
                  const std::function<void()>& step = {});
  // A new, empty, untitled document.
  void New();

  // The bytes a save writes for the editor's text (its lines joined by CR LF).
  std::string BytesFor(const std::string& editorText, LineEnds forNew) const;
  // Writes the editor's text to `path`, the document's own file when empty. On success the
  // document belongs to that file, is clean and remembers what it wrote; on failure
  // nothing changes and `*error` tells why (an errno value).
  bool Save(const std::string& editorText, LineEnds forNew, const std::string& path = {}, int* error = nullptr);

  // The file on disk against what the document last read or wrote.
  DiskChange CheckDisk() const;
  // The same, but each state of the disk is told once (a question at every activation of
  // the window would be a nuisance); None once told.
  DiskChange TakeDiskNews();

  // The program itself moved or renamed `from` (a file or a folder) to `to`: a document at
  // or below `from` moves with it. True when it did.
  bool FollowMove(const std::string& from, const std::string& to);

 private:
  void Belong(const std::string& path);

  std::string path_;
  bool dirty_ = false;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::optional<LineEnds> lineEnds_;
  // The text as last read or written, its line ends as they are in the file; what a save
  // compares the editor's text with. Empty for a new document.
  std::string baseline_;
  bool endsWithLineEnd_ = true;
  FileIdentity identity_;
  FileIdentity told_;
};
