// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

class Prompter;

// The user's own tags: a name, the texts put before and after the selection, and an
// optional shortcut key. Kept in the profile file "ct.dat" of the data folder.

struct CustomTag {
  std::string name;
  std::string begin;  // may hold CR LF
  std::string end;    // may hold CR LF
  std::string macro = "none";  // "none" or a key name of MacroKeyNames(), "F2" to "F5" also read
  bool operator==(const CustomTag&) const = default;
};

// A key a tag held in the file that the editor itself uses (Redo's Ctrl+Shift+Z, the
// Color Picker's F2): the tag was read without it.
struct WithdrawnKey {
  size_t index = 0;  // the tag's place in the list
  std::string tag, key, use;
  bool operator==(const WithdrawnKey&) const = default;
};

// The list is never empty: with no tags it holds one empty element and hasTags is false.
struct CustomTagList {
  std::vector<CustomTag> tags{1};
  bool hasTags = false;
  // Keys withdrawn as the file was read, until the user has been told (TellWithdrawnKeys);
  // no part of the tags themselves.
  std::vector<WithdrawnKey> withdrawn{};
  bool operator==(const CustomTagList& other) const { return tags == other.tags && hasTags == other.hasTags; }
};

// The editor's one list, loaded at start-up and kept until the program ends.
CustomTagList& CustomTags();

// DataFile("ct.dat").
std::string CustomTagsFile();

// Fills the list from the file: section "*" key "count" (the highest index, "-1" for none),
// then sections "0" ... with "name", "begin", "end" (line breaks escaped, see below) and
// "macro".
// A missing file, a missing or non-numeric count or "-1" give no tags. A tag whose key the
// editor answers itself before any tag (Redo's, F6: EditorReservedKeys) keeps its place
// without the key, which goes into `withdrawn`. A menu entry's key stays on its tag: the
// entry keeps the key, and the tag is still reached with the F-keys' other modifiers.
void LoadCustomTags(CustomTagList& list, const std::string& path = CustomTagsFile());
// Writes the list in one atomic write; sections of earlier tags beyond the count stay in
// the file and are ignored. A key withdrawn as the file was read is written back as it was
// until the user has been told, so that no key goes unsaid. False when the file could not
// be written.
bool SaveCustomTags(const CustomTagList& list, const std::string& path = CustomTagsFile());

// The key names of the tags: "none", "Ctrl+Shift+A" ... "Ctrl+Shift+Z", "F6" ... "F12".
const std::vector<std::string>& MacroKeyNames();
// Those the Custom Tag Editor offers: every name but the keys the editor uses, those of
// either key set included, so that a new tag's key never turns into a menu's when the key
// set changes.
const std::vector<std::string>& OfferedMacroKeyNames();

// Tells the user once, in one message, which tags lost which keys as the file was read.
void TellWithdrawnKeys(CustomTagList& list, Prompter& prompter);

// The menu entry's caption: the name, then a tab and the key name unless that is "none".
std::string CustomMenuCaption(const CustomTag& tag);
// True when the Custom menu lists the tags (else it shows one disabled "none").
bool CustomMenuHasEntries(const CustomTagList& list);

// The first tag whose shortcut is exactly `keyName`; null when none has.
const CustomTag* FindCustomTagByKey(const CustomTagList& list, const std::string& keyName);
// True when at least one tag has a shortcut.
bool AnyCustomShortcut(const CustomTagList& list);

// The tag a key press in the editor inserts, or null. `virtualKey` is the key's code as the
// keyboard rules count them: 'A' to 'Z' and '0' to '9' for letters and digits, 113 to 123
// for F2 to F12; `shiftState` has 1 for Shift, 2 for Ctrl, 4 for Alt. With Ctrl+Shift
// exactly, "Ctrl+Shift+" and the key's character is looked up first; then F2 to F12 with
// any modifiers as "F2" ... "F12". F1 is never looked up.
const CustomTag* CustomTagForKey(const CustomTagList& list, int virtualKey, int shiftState);

// How tag texts stand in the file, where a line cannot hold a line break. Older files know
// one escape, "%cr%" for CR LF (they wrote a lone CR or LF as one too). Files that say
// "format=2" in section "*" also hold "%r%" (a lone CR), "%lf%" (a lone LF) and "%%" (a "%"
// that would otherwise be read as the start of an escape), so that every text comes back
// exactly; "%cr%" keeps its meaning, so older programs still read the line breaks.
std::string EncodeTagText(const std::string& text);
std::string DecodeTagText(const std::string& text, bool exact);
