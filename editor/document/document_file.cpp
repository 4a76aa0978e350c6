// SPDX-License-Identifier: GPL-3.0-or-later
// The document's file: reading it, writing it back as it was, and what other programs did
// to it meanwhile.
#include "editor/document/document.h"

#include "shared/atomic_write.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

Document::OpenResult Document::Open(const std::string& pathGiven, std::string& text, bool asNew,
                                    const std::function<void()>& step) {
  const std::string path = pathGiven;  // it may be this document's own, which New() clears
  if (!FileExists(path)) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? OpenResult::NotRegular
                                                                                      : OpenResult::Missing;
  }
  TextEncoding encoding = TextEncoding::Utf8;
  std::optional<std::string> read = ReadText(path, &encoding, step);
  if (!read) return OpenResult::Unreadable;
  std::string content = std::move(*read);
  std::string baseline;
  if (!asNew) {
    // A copy of a hundred megabytes takes a twentieth of a second: in parts, with the steps.
    constexpr size_t kPart = 4 << 20;
    baseline.reserve(content.size());
    for (size_t at = 0; at < content.size(); at += kPart) {
      baseline.append(content, at, kPart);
      if (step) step();
    }
  }
  New();
  encoding_ = encoding;
  if (!asNew) {
    lineEnds_ = LineEndsOf(content);
    endsWithLineEnd_ = content.empty() || IsLineEnd(content.back());
    baseline_ = std::move(baseline);
    Belong(path);
  }
  text = std::move(content);
  return OpenResult::Opened;
}

void Document::New() {
  path_.clear();
  encoding_ = TextEncoding::Utf8;
  lineEnds_.reset();
  baseline_.clear();
  endsWithLineEnd_ = true;
  identity_ = told_ = {};
}

void Document::Belong(const std::string& path) {
  path_ = path;
  identity_ = told_ = IdentityOf(path);
}

std::string Document::BytesFor(const std::string& editorText, LineEnds forNew) const {
  const std::string_view style = SaveLineEnds(forNew) == LineEnds::Lf ? "\n" : "\r\n";
  std::vector<TextLine> now = SplitTextLines(editorText);
  std::vector<TextLine> before = lineEnds_ ? SplitTextLines(baseline_) : std::vector<TextLine>{};
  // Lines at the start and at the end that the user left alone keep their own line ends.
  // The changed stretch between them takes the ends of the lines it replaced, counted from
  // its end (a line split in two keeps its end on the second part, two lines joined keep
  // the second one's), and the style for lines it added.
  const size_t m = now.size(), n = before.size();
  size_t head = 0;
  while (head < m && head < n && now[head].text == before[head].text) ++head;
  size_t tail = 0;
  while (tail < m - head && tail < n - head && now[m - 1 - tail].text == before[n - 1 - tail].text) ++tail;

  std::string out;
  out.reserve(editorText.size() + m);
  for (size_t i = 0; i < m; ++i) {
    out.append(now[i].text);
    if (i + 1 == m) break;
    std::string_view end;
    if (i < head) {
      end = before[i].end;
    } else if (i + n >= m && i + n - m >= head) {
      end = before[i + n - m].end;
    }
    out.append(end.empty() ? style : end);
  }
  if (endsWithLineEnd_ && !now.back().text.empty()) out.append(style);
  return EncodeText(std::move(out), encoding_);
}

bool Document::Save(LineEnds forNew, const std::string& path, int* error) {
  std::string target = path.empty() ? path_ : path;
  if (target.empty()) {
    if (error) *error = ENOENT;
    return false;
  }
  std::string bytes = BytesFor(Text(), forNew);
  if (!AtomicWriteFile(target, bytes, -1, error)) return false;
  LineEnds written = SaveLineEnds(forNew);
  std::string text = bytes;
  if (encoding_ == TextEncoding::Utf8Bom) text.erase(0, 3);
  else if (encoding_ == TextEncoding::Windows1252) text = Windows1252ToUtf8(text);
  baseline_ = std::move(text);
  lineEnds_ = written;
  endsWithLineEnd_ = baseline_.empty() || IsLineEnd(baseline_.back());
  SetDirty(false);
  Belong(target);
  return true;
}

DiskChange Document::CheckDisk() const {
  if (path_.empty()) return DiskChange::None;
  FileIdentity now = IdentityOf(path_);
  if (!now.exists) return identity_.exists ? DiskChange::Gone : DiskChange::None;
  return now == identity_ ? DiskChange::None : DiskChange::Changed;
}

DiskChange Document::TakeDiskNews() {
  DiskChange change = CheckDisk();
  if (change == DiskChange::None) return change;
  FileIdentity now = IdentityOf(path_);
  if (now == told_) return DiskChange::None;
  told_ = now;
  return change;
}

bool Document::FollowMove(const std::string& from, const std::string& to) {
  if (path_.empty() || from.empty()) return false;
  std::string folder = from.back() == '/' ? from : from + "/";
  std::string moved;
  if (path_ == from) moved = to;
  else if (path_.compare(0, folder.size(), folder) == 0) moved = (to.back() == '/' ? to : to + "/") + path_.substr(folder.size());
  else return false;
  // A rename keeps the file, so what the document knows of it stays; a move to another
  // disk copies it, and the copy is the file now.
  FileIdentity there = IdentityOf(moved);
  path_ = moved;
  if (!there.SameFile(identity_)) identity_ = told_ = there;
  return true;
}
