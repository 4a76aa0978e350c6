// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/text_store.h"

#include <algorithm>
#include <cstring>

namespace {

// Room kept free after a whole text is set or the gap is widened: typing a good while costs
// no move of the bytes after the gap.
constexpr size_t kGap = 1 << 16;

}  // namespace

void TextStore::Assign(std::string_view text) {
  capacity_ = text.size() + kGap;
  bytes_.reset(new char[capacity_]);
  if (!text.empty()) std::memcpy(bytes_.get(), text.data(), text.size());  // an empty view may hold no pointer
  gapStart_ = text.size();
  gapEnd_ = capacity_;
}

void TextStore::MoveGap(size_t at) {
  char* data = bytes_.get();
  if (at < gapStart_) {
    size_t n = gapStart_ - at;
    std::memmove(data + gapEnd_ - n, data + at, n);
    gapStart_ -= n;
    gapEnd_ -= n;
  } else if (at > gapStart_) {
    size_t n = at - gapStart_;
    std::memmove(data + gapStart_, data + gapEnd_, n);
    gapStart_ += n;
    gapEnd_ += n;
  }
}

void TextStore::Widen(size_t need) {
  if (gapEnd_ - gapStart_ >= need) return;
  size_t after = capacity_ - gapEnd_;
  // Growing by half each time keeps the moves of a text that grows piece by piece linear;
  // the room never written to takes no memory.
  size_t capacity = capacity_ + need + std::max(kGap, Size() / 2);
  std::unique_ptr<char[]> fresh(new char[capacity]);
  std::memcpy(fresh.get(), bytes_.get(), gapStart_);
  std::memcpy(fresh.get() + capacity - after, bytes_.get() + gapEnd_, after);
  bytes_ = std::move(fresh);
  gapEnd_ = capacity - after;
  capacity_ = capacity;
}

void TextStore::Replace(size_t from, size_t to, std::string_view text) {
  const size_t size = Size();
  from = std::min(from, size);
  to = std::clamp(to, from, size);
  MoveGap(to);
  gapStart_ = from;  // the removed bytes join the gap
  Widen(text.size());
  if (!text.empty()) std::memcpy(bytes_.get() + gapStart_, text.data(), text.size());
  gapStart_ += text.size();
}

std::string_view TextStore::View(size_t from, size_t to, std::string& scratch) const {
  to = std::min(to, Size());
  from = std::min(from, to);
  if (to <= gapStart_) return {bytes_.get() + from, to - from};
  if (from >= gapStart_) return {bytes_.get() + from + (gapEnd_ - gapStart_), to - from};
  scratch.clear();
  AppendTo(scratch, from, to);
  return scratch;
}

void TextStore::AppendTo(std::string& out, size_t from, size_t to) const {
  to = std::min(to, Size());
  if (from >= to) return;
  if (from < gapStart_) {
    size_t end = std::min(to, gapStart_);
    out.append(bytes_.get() + from, end - from);
    from = end;
  }
  if (from < to) out.append(bytes_.get() + from + (gapEnd_ - gapStart_), to - from);
}

size_t TextStore::Find(char c, size_t from, size_t to) const {
  to = std::min(to, Size());
  while (from < to) {
    size_t end = from < gapStart_ ? std::min(to, gapStart_) : to;
    const char* base = from < gapStart_ ? bytes_.get() : bytes_.get() + (gapEnd_ - gapStart_);
    if (const void* hit = std::memchr(base + from, c, end - from)) return static_cast<size_t>(static_cast<const char*>(hit) - base);
    from = end;
  }
  return npos;
}

size_t TextStore::FindLast(char c, size_t from, size_t to) const {
  to = std::min(to, Size());
  while (from < to) {
    size_t start = to > gapStart_ ? std::max(from, gapStart_) : from;
    const char* base = to > gapStart_ ? bytes_.get() + (gapEnd_ - gapStart_) : bytes_.get();
    if (const void* hit = ::memrchr(base + start, c, to - start)) return static_cast<size_t>(static_cast<const char*>(hit) - base);
    to = start;
  }
  return npos;
}
