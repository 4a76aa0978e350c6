// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The editor control's text: UTF-8 bytes with one '\n' per line end, in a gap buffer. An
// edit moves the gap to where it happens, so typing costs the same at any place of a text of
// any size; only a jump of the caret moves bytes once. Plain C++.
class TextStore {
 public:
  TextStore() { Assign({}); }
  size_t Size() const { return capacity_ - (gapEnd_ - gapStart_); }
  char At(size_t at) const { return at < gapStart_ ? bytes_[at] : bytes_[at + gapEnd_ - gapStart_]; }

  void Assign(std::string_view text);
  // Room for a text of `size` bytes in all, so that filling it up moves nothing.
  void Reserve(size_t size) { Widen(size > Size() ? size - Size() : 0); }
  void Replace(size_t from, size_t to, std::string_view text);

  // The bytes of [from, to): a view into the store when they lie on one side of the gap,
  // else a copy in `scratch`. The view lasts until the next change.
  std::string_view View(size_t from, size_t to, std::string& scratch) const;
  void AppendTo(std::string& out, size_t from, size_t to) const;

  // Offsets of the first `c` in [from, to) and of the last one in [from, to); npos if none.
  size_t Find(char c, size_t from, size_t to) const;
  size_t FindLast(char c, size_t from, size_t to) const;

  static constexpr size_t npos = std::string_view::npos;

 private:
  void MoveGap(size_t at);
  void Widen(size_t need);  // the gap holds at least `need` bytes

  // Not zeroed: memory the gap never used is never touched, so it costs no resident memory.
  std::unique_ptr<char[]> bytes_;
  size_t capacity_ = 0, gapStart_ = 0, gapEnd_ = 0;
};
