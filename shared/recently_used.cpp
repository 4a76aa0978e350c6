// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/recently_used.h"

#include "shared/atomic_write.h"
#include "shared/file_read.h"
#include "shared/text_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

// One element of the file as it lies in the text: the list is changed by splicing new text
// in at these places, so that what it does not change stays byte for byte.
struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // values decoded
  size_t start = 0;       // its "<"
  size_t tagEnd = 0;      // after its start tag
  size_t closeStart = 0;  // the "<" of its end tag (its start tag's end when it has none)
  size_t end = 0;         // after its last ">"
  // Index into the vector Elements returns, -1 for the root. A parent is stored before its
  // children, so its index is the smaller one.
  int parent = -1;
  bool empty = false;  // written as <name/>

  // Points into this element and lives no longer than it does; nullptr tells a missing attribute
  // from an empty one. The first of several with the same name wins.
  const std::string* Attribute(std::string_view key) const {
    for (const auto& [name, value] : attributes)
      if (name == key) return &value;
    return nullptr;
  }
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A ":" passes, so "bookmark:application" is one name; prefixes are compared as plain text and not
// resolved to namespaces.
bool IsNameChar(char c) { return !IsBlank(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\''; }

// XML's five named entities and character references; nothing for any other "&".
std::optional<std::string> DecodeEntities(std::string_view text) {
  static const std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    size_t semi = text.find(';', i);
    // Leaves room for nine characters between "&" and ";", enough for "#x10FFFF" and "#1114111".
    if (semi == std::string_view::npos || semi - i > 10) return std::nullopt;
    std::string_view entity = text.substr(i + 1, semi - i - 1);
    bool known = false;
    for (const auto& [name, c] : kNamed)
      if (entity == name) out += c, known = true;
    if (!known) {
      if (entity.size() < 2 || entity[0] != '#') return std::nullopt;
      bool hex = entity[1] == 'x';
      std::string digits(entity.substr(hex ? 2 : 1));
      // Checked first because std::stoul would throw on text without digits and accept a sign.
      // With the length limit above, the number cannot overflow either.
      if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return std::nullopt;
      // "&#x41;" and "&#65;" both give "A".
      unsigned long c = std::stoul(digits, nullptr, hex ? 16 : 10);
      // Zero and numbers beyond the last Unicode code point are refused.
      if (c == 0 || c > 0x10FFFF) return std::nullopt;
      AppendUtf8(out, static_cast<char32_t>(c));
    }
    // Continues after the ";", so decoded text is not decoded again: "&amp;lt;" becomes "&lt;" and
    // stays so.
    i = semi;
  }
  return out;
}

