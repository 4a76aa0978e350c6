// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/colour/color_scheme.h"

#include <array>
#include <optional>
#include <string>

// The options dialog's working copy of the colour scheme: six classes in the order of
// its list, edited there and copied into the scheme only when the options are confirmed.
class ColorOptionsModel {
 public:
  // The classes in list order: "Normal Text", "Tag Names", "Tag Paramaters",
  // "Tag Values", "Commented Text", "Error's".
  static const std::array<ColorClassId, kColorClassCount>& ListOrder();
  static std::string Caption(int position);

  // Fills the working copy from the scheme and selects "Normal Text".
  void Load(const ColorScheme& scheme);

  int Selected() const { return selected_; }
  void Select(int position);  // -1 (or any position outside the list): nothing selected

  // The record of the selected class; nothing when no entry is selected.
  std::optional<ColorClass> WorkingClass() const;
  void SetWorkingClass(const ColorClass& colorClass);  // ignored when none is selected
  const ColorClass& At(int position) const { return working_[static_cast<size_t>(position)]; }

  // The scheme side of confirming: copies the working copy into the scheme, then
  // builds the colour table and the class codes.
  void ApplyTo(ColorScheme& scheme) const;

 private:
  std::array<ColorClass, kColorClassCount> working_{};
  int selected_ = -1;
};

// The style the "Bold" and "Italic" check boxes make: 1 for bold plus 2 for italic.
int16_t StyleOf(bool bold, bool italic);
