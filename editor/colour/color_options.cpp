// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/color_options.h"

// Holds an editable copy of the scheme's classes, arranged by list position instead of by enum
// value. Load fills the copy and ApplyTo writes it back, both going through ListOrder, so slot k
// stands for the same class in each direction. Select chooses the slot that WorkingClass and
// SetWorkingClass act on.
const std::array<ColorClassId, kColorClassCount>& ColorOptionsModel::ListOrder() {
  static const std::array<ColorClassId, kColorClassCount> order = {
      ColorClassId::Normal, ColorClassId::Tag,     ColorClassId::Param,
      ColorClassId::Value,  ColorClassId::Comment, ColorClassId::Error};
  return order;
}

std::string ColorOptionsModel::Caption(int position) {
  if (position < 0 || position >= kColorClassCount) return {};
  ColorClassId id = ListOrder()[static_cast<size_t>(position)];
  return ColorClassTable()[static_cast<size_t>(id)].caption;
}

void ColorOptionsModel::Load(const ColorScheme& scheme) {
  for (size_t k = 0; k < working_.size(); ++k) working_[k] = scheme.Class(ListOrder()[k]);
  selected_ = 0;
}

void ColorOptionsModel::Select(int position) {
  // Everything outside 0 to 5 becomes -1, so the other methods need only test the sign before
  // indexing.
  selected_ = position >= 0 && position < kColorClassCount ? position : -1;
}

std::optional<ColorClass> ColorOptionsModel::WorkingClass() const {
  if (selected_ < 0) return std::nullopt;
  return working_[static_cast<size_t>(selected_)];
}

void ColorOptionsModel::SetWorkingClass(const ColorClass& colorClass) {
  if (selected_ >= 0) working_[static_cast<size_t>(selected_)] = colorClass;
}

void ColorOptionsModel::ApplyTo(ColorScheme& scheme) const {
  for (size_t k = 0; k < working_.size(); ++k) scheme.Class(ListOrder()[k]) = working_[k];
  // An edited style leaves the old code text behind, so the derived texts are rebuilt last.
  BuildColorScheme(scheme);
}

int16_t StyleOf(bool bold, bool italic) {
  return static_cast<int16_t>((bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0));
}
