// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/options_dialog.h"

#include "shared/translation.h"

#include <utility>
#include <vector>

// Holds the options tree and its help texts as two fixed tables joined by key. OptionRows hands
// out the rows that give each item's caption, place and kind, and OptionDescription searches the
// second table for the text that belongs to one key. Every key in the rows also has an entry in
// the descriptions, so a new row needs a matching entry or its help text comes back empty. The
// captions are returned as the table stores them, while a description goes through Tr on its way
// out. Both tables are built on first use and stay unchanged afterwards.
const std::vector<OptionRow>& OptionRows() {
  // Each parent stands above its children, so a single pass from first to last can hang every item
  // on one that already exists; keep that order when adding rows. Parents are found by key:
  // "lcasefiles" names "links", "links" names "dragtags", and "dragtags" has "" and so sits at the
  // top. The last field does not follow from the depth: "edit template" is false although it has
  // no children, and its parent "AutoTagNew" is itself an option with a check box. Keys must stay
  // unique, since a parent is named by key alone.
  static const std::vector<OptionRow> rows = {
      {"program", TR_MARK("Options", "Program"), "", false},
      {"mInstances", TR_MARK("Options", "Allow multiple instances"), "program", true},
      {"ClearOnMin", TR_MARK("Options", "Clear icon cache when minimized"), "program", true},
      {"ShowStart", TR_MARK("Options", "Show startup screen"), "program", true},
      {"DesktopKeys", TR_MARK("Options", "Desktop shortcuts"), "program", true},
      {"file", TR_MARK("Options", "File"), "", false},
      {"AutoLoad", TR_MARK("Options", "Load last opened file on startup"), "file", true},
      {"AutoTagNew", TR_MARK("Options", "Use template for new files"), "file", true},
      {"edit template", TR_MARK("Options", "Edit template"), "AutoTagNew", false},
      {"SaveUnix", TR_MARK("Options", "Save Files in Unix format"), "file", true},
      {"OnlyRegFiles", TR_MARK("Options", "Only show files with icons in Project View"), "file", true},
      {"view", TR_MARK("Options", "View"), "", false},
      {"tVisible", TR_MARK("Options", "File Toolbar"), "view", true},
      {"t2Visible", TR_MARK("Options", "Tag Toolbar"), "view", true},
      {"sVisible", TR_MARK("Options", "Status Bar"), "view", true},
      {"pVisible", TR_MARK("Options", "Project View"), "view", true},
      {"editor", TR_MARK("Options", "Editor"), "", false},
      {"ShowTagHelp", TR_MARK("Options", "Enable tag popups"), "editor", true},
      {"AutoCopy", TR_MARK("Options", "Enable selection tag popups"), "editor", true},
      {"WordWrap", TR_MARK("Options", "Word Wrap"), "editor", true},
      {"AutoIndent", TR_MARK("Options", "Auto Indent"), "editor", true},
      {"dragtags", TR_MARK("Options", "Drag & Drop Tags"), "", false},
      {"links", TR_MARK("Options", "Links"), "dragtags", false},
      {"lcasefiles", TR_MARK("Options", "Lowercase all filenames"), "links", true},
      {"statusprompt", TR_MARK("Options", "Prompt for statusbar text"), "links", true},
      {"images", TR_MARK("Options", "Images"), "dragtags", false},
      {"imgHeightWidth", TR_MARK("Options", "Insert HEIGHT and WIDTH"), "images", true},
      {"AltFileSize", TR_MARK("Options", "Insert Image Size as ALT param"), "images", true},
      {"border0", TR_MARK("Options", "Set BORDER to 0"), "images", true},
      {"AudioVideo", TR_MARK("Options", "Audio and Video"), "dragtags", false},
      {"VidControls", TR_MARK("Options", "Insert CONTROLS with video"), "AudioVideo", true},
      {"safety", TR_MARK("Options", "Safety"), "", false},
      {"safe:c", TR_MARK("Options", "Ask before copying files"), "safety", true},
      {"safe:m", TR_MARK("Options", "Ask before moving files"), "safety", true},
      {"safe:d", TR_MARK("Options", "Ask before deleting files"), "safety", true},
  };
  // The reference is to the one static table, so it and pointers to its rows stay valid until the
  // statics are destroyed at program exit, and no call copies the rows.
  return rows;
}

