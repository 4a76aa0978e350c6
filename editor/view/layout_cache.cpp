// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/view/layout_cache.h"

#include <QTextLayout>

#include <algorithm>

namespace {

// Layouts kept for entries no longer on screen, counted in bytes of their text (a layout
// costs some 40 bytes per character).
constexpr size_t kLayoutBudget = 1 << 19;
// This many layouts stay however long their texts are, because Make drops one only when both
// limits are exceeded.
constexpr size_t kLayoutsKept = 256;
// The row width used without wrapping, large enough that a row does not run out of room.
constexpr qreal kUnwrappedWidth = 1e7;

}  // namespace

// Gives the first unit at or after the byte. For "éa" the offsets are 0, 2, 3, so byte 1, inside
// the "é", gives unit 1. Of a surrogate pair, whose halves share an offset, it gives the first
// half.
int LayoutCache::Layout::UnitOf(int32_t byte) const {
  if (byteOfUnit.empty()) return std::clamp(byte, 0, bytes);
  auto it = std::lower_bound(byteOfUnit.begin(), byteOfUnit.end(), byte);
  return static_cast<int>(it - byteOfUnit.begin());
}

int32_t LayoutCache::Layout::ByteOf(int unit) const {
  if (byteOfUnit.empty()) return std::clamp(unit, 0, bytes);
  return byteOfUnit[static_cast<size_t>(std::clamp<int>(unit, 0, static_cast<int>(byteOfUnit.size()) - 1))];
}

void LayoutCache::SetShape(const Shape& shape) {
  shape_ = shape;
  // Kept layouts carry the old font and width. References got from Find or Make end here.
  Clear();
}

void LayoutCache::Clear() {
  layouts_.clear();
  // The index holds iterators into the list, so the two are always emptied together. The formats
  // stay, as they depend on the colour table alone.
  index_.clear();
  bytes_ = 0;
}

const QTextCharFormat& LayoutCache::FormatOf(uint16_t style) {
  // Formats are added as the colour table grows and are not made again, so a style must keep its
  // look once it has a number.
  while (formats_.size() < colours_.Size()) {
    const TextStyle& look = colours_[static_cast<uint16_t>(formats_.size())];
    QTextCharFormat format;
    // Red is the lowest byte: 0x0000FF is pure red. An automatic colour sets no foreground and
    // leaves it to the painter.
    if (!look.autoColor) format.setForeground(QColor(look.color & 0xFF, (look.color >> 8) & 0xFF, (look.color >> 16) & 0xFF));
    format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(look.italic);
    formats_.push_back(format);
  }
  return formats_[style < formats_.size() ? style : 0];
}

const LayoutCache::Layout* LayoutCache::Find(uint32_t id) {
  auto found = index_.find(id);
  if (found == index_.end()) return nullptr;
  // Splicing moves the node without copying it, so the iterator in the index and references to the
  // layout stay valid.
  layouts_.splice(layouts_.begin(), layouts_, found->second);
  return &found->second->second;
}

// Does not check whether the id is already kept, so Find has to be asked first.
const LayoutCache::Layout& LayoutCache::Make(uint32_t id, std::string_view bytes, const StyleRuns& runs) {
  Layout made;
  made.bytes = static_cast<int32_t>(bytes.size());
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // In valid UTF-8 every character beyond ASCII takes more bytes than UTF-16 units, so equal sizes
  // mean pure ASCII and no table is needed.
  if (static_cast<size_t>(text.size()) != bytes.size()) {
    made.byteOfUnit.reserve(static_cast<size_t>(text.size()) + 1);
    int32_t byte = 0;
    for (qsizetype u = 0; u < text.size(); ++u) {
      made.byteOfUnit.push_back(byte);
      char16_t c = text[u].unicode();
      if (QChar::isHighSurrogate(c) && u + 1 < text.size()) {
        made.byteOfUnit.push_back(byte);  // the low half: no place of its own
        byte += 4;
        ++u;
      } else {
        byte += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
      }
    }
    // The end of the text gets an entry too: "aé" followed by an emoji gives 0, 1, 3, 3, 7.
    made.byteOfUnit.push_back(byte);
    // The layout would break the row at a line separator (U+2028): it is a character of the
    // line like the paragraph separator, and is shown as that one is.
    text.replace(QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator));
  }

  QList<QTextLayout::FormatRange> ranges;
  for (size_t k = 0; k < runs.size(); ++k) {
    const StyleRun& run = runs[k];
    // A run reaches to the start of the next one, the last run to the end of the text.
    int32_t end = std::min(k + 1 < runs.size() ? runs[k + 1].start : made.bytes, made.bytes);
    if (run.style == 0 || end <= run.start) continue;
    QTextLayout::FormatRange range;
    range.start = made.UnitOf(run.start);
    range.length = made.UnitOf(end) - range.start;
    range.format = FormatOf(run.style);
    ranges.push_back(range);
  }
  made.layout = std::make_unique<QTextLayout>(text, shape_.font);
  made.layout->setFormats(ranges);
  QTextOption option;
  option.setTabStopDistance(shape_.tabStop);
  option.setWrapMode(shape_.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  made.layout->setTextOption(option);
  made.layout->setCacheEnabled(true);
  made.layout->beginLayout();
  int rows = 0;
  for (QTextLine line = made.layout->createLine(); line.isValid(); line = made.layout->createLine()) {
    line.setLineWidth(shape_.wrap ? shape_.width : kUnwrappedWidth);
    line.setLeadingIncluded(true);
    // Rows are placed by the shape's row height, not by their own, so that all are equally high.
    line.setPosition(QPointF(0, rows * shape_.lineHeight));
    ++rows;
  }
  made.layout->endLayout();
  made.rows = std::max(rows, 1);
  QTextLine last = made.layout->lineAt(made.layout->lineCount() - 1);
  // Taken from the last row alone, since a following piece goes on there.
  made.width = last.cursorToX(static_cast<int>(text.size()));

  // The extra 64 makes empty entries count as well; the loop below must subtract the same sum.
  bytes_ += bytes.size() + 64;
  layouts_.emplace_front(id, std::move(made));
  index_[id] = layouts_.begin();
  while (bytes_ > kLayoutBudget && layouts_.size() > kLayoutsKept) {
    bytes_ -= static_cast<size_t>(layouts_.back().second.bytes) + 64;
    index_.erase(layouts_.back().first);
    layouts_.pop_back();
  }
  return layouts_.front().second;
}
