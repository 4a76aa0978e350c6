// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell_ops.h"

#include "shared/event_pump.h"
#include "shared/file_read.h"
#include "shared/paths.h"
#include "shared/prompter.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Renames without ever replacing an item that appeared meanwhile.
std::error_code RenameNoReplace(const fs::path& from, const fs::path& to) {
  // The kernel checks for an existing item and renames in one step, so something created at `to`
  // after the caller's own check gives an error here instead of being overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {  // a file system without the flag
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as an
    // item in the way.
    if (fs::exists(fs::symlink_status(to, ec))) return std::make_error_code(std::errc::file_exists);
    fs::rename(from, to, ec);
    return ec;
  }
  return {error, std::generic_category()};
}

// Failed means the user has already been shown the reason, so callers add no second message.
// Cancelled ends the whole run, while Skipped and Failed let it go on with the next item.
enum class Outcome { Done, Skipped, Failed, Cancelled };

std::string NameOf(const fs::path& p) {
  std::string name = p.filename().string();
  // A path such as "/" or "/home/me/" has an empty last component, so messages show the whole path
  // instead.
  return name.empty() ? p.string() : name;
}

void Error(Prompter& prompter, const std::string& title, const std::string& text) {
  prompter.Ask({text, title, Buttons::Ok, Icon::Critical, 0});
}

// Compares what the paths lead to, not their spelling: two routes through links to one file are
// the same. False when either is missing.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

// True when `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  // Resolves links and ".." in the part of each path that exists, so that different spellings of
  // one folder compare equal.
  fs::path a = fs::weakly_canonical(inner, ec), b = fs::weakly_canonical(outer, ec);
  // Compares whole components, not characters: "/a/b/c" uses up all of "/a/b" and is within it,
  // while "/a/bc" differs at its second name and is not.
  auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return end == b.end();
}

// Asks before an existing file is replaced; Yes replaces, No skips it. A question, captioned
// as one: the error captions are for what went wrong.
Answer AskReplace(Prompter& prompter, const fs::path& target) {
  return prompter.Ask({"This folder already contains a file named '" + NameOf(target) +
                           "'.\n\nWould you like to replace the existing file?",
                       "Confirm File Replace", Buttons::YesNoCancel, Icon::Question, 0});
}

