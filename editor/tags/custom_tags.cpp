// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/custom_tags.h"

#include "editor/tags/reserved_keys.h"
#include "shared/app_paths.h"
#include "shared/atomic_write.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"

#include <algorithm>
#include <charconv>

namespace {

// Turns the custom tags into sections of a profile file and back, and finds the tag a key press
// calls for. Loading unescapes the texts, closes gaps in the numbering and takes away keys the
// editor answers itself, noting them in `withdrawn`; saving escapes the texts and puts such a key
// back while its note is there. Telling the user empties the notes, so a save made after that
// writes "none" instead. The lookups compare key names as exact text, letter case included.
constexpr const char* kCountSection = "*";

std::string FunctionKeyName(int number) { return std::string("F").append(std::to_string(number)); }

std::string Read(const IniFile& ini, const std::string& section, const char* key) {
  return ini.Get(section, key).value_or(std::string());
}

}  // namespace

CustomTagList& CustomTags() {
  static CustomTagList list;
  return list;
}

std::string CustomTagsFile() { return DataFile("ct.dat"); }

namespace {

constexpr const char* kFormatKey = "format";
constexpr const char* kExactFormat = "2";

// The escapes of the exact form, each starting with "%".
struct Escape {
  std::string_view code, text;
};
constexpr Escape kEscapes[] = {{"%cr%", "\r\n"}, {"%r%", "\r"}, {"%lf%", "\n"}, {"%%", "%"}};

bool StartsWith(std::string_view text, size_t at, std::string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

}  // namespace

std::string EncodeTagText(const std::string& text) {
  // Written from the end, so that each "%" sees what follows it as the file holds it: it is
  // doubled exactly where that would otherwise read as an escape with it ("%r" then a line
  // break written as "%lf%" would read "%r%").
  std::string reversed;
  reversed.reserve(text.size() + 8);
  // Pieces go in back to front, as the whole string is turned round at the end; `follows` reads it
  // from the back, which is the file text right after the current character.
  auto put = [&](std::string_view piece) { reversed.append(piece.rbegin(), piece.rend()); };
  auto follows = [&](std::string_view start) {
    return reversed.size() >= start.size() && std::equal(start.begin(), start.end(), reversed.rbegin());
  };
  for (size_t i = text.size(); i-- > 0;) {
    char c = text[i];
    if (c == '\n' && i > 0 && text[i - 1] == '\r') {
      put("%cr%");
      // The CR goes with its LF; without this step the loop would write it again as "%r%".
      --i;
    } else if (c == '\r') {
      put("%r%");
    } else if (c == '\n') {
      put("%lf%");
    } else if (c == '%') {
      // The text "%%" becomes "%%%": the last "%" has nothing after it and stays single, the first
      // sees a "%" and is doubled. Decoding reads "%%" as one "%" and the one left over as itself.
      // In "100% sure" nothing is doubled.
      put(follows("%") || follows("cr%") || follows("r%") || follows("lf%") ? "%%" : "%");
    } else {
      reversed += c;
    }
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

std::string DecodeTagText(const std::string& text, bool exact) {
  // In the older form "%%" and "%r%" are plain text, so "50%%" stays as it is, where the exact
  // form gives "50%".
  if (!exact) {
    std::string out = text;
    ReplaceAll(out, "%cr%", "\r\n");
    return out;
  }
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Escape* found = nullptr;
    if (text[i] == '%')
      for (const Escape& escape : kEscapes)
        if (StartsWith(text, i, escape.code)) {
          found = &escape;
          break;
        }
    if (found) {
      out += found->text;
      // Stepping over the whole code keeps its closing "%" from starting another escape: "%%r%"
      // gives "%r%", not "%" and a CR.
      i += found->code.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

void LoadCustomTags(CustomTagList& list, const std::string& path) {
  // Reset first, so that each early return below leaves the state for no tags: one empty element,
  // hasTags false and nothing withdrawn.
  list = CustomTagList{};
  // The whole file is read at once: a value longer than the profile reader's 255
  // characters (a table skeleton, a script) must come back whole, not cut.
  IniFile ini = IniLoad(path);
  std::string count = Trim(Read(ini, kCountSection, "count"));
  long highest = -1;
  auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), highest);
  // The whole trimmed value has to be a number: "3x" stops short of the end and gives no tags, as
  // does "-1".
  if (count.empty() || error != std::errc() || end != count.data() + count.size() || highest < 0) return;
  // The count only bounds the tags: a section missing from the file (a count far too
  // high, a gap) gives no tag, so nothing empty is invented and written back.
  std::vector<std::pair<long, std::string>> present;
  // Only plain decimal names count: with a count of 2, "0" and "2" are taken, "3" is too high, and
  // "02" is refused because 2 is written "2".
  for (const std::string& section : ini.Sections()) {
    long index = -1;
    auto [last, bad] = std::from_chars(section.data(), section.data() + section.size(), index);
    if (bad == std::errc() && last == section.data() + section.size() && index >= 0 && index <= highest &&
        std::to_string(index) == section)
      present.emplace_back(index, section);
  }
  // Sorted by number, so "10" comes after "9"; the removal of repeats below needs equal numbers
  // side by side.
  std::sort(present.begin(), present.end());
  present.erase(std::unique(present.begin(), present.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                present.end());
  if (present.empty()) return;
  const bool exact = Trim(Read(ini, kCountSection, kFormatKey)) == kExactFormat;
  // Positions close up over gaps: sections "0" and "2" become elements 0 and 1, and the next save
  // numbers them that way.
  list.tags.assign(present.size(), CustomTag{});
  list.hasTags = true;
  for (size_t i = 0; i < present.size(); ++i) {
    const std::string& section = present[i].second;
    CustomTag& tag = list.tags[i];
    // Older files escaped only the line breaks of the two texts.
    tag.name = exact ? DecodeTagText(Read(ini, section, "name"), true) : Read(ini, section, "name");
    tag.begin = DecodeTagText(Read(ini, section, "begin"), exact);
    tag.end = DecodeTagText(Read(ini, section, "end"), exact);
    tag.macro = exact ? DecodeTagText(Read(ini, section, "macro"), true) : Read(ini, section, "macro");
    if (tag.macro.empty()) tag.macro = "none";
    const ReservedKey* reserved = FindReservedKey(tag.macro);
    if (reserved && !reserved->menu) {
      // Noted before the key is replaced, and with the place in the list rather than the section's
      // number, as saving compares it with list places.
      list.withdrawn.push_back({i, tag.name, tag.macro, reserved->use});
      tag.macro = "none";
    }
  }
}

bool SaveCustomTags(const CustomTagList& list, const std::string& path) {
  bool readable = true;
  IniFile ini = IniLoad(path, &readable);
  if (!readable) return false;  // replacing it would lose what could not be read
  ini.Set(kCountSection, kFormatKey, kExactFormat);
  if (!list.hasTags) {
    ini.Set(kCountSection, "count", "-1");
  } else {
    // The highest index, not the number of tags: three tags give "2".
    ini.Set(kCountSection, "count", std::to_string(static_cast<long>(list.tags.size()) - 1));
    for (size_t i = 0; i < list.tags.size(); ++i) {
      const CustomTag& tag = list.tags[i];
      std::string section = std::to_string(i);
      ini.Set(section, "name", IniQuoted(EncodeTagText(tag.name)));
      ini.Set(section, "begin", IniQuoted(EncodeTagText(tag.begin)));
      ini.Set(section, "end", IniQuoted(EncodeTagText(tag.end)));
      std::string macro = tag.macro;
      // The key goes back only if the same place still holds a tag of that name without a key, so
      // a key chosen since then wins over the old one.
      for (const WithdrawnKey& w : list.withdrawn)
        if (w.index == i && w.tag == tag.name && macro == "none") macro = w.key;
      ini.Set(section, "macro", IniQuoted(EncodeTagText(macro)));
    }
  }
  // One write for the whole list rather than one per value.
  return AtomicWriteFileIfChanged(path, ini.Serialize());
}

const std::vector<std::string>& MacroKeyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list{"none"};
    for (char c = 'A'; c <= 'Z'; ++c) list.push_back(std::string("Ctrl+Shift+") + c);
    for (int f = 6; f <= 12; ++f) list.push_back(FunctionKeyName(f));
    return list;
  }();
  return names;
}

const std::vector<std::string>& OfferedMacroKeyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> offered;
    for (const std::string& name : MacroKeyNames())
      if (!FindReservedKey(name)) offered.push_back(name);
    return offered;
  }();
  return names;
}