// Escapes both kinds of quote, so the result can stand in an attribute value. Values held in
// Element are decoded and must pass through here before they go back into the text.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// Every element of the document, in document order; nothing when it is not well-formed
// XML with one root (what the list's readers would refuse too).
std::optional<std::vector<Element>> Elements(std::string_view text) {
  std::vector<Element> elements;
  // The stack of elements whose end tag is still to come, innermost last. It holds indices because
  // pointers would dangle when `elements` grows.
  std::vector<int> open;
  int roots = 0;
  for (size_t at = 0; at < text.size();) {
    if (text[at] != '<') {
      // Text between elements: only blanks outside the root; entities must be whole.
      size_t next = text.find('<', at);
      if (next == std::string_view::npos) next = text.size();
      std::string_view run = text.substr(at, next - at);
      if (open.empty() && !std::all_of(run.begin(), run.end(), IsBlank)) return std::nullopt;
      // Only the check matters here; the decoded text is thrown away.
      if (!DecodeEntities(run)) return std::nullopt;
      at = next;
      continue;
    }
    // Moves `at` past the next `close`, or returns false and leaves it alone when there is none.
    auto skipTo = [&](std::string_view close) {
      size_t end = text.find(close, at);
      if (end == std::string_view::npos) return false;
      at = end + close.size();
      return true;
    };
    // Comments and CDATA must be tested before the plain "<!" below, which would match them too.
    // What they hold is skipped whole, so a "<bookmark" in a comment makes no element.
    if (text.compare(at, 4, "<!--") == 0) {
      if (!skipTo("-->")) return std::nullopt;
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      if (open.empty() || !skipTo("]]>")) return std::nullopt;
    } else if (text.compare(at, 2, "<?") == 0) {
      if (!skipTo("?>")) return std::nullopt;
    } else if (text.compare(at, 2, "<!") == 0) {
      if (!open.empty() || roots > 0 || !skipTo(">")) return std::nullopt;  // a DOCTYPE before the root
    } else if (text.compare(at, 2, "</") == 0) {
      size_t nameEnd = at + 2;
      while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
      std::string_view name = text.substr(at + 2, nameEnd - at - 2);
      size_t close = nameEnd;
      while (close < text.size() && IsBlank(text[close])) ++close;
      // An end tag must name the innermost open element, so "<a><b></a>" is refused; blanks before
      // the ">" are allowed.
      if (open.empty() || close >= text.size() || text[close] != '>' ||
          elements[static_cast<size_t>(open.back())].name != name)
        return std::nullopt;
      Element& element = elements[static_cast<size_t>(open.back())];
      // Replaces the provisional positions set when the start tag was read.
      element.closeStart = at;
      element.end = close + 1;
      open.pop_back();
      at = close + 1;
    } else {
      Element element;
      element.start = at;
      element.parent = open.empty() ? -1 : open.back();
      size_t i = at + 1;
      while (i < text.size() && IsNameChar(text[i])) ++i;
      element.name = std::string(text.substr(at + 1, i - at - 1));
      if (element.name.empty()) return std::nullopt;
      // Each turn reads one attribute; the loop is left with `i` on the ">" or "/>" that ends the
      // tag.
      for (;;) {
        size_t blanks = i;
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>' || text.compare(i, 2, "/>") == 0) break;
        if (i == blanks) return std::nullopt;  // attributes are set apart by blanks
        size_t nameStart = i;
        while (i < text.size() && IsNameChar(text[i])) ++i;
        std::string key(text.substr(nameStart, i - nameStart));
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (key.empty() || i >= text.size() || text[i] != '=') return std::nullopt;
        ++i;
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return std::nullopt;
        // The value runs to the same quote it began with, so the other kind may stand inside it.
        size_t valueEnd = text.find(text[i], i + 1);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        std::string_view raw = text.substr(i + 1, valueEnd - i - 1);
        std::optional<std::string> value = DecodeEntities(raw);
        if (!value || raw.find('<') != std::string_view::npos) return std::nullopt;
        element.attributes.emplace_back(std::move(key), std::move(*value));
        i = valueEnd + 1;
      }
      element.empty = text[i] == '/';
      size_t tagEnd = i + (element.empty ? 2 : 1);
      // `roots` goes up only when nothing is open, so it counts top-level elements.
      if (open.empty() && ++roots > 1) return std::nullopt;
      // Final for <name/>; for other elements the end tag overwrites the last two. In "<a x='1'/>"
      // all three are 10.
      element.tagEnd = element.closeStart = element.end = tagEnd;
      elements.push_back(std::move(element));
      if (!elements.back().empty) open.push_back(static_cast<int>(elements.size()) - 1);
      at = tagEnd;
    }
  }
  if (!open.empty() || roots != 1) return std::nullopt;
  return elements;
}

// The list's elements once they are those of an XBEL document.
std::optional<std::vector<Element>> ListElements(std::string_view text) {
  if (text.size() > kRecentlyUsedMaxBytes) return std::nullopt;
  std::optional<std::vector<Element>> elements = Elements(text);
  // Elements come in document order, so the first is the root. It needs an end tag of its own,
  // because new bookmarks are inserted in front of it.
  if (!elements || elements->empty() || elements->front().name != "xbel" || elements->front().empty) return std::nullopt;
  return elements;
}

std::string AppText(const RecentUse& use, long count) {
  return "<bookmark:application name=\"" + Escape(kRecentApplication) + "\" exec=\"" + Escape(kRecentExec) +
         "\" modified=\"" + Escape(use.time) + "\" count=\"" + std::to_string(count) + "\"/>";
}

// Has neither leading blanks nor a final line end, since it also replaces an existing bookmark in
// place. `added` is separate from the time of use so that a replaced bookmark keeps its first
// date.
std::string BookmarkText(const RecentUse& use, const std::string& added) {
  return "<bookmark href=\"" + Escape(FileUri(use.path)) + "\" added=\"" + Escape(added) + "\" modified=\"" +
         Escape(use.time) + "\" visited=\"" + Escape(use.time) +
         "\">\n    <info>\n      <metadata owner=\"http://freedesktop.org\">\n        <mime:mime-type type=\"" +
         Escape(use.mimeType) + "\"/>\n        <bookmark:applications>\n          " + AppText(use, 1) +
         "\n        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>";
}

// Must itself pass ListElements, hence the written-out end tag instead of <xbel/>.
constexpr const char* kEmptyList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>\n";