// Writes to a ".part" file beside the target and renames it over the target at the end, so a copy
// that fails halfway leaves an existing target as it was. `why` is filled in whenever the result
// is false.
bool CopyBytes(const fs::path& from, const fs::path& to, std::string& why) {
  // A named pipe or a device would hold the copy for good.
  if (!IsRegularFile(from.string())) {
    why = "It is not a regular file.";
    return false;
  }
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return false;
  }
  fs::path temp = to;
  temp += ".part";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) {
    why = std::strerror(errno);
    return false;
  }
  std::vector<char> buffer(1 << 20);
  while (in) {
    // The last read usually comes up short and sets the stream's fail state, yet gcount still
    // tells what arrived. A file of 2.5 MiB takes three passes: 1, 1 and 0.5 MiB.
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (in.gcount() > 0) out.write(buffer.data(), in.gcount());
    if (!out) break;
    LetEventsRun();
  }
  // Closing flushes what is still buffered, so a full disk may show only now; the stream has to be
  // tested after this.
  out.close();
  std::error_code ec;
  // Reaching the end of the input sets eof and fail but not bad, so only a real read error counts
  // here.
  if (!out || in.bad()) {
    why = "The disk may be full or not writable.";
    fs::remove(temp, ec);
    return false;
  }
  // Set before the rename, so the file has its mode when it appears under its final name. An error
  // here is overwritten by the rename's and does not fail the copy.
  fs::permissions(temp, fs::status(from, ec).permissions(), ec);
  fs::rename(temp, to, ec);
  if (ec) {
    why = ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

// Copies one item to `target`, asking about existing files; a folder is merged into an
// existing folder of the same name file by file.
Outcome CopyItem(const fs::path& source, const fs::path& target, Prompter& prompter, const std::string& title) {
  std::error_code ec;
  // A link is taken as a link: one that points to a folder is copied as a link and not descended
  // into.
  auto status = fs::symlink_status(source, ec);
  if (ec || !fs::exists(status)) {
    Error(prompter, title, "Cannot copy " + NameOf(source) + ": Cannot find the specified file.");
    return Outcome::Failed;
  }
  if (fs::is_directory(status)) {
    if (fs::exists(target, ec) && !fs::is_directory(target, ec)) {
      Error(prompter, title, "Cannot copy " + NameOf(source) + ": A file with that name already exists.");
      return Outcome::Failed;
    }
    // An existing folder is no error here, which is what lets the merge go on.
    fs::create_directories(target, ec);
    if (ec) {
      Error(prompter, title, "Cannot copy " + NameOf(source) + ": " + ec.message());
      return Outcome::Failed;
    }
    Outcome result = Outcome::Done;
    for (const auto& entry : fs::directory_iterator(source, ec)) {
      Outcome inner = CopyItem(entry.path(), target / entry.path().filename(), prompter, title);
      // A Cancel deep in the tree passes straight up through each level, with no further
      // questions.
      if (inner == Outcome::Cancelled) return inner;
      if (inner == Outcome::Failed) result = Outcome::Failed;
    }
    return result;
  }
  if (fs::exists(target, ec)) {
    if (SameFile(source, target)) return Outcome::Skipped;
    Answer answer = AskReplace(prompter, target);
    if (answer == Answer::Cancel) return Outcome::Cancelled;
    if (answer == Answer::No) return Outcome::Skipped;
  }
  std::string why;
  if (fs::is_symlink(status)) {
    // copy_symlink does not replace an existing name, so the old item goes first. When there is
    // none, remove does nothing.
    fs::remove(target, ec);
    fs::copy_symlink(source, target, ec);
    if (!ec) return Outcome::Done;
    why = ec.message();
  } else if (CopyBytes(source, target, why)) {
    return Outcome::Done;
  }
  Error(prompter, title, "Cannot copy " + NameOf(source) + ": " + why);
  return Outcome::Failed;
}

// The name a copy gets beside its original: "Copy of index.htm", "Copy (2) of index.htm".
fs::path CopyNameBeside(const fs::path& source) {
  std::error_code ec;
  fs::path folder = source.parent_path();
  // With "Copy of a.htm" and "Copy (2) of a.htm" both taken, the third pass returns "Copy (3) of
  // a.htm".
  for (int n = 1;; ++n) {
    std::string prefix = n == 1 ? "Copy of " : "Copy (" + std::to_string(n) + ") of ";
    fs::path candidate = folder / (prefix + source.filename().string());
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

// Sources are handled one by one: a problem with one makes the result false and the rest still
// run, but a Cancel stops at once. A move tries a plain rename first and otherwise copies, then
// removes the source.
bool Transfer(const std::vector<std::string>& sources, const std::string& destination, Prompter& prompter,
              bool move) {
  const std::string title = move ? "Error Moving File" : "Error Copying File";
  std::error_code ec;
  if (!fs::is_directory(destination, ec)) {
    Error(prompter, title, "Cannot " + std::string(move ? "move" : "copy") + " to " + destination +
                               ": The destination folder does not exist.");
    return false;
  }
  bool all = true;
  for (const auto& s : sources) {
    fs::path source(StripTrailingBackslash(s));
    fs::path target = fs::path(destination) / source.filename();
    // Copying "/a" into "/a/b" would put the copy inside the tree being read. The destination
    // being the source itself is refused too.
    if (fs::is_directory(source, ec) && IsWithin(destination, source)) {
      Error(prompter, title, "Cannot " + std::string(move ? "move" : "copy") + " " + NameOf(source) +
                                 ": The destination folder is a subfolder of the source folder.");
      all = false;
      continue;
    }
    // The item already lies in the destination, so its target would be itself: a move has nothing
    // to do, a copy gets a new name.
    if (SameFile(source.parent_path(), destination)) {
      if (move) {
        Error(prompter, title, "Cannot move " + NameOf(source) +
                                   ": The source and destination file names are the same.");
        all = false;
        continue;
      }
      target = CopyNameBeside(source);
    }
    // A taken name skips the rename and goes to CopyItem, which asks about files and merges
    // folders.
    if (move && !fs::exists(fs::symlink_status(target, ec))) {
      ec = RenameNoReplace(source, target);
      if (!ec) continue;
      // Two errors fall through to CopyItem: a rename cannot cross file systems, and a name taken
      // since the check needs the user's answer.
      if (ec != std::errc::cross_device_link && ec != std::errc::file_exists) {
        Error(prompter, title, "Cannot move " + NameOf(source) + ": " + ec.message());
        all = false;
        continue;
      }
    }
    Outcome outcome = CopyItem(source, target, prompter, title);
    if (outcome == Outcome::Cancelled) return false;
    if (outcome != Outcome::Done) {
      all = false;
      continue;
    }
    if (move) {
      fs::remove_all(source, ec);
      if (ec) {
        Error(prompter, title, "Cannot remove " + NameOf(source) + " after copying it: " + ec.message());
        all = false;
      }
    }
  }
  return all;
}

}  // namespace

bool ShellDelete(const std::vector<std::string>& paths, Prompter& prompter) {
  // Nothing to delete answers false, and no question is asked.
  if (paths.empty()) return false;
  std::string question = paths.size() == 1
                             ? "Are you sure you want to send '" + NameOf(fs::path(StripTrailingBackslash(paths[0]))) +
                                   "' to the Trash?"
                             : "Are you sure you want to send these " + std::to_string(paths.size()) +
                                   " items to the Trash?";
  const std::string title = paths.size() == 1 ? "Confirm File Delete" : "Confirm Multiple File Delete";
  if (prompter.Ask({question, title, Buttons::YesNo, Icon::Question, 0}) != Answer::Yes) return false;

  bool all = true;
  for (const auto& p : paths) {
    std::string path = StripTrailingBackslash(p);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
      Error(prompter, "Error Deleting File", "Cannot delete " + NameOf(path) + ": Cannot find the specified file.");
      all = false;
      continue;
    }
    if (QFile::moveToTrash(QString::fromStdString(path))) continue;
    Answer answer = prompter.Ask({"'" + NameOf(path) +
                                      "' cannot be moved to the Trash.\n\nDo you want to delete it permanently?",
                                  "Confirm File Delete", Buttons::YesNoCancel, Icon::Exclamation, 1});
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::No) {
      all = false;
      continue;
    }
    // Removes a folder with all it holds, but a link is removed itself, without touching what it
    // points to.
    fs::remove_all(path, ec);
    if (ec) {
      Error(prompter, "Error Deleting File", "Cannot delete " + NameOf(path) + ": " + ec.message());
      all = false;
    }
  }
  return all;
}

