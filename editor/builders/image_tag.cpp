// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/image_tag.h"

#include "editor/builders/page_skeleton.h"
#include "editor/site/link_path.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/string_ops.h"

namespace {

// A double quote in a value would end it early; written as the entity it shows as the
// quote it stands for.
std::string AttributeText(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '"' ? std::string("&quot;") : std::string(1, c);
  return out;
}

}  // namespace

std::string ImageTagText(const ImageTagChoices& c) {
  std::string tag = "<IMG SRC=\"" + EscapeLinkPath(c.src) + "\" ";
  for (size_t i = 0; i < c.align.size(); ++i)
    if (c.align[i]) tag += "ALIGN=" + UpperCase(kImageAlignments[i]) + " ";
  if (!c.border) tag += "BORDER=0 ";
  if (!c.alt.empty()) tag += "ALT=\"" + AttributeText(c.alt) + "\" ";
  if (c.size) tag += "WIDTH=" + std::to_string(c.pixels.width) + " HEIGHT=" + std::to_string(c.pixels.height) + " ";
  return Trim(tag) + ">";
}

std::string ImageSource(const std::string& image, const std::string& currentFile) {
  return currentFile.empty() ? FileNameOfPath(image) : RelativeLink(image, currentFile);
}

std::string ImageAltText(const std::string& image) {
  return FileNameOfPath(image) + " - " + FormatSize(FileLength(image), kSizeKilobytes, NumberSeparators{});
}

const std::array<const char*, 9>& ImageFilePatterns() {
  // PNG (and the long TIFF name) join the classic list: the web's pictures today.
  static const std::array<const char*, 9> patterns = {"*.jpg", "*.jpeg", "*.bmp", "*.dib", "*.tif",
                                                      "*.gif", "*.png",  "*.tiff", "*.webp"};
  return patterns;
}