// Replaces the half-open range [from, to) of the text as it was parsed; with `from` equal to `to`
// it inserts.
struct Splice {
  size_t from, to;
  std::string text;
};

// True at any depth below `ancestor`, not just for direct children; an element is not its own
// child.
bool IsChildOf(const std::vector<Element>& elements, size_t index, size_t ancestor) {
  for (int at = elements[index].parent; at >= 0; at = elements[static_cast<size_t>(at)].parent)
    if (static_cast<size_t>(at) == ancestor) return true;
  return false;
}

// The start tag of a bookmark with its times set to `time`, its other attributes as they were.
std::string TouchedStartTag(const Element& bookmark, const std::string& time) {
  std::string tag = "<bookmark";
  bool modified = false, visited = false;
  for (const auto& [name, value] : bookmark.attributes) {
    bool now = name == "modified" || name == "visited";
    modified = modified || name == "modified";
    visited = visited || name == "visited";
    // The values were decoded on reading, so they are escaped again. Attributes keep their order,
    // but spacing and quotes come out in this form.
    tag += " " + name + "=\"" + Escape(now ? time : value) + "\"";
  }
  if (!modified) tag += " modified=\"" + Escape(time) + "\"";
  if (!visited) tag += " visited=\"" + Escape(time) + "\"";
  return tag + ">";
}

}  // namespace

// Parses the list, collects changes as splices against the unchanged text, and applies them
// together at the end. A list that cannot be parsed gives nullopt, so the caller has nothing to
// write over it.
std::optional<std::string> RecordRecentUse(std::string_view existing, const RecentUse& use, size_t max) {
  // Also true for empty input, so a missing or blank list starts from kEmptyList.
  std::string text(std::all_of(existing.begin(), existing.end(), IsBlank) ? std::string_view(kEmptyList) : existing);
  std::optional<std::vector<Element>> found = ListElements(text);
  if (!found) return std::nullopt;
  const std::vector<Element>& elements = *found;
  std::vector<size_t> bookmarks;
  std::optional<size_t> ours;
  for (size_t i = 1; i < elements.size(); ++i) {
    // Only direct children of the root count; bookmarks inside a folder element are neither
    // matched nor dropped.
    if (elements[i].parent != 0 || elements[i].name != "bookmark") continue;
    bookmarks.push_back(i);
    const std::string* href = elements[i].Attribute("href");
    // Compares decoded paths, because programs may escape the same path differently: "%7E" and "~"
    // are one character. The first match wins, and an href that is no local file URI never
    // matches.
    if (!ours && href && PathOfFileUri(*href) == use.path) ours = i;
  }
  std::vector<Splice> splices;
  if (ours) {
    const Element& bookmark = elements[*ours];
    std::optional<size_t> app, apps;
    // Descendants directly follow their bookmark in document order, so the scan stops at the first
    // element that starts beyond its end.
    for (size_t i = *ours + 1; i < elements.size() && elements[i].start < bookmark.end; ++i) {
      if (!IsChildOf(elements, i, *ours)) continue;
      const std::string* name = elements[i].Attribute("name");
      if (elements[i].name == "bookmark:application" && name && *name == kRecentApplication && !app) app = i;
      // An empty <bookmark:applications/> is passed over: it has no end tag to insert in front of.
      if (elements[i].name == "bookmark:applications" && !elements[i].empty && !apps) apps = i;
    }
    if (app || apps) {
      splices.push_back({bookmark.start, bookmark.tagEnd, TouchedStartTag(bookmark, use.time)});
      if (app) {
        const std::string* count = elements[*app].Attribute("count");
        // Text that is no number counts as 0, as do negative values, and the cap keeps the + 1
        // from overflowing: "7" becomes 8, "-3" becomes 1.
        long uses = count ? std::min(std::strtol(count->c_str(), nullptr, 10), 1000000000L) : 0;
        splices.push_back({elements[*app].start, elements[*app].end, AppText(use, std::max(0L, uses) + 1)});
      } else {
        // The end tag is already indented by eight blanks in the layout of BookmarkText; two more
        // set the new entry at ten, and the line end with eight blanks puts the end tag back in
        // its place.
        splices.push_back({elements[*apps].closeStart, elements[*apps].closeStart, "  " + AppText(use, 1) + "\n        "});
      }
    } else {
      const std::string* added = bookmark.Attribute("added");
      // With no application list to extend, the bookmark is rebuilt whole, and only its `added`
      // time is carried over.
      splices.push_back({bookmark.start, bookmark.end, BookmarkText(use, added ? *added : use.time)});
    }
  } else {
    // New bookmarks go last, just before the root's end tag.
    splices.push_back({elements[0].closeStart, elements[0].closeStart, "  " + BookmarkText(use, use.time) + "\n"});
  }
  // Over the cap: the entries used longest ago go, with the line they stood on.
  size_t count = bookmarks.size() + (ours ? 0 : 1);
  if (count > max) {
    std::vector<size_t> others;
    // The bookmark just used is never a candidate, even when its old time is the earliest or `max`
    // is 0.
    for (size_t b : bookmarks)
      if (!ours || b != *ours) others.push_back(b);
    auto when = [&](size_t b) {
      const std::string* modified = elements[b].Attribute("modified");
      return modified ? *modified : std::string();
    };
    // Times written as RecentUseTimeNow does sort as text in order of time. A bookmark without a
    // time compares as empty and goes first; the stable sort drops the earlier-standing one among
    // equals.
    std::stable_sort(others.begin(), others.end(), [&](size_t a, size_t b) { return when(a) < when(b); });
    // With 12 bookmarks, a new one and a `max` of 10, the count is 13 and the first 3 go.
    for (size_t k = 0; k < count - max && k < others.size(); ++k) {
      size_t from = elements[others[k]].start, to = elements[others[k]].end;
      while (from > 0 && (text[from - 1] == ' ' || text[from - 1] == '\t')) --from;
      if (to < text.size() && text[to] == '\n') ++to;
      splices.push_back({from, to, ""});
    }
  }
  // Working from the back keeps the positions of the remaining splices valid, since a replacement
  // shifts only the text after it.
  std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.from > b.from; });
  for (const Splice& splice : splices) text.replace(splice.from, splice.to - splice.from, splice.text);
  return text;
}

