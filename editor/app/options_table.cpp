// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/options_dialog.h"

#include <utility>
#include <vector>

const std::vector<OptionRow>& OptionRows() {
  static const std::vector<OptionRow> rows = {
      {"program", "Program", "", false},
      {"mInstances", "Allow multiple instances", "program", true},
      {"ClearOnMin", "Clear icon cache when minimized", "program", true},
      {"ShowStart", "Show startup screen", "program", true},
      {"DesktopKeys", "Desktop shortcuts", "program", true},
      {"file", "File", "", false},
      {"AutoLoad", "Load last opened file on startup", "file", true},
      {"AutoTagNew", "Use template for new files", "file", true},
      {"edit template", "Edit template", "AutoTagNew", false},
      {"SaveUnix", "Save Files in Unix format", "file", true},
      {"OnlyRegFiles", "Only show files with icons in Project View", "file", true},
      {"view", "View", "", false},
      {"tVisible", "File Toolbar", "view", true},
      {"t2Visible", "Tag Toolbar", "view", true},
      {"sVisible", "Status Bar", "view", true},
      {"pVisible", "Project View", "view", true},
      {"editor", "Editor", "", false},
      {"ShowTagHelp", "Enable tag popups", "editor", true},
      {"AutoCopy", "Enable selection tag popups", "editor", true},
      {"WordWrap", "Word Wrap", "editor", true},
      {"AutoIndent", "Auto Indent", "editor", true},
      {"dragtags", "Drag & Drop Tags", "", false},
      {"links", "Links", "dragtags", false},
      {"lcasefiles", "Lowercase all filenames", "links", true},
      {"statusprompt", "Prompt for statusbar text", "links", true},
      {"images", "Images", "dragtags", false},
      {"imgHeightWidth", "Insert HEIGHT and WIDTH", "images", true},
      {"AltFileSize", "Insert Image Size as ALT param", "images", true},
      {"border0", "Set BORDER to 0", "images", true},
      {"AudioVideo", "Audio and Video", "dragtags", false},
      {"VidControls", "Insert CONTROLS with video", "AudioVideo", true},
      {"safety", "Safety", "", false},
      {"safe:c", "Ask before copying files", "safety", true},
      {"safe:m", "Ask before moving files", "safety", true},
      {"safe:d", "Ask before deleting files", "safety", true},
  };
  return rows;
}

std::string OptionDescription(const std::string& key) {
  static const std::vector<std::pair<const char*, const char*>> descriptions = {
      {"program", "Contains basic program settings."},
      {"mInstances", "When on, allows the program to run more then one time consecutively. When off, the program will activate any previous instance ."},
      {"ClearOnMin", "Tamberly will automatically clear the icons it has cached, freeing memory, when the program is minimized."},
      {"ShowStart", "Determines whether the Startup Splash screen will be shown."},
      {"DesktopKeys", "The keys of other desktop programs: Ctrl+S saves, Ctrl+Shift+S saves as, Ctrl+F finds, Ctrl+H replaces and F5 re-colors the document. When off, Ctrl+S re-colors the document."},
      {"file", "Contains options for how files should be handled."},
      {"AutoLoad", "The last file opened in the editor will be re-loaded at startup. This can lag load time, when editing big files.."},
      {"AutoTagNew", "Use a template when creating new files."},
      {"edit template", "Click to edit the new file template.."},
      {"SaveUnix", "New files will be saved in Unix Format, with LF line ends. A file you open is saved with the line ends it already has."},
      {"OnlyRegFiles", "Files that do not have associated icons will not be shown in the Project View."},
      {"view", "Configure the main window layout."},
      {"tVisible", "The file toolbar(Toolbar #1) will be visible when this option is checked."},
      {"t2Visible", "The tag toolbar(Toolbar #2) will be visible when this option in checked."},
      {"sVisible", "The statusbar will be visible when this option is checked."},
      {"pVisible", "The Project View(Explorer Window) will be visible when this option is checked."},
      {"editor", "Modify the editors appearance."},
      {"ShowTagHelp", "Tag Popups are tooltip windows that give Tag Information while your typing."},
      {"AutoCopy", "Tag Popups will be shown when you select a tag with the mouse or keyboard."},
      {"WordWrap", "Long lines will automatically wrap."},
      {"AutoIndent", "Text will automatically be indent to your previous tab position. Auto Indent also recognizes java script brackets({}) and indents accordingly."},
      {"dragtags", "Drag & Drop Tags allow you to Drag files from the Project View into the editor, inserting the correct tag."},
      {"links", "Modify Drag & Drop link tag options."},
      {"lcasefiles", "All filenames will converted to lower case before inserting tags. The publisher will always lowercase filenames when uploading."},
      {"statusprompt", "You will be prompted for a statusbar phrase to use when the mouse hangs over the link."},
      {"images", "Modify Drag & Drop Image tag options."},
      {"imgHeightWidth", "The Height and Width of the images will be querried and automatically inserted into the tag."},
      {"AltFileSize", "The size of the image in KBs will be inserted as the ALT paramater of the IMG tag."},
      {"border0", "The BORDER paramater will be set to 0 when inserting images."},
      {"AudioVideo", "Modify Drag & Drop Multimedia tag options.."},
      {"VidControls", "Video's will have a play/pause and stop button."},
      {"safety", "Tamberly has safety levels when moving, copying or deleting files from the Project View."},
      {"safe:c", "You will be prompted before a file is copied."},
      {"safe:m", "You will be prompted before a file is moved."},
      {"safe:d", "You will be prompted before a file is deleted to the Recycle Bin."},
  };
  for (const auto& [k, text] : descriptions)
    if (key == k) return text;
  return {};
}
