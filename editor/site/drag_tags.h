// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/site/link_path.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The HTML the project view puts into the document for a file: links, images, scripts,
// style sheets, sounds and movies ("drag tags"), as plain rules.

// The drag-tag settings.
struct DragTagOptions {
  bool StatusPrompt = false;
  bool ImgHeightWidth = true;
  bool AltFileSize = true;
  bool Border0 = false;
  bool VidControls = true;
  int AudioType = 0;
};

// The link from the document to `file`. A titled document links relatively (the file's
// name alone in the same folder); an untitled one links from the site's root `baseDir`,
// or gives an empty text when no base folder is known. The path keeps its case and is
// escaped as every generated link is (EscapeLinkPath).
std::string FileLinkFor(const std::string& file, const std::string& currentFile, const std::string& baseDir);
// Text for an attribute value in double quotes ("&", "\"", "<" as entities).
std::string EscapeAttribute(const std::string& text);

// How a tag goes into the document.
enum class TagPlacement { None, Wrap, Head };
struct DragTag {
  TagPlacement placement = TagPlacement::None;
  std::string begin;
  std::string end;
};

// What the rules need of the file and the desktop.
struct DragTagSource {
  std::string path;  // the file's full path
  std::string link;  // FileLinkFor the file
  std::function<std::optional<std::string>()> askStatusText;  // the "Insert Link" box; nullopt on Cancel
  std::function<bool(int& width, int& height)> imageSize;
  std::function<std::string()> sizeText;                       // FormatSize(FileLength, KB)
  std::function<std::optional<std::string>()> fileText;        // the file's content; nullopt when unreadable
};

// The tag for the file by its extension; placement None for other types and for a
// script or style sheet that cannot be read.
DragTag DragTagFor(const DragTagSource& source, const DragTagOptions& options);

// "Insert &Link" and "Link to &Style Sheet".
DragTag InsertLinkTag(const std::string& link);
DragTag StyleSheetLinkTag(const std::string& link);

// The caption of the file menu's insert entry for an extension, empty when the menu
// offers none; `viewImage` and `linkStyle` tell whether "&View Image" and "Link to
// &Style Sheet" are shown too.
struct SpecialEntry {
  std::string caption;
  bool viewImage = false;
  bool linkStyle = false;
};
SpecialEntry SpecialEntryFor(const std::string& ext);