bool RecordRecentUseIn(const std::string& xbelPath, const RecentUse& use) {
  std::string existing;
  struct stat st {};
  if (::stat(xbelPath.c_str(), &st) == 0) {
    // The size is checked before reading, so an oversized file is not loaded just to be refused.
    if (!S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kRecentlyUsedMaxBytes) return false;
    // A partly read list must not go on, or the write below would replace the full one with it.
    if (ReadRegularFile(xbelPath, existing) != ReadResult::Whole) return false;
  } else if (errno != ENOENT) {
    // Only a file that does not exist counts as an empty list; after any other failure there may
    // be one that would be lost.
    return false;
  }
  std::optional<std::string> updated = RecordRecentUse(existing, use);
  if (!updated) return false;
  std::error_code ignored;
  // An error here is not reported by itself; the result is that of the write that follows.
  std::filesystem::create_directories(std::filesystem::path(xbelPath).parent_path(), ignored);
  // The list tells which files the user worked on: others need not read it.
  return AtomicWriteFile(xbelPath, *updated, existing.empty() ? 0600 : -1);
}

std::optional<std::vector<std::string>> RecentHrefs(std::string_view xbel) {
  std::optional<std::vector<Element>> elements = ListElements(xbel);
  if (!elements) return std::nullopt;
  std::vector<std::string> hrefs;
  // The hrefs have their XML entities decoded but keep their percent escapes; PathOfFileUri undoes
  // those. Bookmarks without an href are left out.
  for (const Element& element : *elements)
    if (element.parent == 0 && element.name == "bookmark")
      if (const std::string* href = element.Attribute("href")) hrefs.push_back(*href);
  return hrefs;
}

std::string FileUri(const std::string& path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string uri = "file://";
  // Works byte by byte, so a UTF-8 "é" becomes "%C3%A9". The unsigned type keeps `c >> 4` within 0
  // to 15 for bytes above 127.
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::optional<std::string> PathOfFileUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.size() < kScheme.size()) return std::nullopt;
  // The scheme matches in either case, as URI schemes do.
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(uri[i])) != kScheme[i]) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  if (uri.compare(0, 9, "localhost") == 0) uri.remove_prefix(9);
  if (uri.empty() || uri[0] != '/') return std::nullopt;
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    // Both digits must be there: a "%4" at the end is refused, not taken literally.
    if (i + 2 >= uri.size() || hex(uri[i + 1]) < 0 || hex(uri[i + 2]) < 0) return std::nullopt;
    char c = static_cast<char>(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
    // A zero byte would cut the path short in calls that take C strings.
    if (c == '\0') return std::nullopt;
    path += c;
    i += 2;
  }
  return path;
}

std::string RecentUseTimeNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm utc {};
  gmtime_r(&seconds, &utc);
  char text[64];
  // Fixed widths with leading zeros keep the text sortable: 45 microseconds are written ".000045".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(micros));
  return text;
}
