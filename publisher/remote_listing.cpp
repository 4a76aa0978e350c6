// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/remote_listing.h"

#include "shared/string_ops.h"
#include "shared/translation.h"

#include <algorithm>
#include <cctype>

namespace {

// The listing's lines that hold something.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  return lines;
}

bool UsableName(const std::string& name) {
  // The length 4 is given so that the NUL belongs to the set; without it the string would end
  // before the NUL.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\r\n\0", 4)) == std::string::npos;
}

bool AllDigits(const std::string& text) {
  // isdigit is undefined for negative values, which a plain char above 0x7F can have, hence the
  // cast.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

int64_t SizeOf(const std::string& text) {
  // At most 18 digits are converted, which fit in 64 bits; stoll could throw on 19 or more.
  // Anything else counts as unknown, -1.
  return AllDigits(text) && text.size() < 19 ? std::stoll(text) : -1;
}

// The words of a line with where each begins, so that a name keeps its blanks.
struct Word {
  std::string text;
  // Index just past the word's last character: in "ab cd" the ends are 2 and 5. The text after a
  // word starts at end + 1 when one blank separates them.
  size_t end;
};
std::vector<Word> Words(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back({line.substr(start, i - start), i});
  }
  return words;
}

bool IsMonth(const std::string& word) {
  static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
  std::string w = LowerCase(word);
  return std::find(std::begin(months), std::end(months), w) != std::end(months);
}

bool IsTimeOrYear(const std::string& word) {
  // Only the form is checked, not the range: "2024" and "11:42" pass, and so would "99:99", but
  // "11:42:07" fails because its part after the first colon is not all digits.
  if (word.size() == 4 && AllDigits(word)) return true;
  size_t colon = word.find(':');
  return colon != std::string::npos && AllDigits(word.substr(0, colon)) && AllDigits(word.substr(colon + 1));
}

// "drwxr-xr-x 2 owner group 4096 Dec 20 11:42 name": the name follows the date, which
// is found by its form since servers leave out the group, or the link count.
bool ParseUnixLine(const std::string& line, RemoteEntry& entry) {
  std::vector<Word> words = Words(line);
  if (words.size() < 5 || words[0].text.size() < 10) return false;
  // In the line above, k stops at 5 ("Dec") and the size is word 4, "4096"; without the group it
  // stops at 4 and the size is still the word before. The first match wins, so a date inside the
  // file name is not reached.
  for (size_t k = 2; k + 2 < words.size(); ++k) {
    if (!IsMonth(words[k].text) || !AllDigits(words[k + 1].text) || !IsTimeOrYear(words[k + 2].text)) continue;
    if (words[k + 2].end + 1 > line.size()) return false;
    // Just one blank is skipped, so further blanks at the start belong to the name.
    entry.name = line.substr(words[k + 2].end + 1);
    entry.size = SizeOf(words[k - 1].text);
    char type = words[0].text[0];
    entry.kind = type == '-' ? RemoteEntry::File : type == 'd' ? RemoteEntry::Folder
                 : type == 'l' ? RemoteEntry::Link : RemoteEntry::Other;
    if (entry.kind == RemoteEntry::Link) {
      // A link is listed with its target: "current -> /srv/v2" becomes "current".
      size_t arrow = entry.name.find(" -> ");
      if (arrow != std::string::npos) entry.name.erase(arrow);
    }
    return true;
  }
  return false;
}

// "12-20-26  11:42AM       <DIR>          name" or "... 1234 name".
bool ParseDosLine(const std::string& line, RemoteEntry& entry) {
  std::vector<Word> words = Words(line);
  if (words.size() < 4 || std::count(words[0].text.begin(), words[0].text.end(), '-') != 2) return false;
  const std::string& time = words[1].text;
  // The shortest time has six characters, as in "1:42AM"; the length test also keeps the substr
  // calls in range.
  if (time.size() < 6 || (LowerCase(time.substr(time.size() - 2)) != "am" && LowerCase(time.substr(time.size() - 2)) != "pm"))
    return false;
  if (words[2].end + 1 > line.size()) return false;
  std::string rest = line.substr(words[2].end);
  // The padding before the name varies in this form, so blanks at both ends are dropped, unlike in
  // the Unix form.
  entry.name = Trim(rest, " ");
  if (words[2].text == "<DIR>") {
    entry.kind = RemoteEntry::Folder;
  } else {
    entry.kind = RemoteEntry::File;
    entry.size = SizeOf(words[2].text);
    // The number is what marks a file line here, so a line without a usable one is rejected; the
    // Unix form accepts an unknown size.
    if (entry.size < 0) return false;
  }
  return true;
}

}  // namespace

std::string TooDeepMessage(const std::string& host, const std::string& folder) {
  return Fill(Tr("RemoteListing", "The folders on %1 go deeper than %2 levels below the site's folder (at %3), which "
                                  "no site needs: the server may show a folder inside itself. The look at the server "
                                  "stopped there, and nothing was changed."),
              {host, std::to_string(kDeepestRemoteFolder), folder});
}

std::vector<RemoteEntry> ParseMlsd(const std::string& listing) {
  std::vector<RemoteEntry> entries;
  for (const std::string& line : Lines(listing)) {
    size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    RemoteEntry entry;
    // The facts hold no blank, so everything after the first one is the name, with its own blanks:
    // "type=file;size=12; a b.txt" gives "a b.txt".
    entry.name = line.substr(space + 1);
    std::string facts = line.substr(0, space);
    std::string type;
    size_t start = 0;
    while (start < facts.size()) {
      size_t end = facts.find(';', start);
      if (end == std::string::npos) end = facts.size();
      std::string fact = facts.substr(start, end - start);
      // Split at the first "=" only, since a value may hold another: "type=OS.unix=slink:/x" has
      // the value "OS.unix=slink:/x".
      size_t eq = fact.find('=');
      if (eq != std::string::npos) {
        std::string name = LowerCase(fact.substr(0, eq)), value = fact.substr(eq + 1);
        if (name == "type") type = LowerCase(value);
        if (name == "size") entry.size = SizeOf(value);
      }
      start = end + 1;
    }
    // Dropped by type, because a server may list these two under names other than "." and "..".
    if (type == "cdir" || type == "pdir") continue;
    // An entry without a type fact, or with an unlisted type, becomes Other.
    entry.kind = type == "file" ? RemoteEntry::File : type == "dir" ? RemoteEntry::Folder
                 : type.compare(0, 12, "os.unix=slin") == 0 || type == "os.unix=symlink" ? RemoteEntry::Link
                                                                                           : RemoteEntry::Other;
    if (UsableName(entry.name)) entries.push_back(entry);
  }
  return entries;
}

std::vector<RemoteEntry> ParseList(const std::string& listing) {
  std::vector<RemoteEntry> entries;
  for (const std::string& line : Lines(listing)) {
    RemoteEntry entry;
    // ParseUnixLine writes to the entry only once it is sure to succeed, so ParseDosLine starts
    // from a fresh one.
    if ((ParseUnixLine(line, entry) || ParseDosLine(line, entry)) && UsableName(entry.name)) entries.push_back(entry);
  }
  return entries;
}