bool ShellMove(const std::vector<std::string>& sources, const std::string& destination, Prompter& prompter) {
  // Transfer would answer true for an empty list, so that case is turned into false here.
  return !sources.empty() && Transfer(sources, destination, prompter, true);
}

bool ShellCopy(const std::vector<std::string>& sources, const std::string& destination, Prompter& prompter) {
  return !sources.empty() && Transfer(sources, destination, prompter, false);
}

bool ShellRename(const std::string& oldPath, const std::string& newPath, Prompter& prompter) {
  const std::string title = "Error Renaming File";
  std::string name = FileNameOfPath(newPath);
  std::string from = StripTrailingBackslash(oldPath), to = newPath;
  std::error_code ec;
  // An unchanged name counts as success before the disk is looked at; otherwise the item would be
  // reported as in its own way.
  if (from == to) return true;
  if (!fs::exists(fs::symlink_status(from, ec))) {
    Error(prompter, title, "Cannot rename " + NameOf(from) + ": Cannot find the specified file.");
    return false;
  }
  if (name.empty() || name == "." || name == "..") {
    Error(prompter, title, "Cannot rename " + NameOf(from) + ": You must type a file name.");
    return false;
  }
  if (fs::exists(fs::symlink_status(to, ec))) {
    Error(prompter, title, "Cannot rename " + NameOf(from) +
                               ": A file with the name you specified already exists. Specify a different file name.");
    return false;
  }
  // Refuses a name taken since the check above. There is no fallback to copying, so a new path on
  // another file system ends in the error message.
  ec = RenameNoReplace(from, to);
  if (ec) {
    Error(prompter, title, "Cannot rename " + NameOf(from) + ": " + ec.message());
    return false;
  }
  return true;
}
