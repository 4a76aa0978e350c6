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
  New();
  encoding_ = encoding;
  if (!asNew) {
    lineEnds_ = LineEndsOf(content);
    endsWithLineEnd_ = content.empty() || IsLineEnd(content.back());
    Belong(path);
  }
  text = std::move(content);
  return OpenResult::Opened;
}

void Document::New() {
  path_.clear();
  encoding_ = TextEncoding::Utf8;
  lineEnds_.reset();
  endsWithLineEnd_ = true;
  identity_ = told_ = {};
}

void Document::Belong(const std::string& path) {
  path_ = path;
  identity_ = told_ = IdentityOf(path);
}

bool Document::WriteTo(LineEnds forNew, const std::function<bool(std::string_view)>& each) const {
  const std::string_view style = LineEndText(SaveLineEnds(forNew));
  // The text goes out a megabyte at a time, gathered from its pieces and turned into the
  // file's encoding there (pieces end between characters).
  constexpr size_t kPiece = 1 << 20;
  std::string piece;
  piece.reserve(kPiece + TextModel::kLineMax + 2);
  auto handOn = [&] {
    bool utf8 = encoding_ == TextEncoding::Utf8 || encoding_ == TextEncoding::Utf8Bom;
    bool taken = piece.empty() || (utf8 ? each(piece) : each(EncodeAs(piece, encoding_)));
    piece.clear();
    return taken;
  };
  if (std::string_view mark = ByteOrderMark(encoding_); !mark.empty() && !each(mark)) return false;
  const TextStore& store = model_.Store();
  const EntryTable& table = model_.Entries();
  size_t at = 0, lineBytes = 0;
  for (size_t k = 0; k < table.Count(); ++k) {
    const Entry& entry = table.At(k);
    const auto bytes = static_cast<size_t>(entry.bytes);
    store.AppendTo(piece, at, at + bytes);
    at += bytes;
    lineBytes += bytes;
    if (entry.lineEnd) {
      piece.append(LineEndBytes(entry.end, style));
      ++at;
      lineBytes = 0;
    }
    if (piece.size() >= kPiece && !handOn()) return false;
  }
  // A file whose last line ended still does when text was typed after it.
  if (endsWithLineEnd_ && lineBytes > 0) piece.append(style);
  return handOn();
}

bool Document::Save(LineEnds forNew, const std::string& path, int* error) {
  std::string target = path.empty() ? path_ : path;
  if (target.empty()) {
    if (error) *error = ENOENT;
    return false;
  }
  BytePieces bytes = [&](const std::function<bool(std::string_view)>& each) { return WriteTo(forNew, each); };
  if (!AtomicWriteFile(target, bytes, -1, error)) return false;
  const size_t size = model_.Size();
  endsWithLineEnd_ = endsWithLineEnd_ || size == 0 || model_.Store().At(size - 1) == '\n';
  lineEnds_ = SaveLineEnds(forNew);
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