// Finds the text by a linear search, which is enough for a table this short. The key must match
// exactly, including case and any space or colon: "safe:d" finds the prompt for deleting, "Safe:d"
// finds nothing. Groups such as "images" are looked up in the same way as options, so the caller
// need not tell them apart.
std::string OptionDescription(const std::string& key) {
  // Kept in the same order as the rows to make the two easy to compare, though the search does not
  // depend on it. If a key were entered twice, the first entry would win and the second would
  // never be shown.
  static const std::vector<std::pair<const char*, const char*>> descriptions = {
      {"program", TR_MARK("Options", "Contains basic program settings.")},
      {"mInstances", TR_MARK("Options", "When on, allows the program to run more then one time consecutively. When off, the program will activate any previous instance .")},
      {"ClearOnMin", TR_MARK("Options", "Tamberly will automatically clear the icons it has cached, freeing memory, when the program is minimized.")},
      {"ShowStart", TR_MARK("Options", "Determines whether the Startup Splash screen will be shown.")},
      {"DesktopKeys", TR_MARK("Options", "The keys of other desktop programs: Ctrl+S saves, Ctrl+Shift+S saves as, Ctrl+F finds, Ctrl+H replaces and F5 re-colors the document. When off, Ctrl+S re-colors the document.")},
      {"file", TR_MARK("Options", "Contains options for how files should be handled.")},
      {"AutoLoad", TR_MARK("Options", "The last file opened in the editor will be re-loaded at startup. This can lag load time, when editing big files..")},
      {"AutoTagNew", TR_MARK("Options", "Use a template when creating new files.")},
      {"edit template", TR_MARK("Options", "Click to edit the new file template..")},
      {"SaveUnix", TR_MARK("Options", "New files will be saved in Unix Format, with LF line ends. A file you open is saved with the line ends it already has.")},
      {"OnlyRegFiles", TR_MARK("Options", "Files that do not have associated icons will not be shown in the Project View.")},
      {"view", TR_MARK("Options", "Configure the main window layout.")},
      {"tVisible", TR_MARK("Options", "The file toolbar(Toolbar #1) will be visible when this option is checked.")},
      {"t2Visible", TR_MARK("Options", "The tag toolbar(Toolbar #2) will be visible when this option in checked.")},
      {"sVisible", TR_MARK("Options", "The statusbar will be visible when this option is checked.")},
      {"pVisible", TR_MARK("Options", "The Project View(Explorer Window) will be visible when this option is checked.")},
      {"editor", TR_MARK("Options", "Modify the editors appearance.")},
      {"ShowTagHelp", TR_MARK("Options", "Tag Popups are tooltip windows that give Tag Information while your typing.")},
      {"AutoCopy", TR_MARK("Options", "Tag Popups will be shown when you select a tag with the mouse or keyboard.")},
      {"WordWrap", TR_MARK("Options", "Long lines will automatically wrap.")},
      {"AutoIndent", TR_MARK("Options", "Text will automatically be indent to your previous tab position. Auto Indent also recognizes java script brackets({}) and indents accordingly.")},
      {"dragtags", TR_MARK("Options", "Drag & Drop Tags allow you to Drag files from the Project View into the editor, inserting the correct tag.")},
      {"links", TR_MARK("Options", "Modify Drag & Drop link tag options.")},
      {"lcasefiles", TR_MARK("Options", "All filenames will converted to lower case before inserting tags. The publisher will always lowercase filenames when uploading.")},
      {"statusprompt", TR_MARK("Options", "You will be prompted for a statusbar phrase to use when the mouse hangs over the link.")},
      {"images", TR_MARK("Options", "Modify Drag & Drop Image tag options.")},
      {"imgHeightWidth", TR_MARK("Options", "The Height and Width of the images will be querried and automatically inserted into the tag.")},
      {"AltFileSize", TR_MARK("Options", "The size of the image in KBs will be inserted as the ALT paramater of the IMG tag.")},
      {"border0", TR_MARK("Options", "The BORDER paramater will be set to 0 when inserting images.")},
      {"AudioVideo", TR_MARK("Options", "Modify Drag & Drop Multimedia tag options..")},
      {"VidControls", TR_MARK("Options", "Video's will have a play/pause and stop button.")},
      {"safety", TR_MARK("Options", "Tamberly has safety levels when moving, copying or deleting files from the Project View.")},
      {"safe:c", TR_MARK("Options", "You will be prompted before a file is copied.")},
      {"safe:m", TR_MARK("Options", "You will be prompted before a file is moved.")},
      {"safe:d", TR_MARK("Options", "You will be prompted before a file is deleted to the Recycle Bin.")},
  };
  // Comparing a std::string with a char pointer compares the characters, not the addresses, so a
  // key built at run time matches too. The table keeps the source text and Tr is called at each
  // lookup, with the same "Options" context that the entries are marked with; the two must agree
  // for a translation to be found.
  for (const auto& [k, text] : descriptions)
    if (key == k) return Tr("Options", text);
  // An unknown key, the empty one included, gives an empty string and no error, so a misspelt key
  // shows up only as a blank description.
  return {};
}
