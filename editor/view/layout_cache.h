// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/colour_table.h"
#include "editor/document/entry_table.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextLayout>

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>


// The view's laid-out pieces of the document: a text layout for each entry that was painted
// or that the caret passed, most recently used first, within a budget. An entry's id is new
// whenever its text or its colours change, so a layout found by id is always current.
class LayoutCache {
 public:
  // A laid-out entry: its text, the byte offset of each UTF-16 unit (when not all ASCII)
  // and its display rows.
  struct Layout {
    std::unique_ptr<QTextLayout> layout;
    std::vector<int32_t> byteOfUnit;  // empty: unit k is byte k
    int32_t bytes = 0;
    qreal width = 0;  // to the end of its text (where the next piece of the line goes on)
    int rows = 1;
    int UnitOf(int32_t byte) const;
    int32_t ByteOf(int unit) const;
  };
  // How the layouts are made: the font, wrapping at `width` pixels or not at all, tab stops
  // and the height of a row.
  struct Shape {
    QFont font;
    bool wrap = false;
    qreal width = 1;
    qreal tabStop = 48;
    int lineHeight = 16;
  };

  explicit LayoutCache(const ColourTable& colours) : colours_(colours) {}

  // Forgets every layout; the next ones are made in `shape`.
  void SetShape(const Shape& shape);
  const Shape& shape() const { return shape_; }
  void Clear();

  // The layout kept for `id`, now the most recently used; null when none is kept.
  const Layout* Find(uint32_t id);
  // Lays out `text` (an entry's bytes, without its line end) in its `runs` and keeps it.
  const Layout& Make(uint32_t id, std::string_view text, const StyleRuns& runs);
  // How a style of the document's colour table is drawn.
  const QTextCharFormat& FormatOf(uint16_t style);

 private:
  const ColourTable& colours_;
  Shape shape_;
  std::vector<QTextCharFormat> formats_;
  std::unordered_map<uint32_t, std::list<std::pair<uint32_t, Layout>>::iterator> index_;
  std::list<std::pair<uint32_t, Layout>> layouts_;  // most recently used first
  size_t bytes_ = 0;
};