void TellWithdrawnKeys(CustomTagList& list, Prompter& prompter) {
  if (list.withdrawn.empty()) return;
  // A file of thousands of such tags names the first few.
  constexpr size_t kNamed = 10;
  std::string lines;
  for (size_t i = 0; i < list.withdrawn.size() && i < kNamed; ++i) {
    const WithdrawnKey& w = list.withdrawn[i];
    lines += w.key + " (" + w.use + "): " + w.tag + "\r\n";
  }
  if (list.withdrawn.size() > kNamed) lines += "and " + std::to_string(list.withdrawn.size() - kNamed) + " more\r\n";
  list.withdrawn.clear();
  prompter.Ask({"These keys are the editor's own, so the custom tags that had them keep their places in the Custom "
                "menu without a key:\r\n\r\n" +
                    lines + "\r\nGive them other keys in the Custom Tag Editor.",
                "Custom Tags", Buttons::Ok, Icon::Information, 0});
}

std::string CustomMenuCaption(const CustomTag& tag) {
  return tag.macro == "none" ? tag.name : tag.name + "\t" + tag.macro;
}

bool CustomMenuHasEntries(const CustomTagList& list) {
  // A single tag without a name does not count; front() relies on the list keeping at least one
  // element.
  return list.hasTags && (list.tags.size() > 1 || !list.tags.front().name.empty());
}

const CustomTag* FindCustomTagByKey(const CustomTagList& list, const std::string& keyName) {
  if (!list.hasTags) return nullptr;
  for (const CustomTag& tag : list.tags)
    if (tag.macro == keyName) return &tag;
  return nullptr;
}

bool AnyCustomShortcut(const CustomTagList& list) {
  if (!list.hasTags) return false;
  for (const CustomTag& tag : list.tags)
    if (!tag.macro.empty() && tag.macro != "none") return true;
  return false;
}

const CustomTag* CustomTagForKey(const CustomTagList& list, int virtualKey, int shiftState) {
  // 3 is Shift (1) plus Ctrl (2) without Alt, and 33 to 126 are the printable characters other
  // than the space, so 83 asks for "Ctrl+Shift+S".
  if (shiftState == 3 && virtualKey > 32 && virtualKey < 127 && AnyCustomShortcut(list)) {
    if (const CustomTag* tag = FindCustomTagByKey(list, std::string("Ctrl+Shift+").append(1, static_cast<char>(virtualKey))))
      return tag;
  }
  // 113 - 111 = 2 gives "F2", and 123 gives "F12".
  if (virtualKey >= 113 && virtualKey <= 123) return FindCustomTagByKey(list, FunctionKeyName(virtualKey - 111));
  return nullptr;
}
