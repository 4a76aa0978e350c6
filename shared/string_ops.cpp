// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/string_ops.h"

#include "shared/event_pump.h"

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>

// A negative limit becomes the text length plus 1, so the search covers the whole text. In "abab"
// a limit of 2 finds "ab" at 1 and a limit of 3 finds it at 3; an empty `searched` gives 0.
int64_t LastPositionOf(std::string_view text, std::string_view searched, int64_t limit) {
  if (limit < 0) limit = static_cast<int64_t>(text.size()) + 1;
  if (limit == 0 || searched.empty()) return 0;
  // The last hit at or before the limit is the last one starting at index limit - 1.
  size_t from = static_cast<size_t>(limit - 1);
  size_t hit = text.rfind(searched, from);
  return hit == std::string_view::npos ? 0 : static_cast<int64_t>(hit) + 1;
}

namespace {

// Stored numbers are written with a "." whatever the user's locale: a program running in
// German (its LC_NUMERIC set from the desktop) must still read "120.6" as 120.6.
double ReadNumber(const std::string& text, char** end) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return c ? ::strtod_l(text.c_str(), end, c) : std::strtod(text.c_str(), end);
}

// Gives the window a chance to repaint at most every few milliseconds, so that a long
// replacement stays responsive without paying for an event pass per hit.
class Yielder {
 public:
  void Tick() {
    if (++count_ % 256 != 0) return;
    auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(30)) return;
    last_ = now;
    LetEventsRun();
  }

 private:
  unsigned count_ = 0;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Finds the first occurrence of `searched` starting at or after `from` in the text made
// of out + in[rest..]; only starts inside `out` are looked at here.
std::optional<size_t> FindInTail(const std::string& out, size_t from, std::string_view in,
                                 size_t rest, std::string_view searched) {
  for (size_t q = from; q < out.size(); ++q) {
    // When fewer bytes are left in `out` than `searched` has, the match is split: its start is
    // compared with the end of `out` and the remainder with the unread input. With "a" in `out`,
    // "b" unread and "ab" searched, the result is 0.
    size_t inOut = out.size() - q;
    size_t n = searched.size();
    if (inOut >= n) {
      if (std::string_view(out).substr(q, n) == searched) return q;
      continue;
    }
    if (std::string_view(out).substr(q) != searched.substr(0, inOut)) continue;
    size_t need = n - inOut;
    if (in.size() - rest >= need && in.substr(rest, need) == searched.substr(inOut)) return q;
  }
  return std::nullopt;
}

}  // namespace

std::string ReplaceAll(std::string& text, std::string_view searched, std::string_view replacement,
                       size_t* replaced) {
  size_t count = 0;
  if (replaced) *replaced = 0;
  if (searched.empty()) return text;
  const bool resumeAfter = replacement.find(searched) != std::string_view::npos;
  std::string_view in(text);
  std::string out;
  out.reserve(text.size());
  size_t rest = 0;  // next unread byte of the input
  Yielder yielder;

  for (;;) {
    size_t hit = in.find(searched, rest);
    if (hit == std::string_view::npos) break;
    out.append(in.substr(rest, hit - rest));
    rest = hit + searched.size();
    size_t start = out.size();
    out.append(replacement);
    ++count;
    yielder.Tick();
    if (resumeAfter) continue;
    // The search resumes where the replacement begins: an occurrence may start inside
    // it and run on into the unread input.
    while (auto q = FindInTail(out, start, in, rest, searched)) {
      size_t fromOut = out.size() - *q;
      rest += searched.size() - std::min(fromOut, searched.size());
      out.resize(*q);
      start = out.size();
      out.append(replacement);
      ++count;
      yielder.Tick();
    }
  }
  out.append(in.substr(rest));
  text = std::move(out);
  if (replaced) *replaced = count;
  return text;
}

int CountOccurrences(std::string_view text, std::string_view searched) {
  if (searched.empty()) return 0;
  int count = 0;
  for (size_t at = text.find(searched); at != std::string_view::npos; at = text.find(searched, at + 1))
    ++count;
  return count;
}

std::string RepeatText(int count, std::string_view text) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(text.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.append(text);
  return out;
}

std::string Trim(std::string_view text, std::string_view chars) {
  size_t begin = text.find_first_not_of(chars);
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(chars);
  return std::string(text.substr(begin, end - begin + 1));
}

std::string TakeField(std::string& text, std::string_view delimiter) {
  // The field itself is not trimmed at the delimiter: "a , b" cut at a comma gives "a " and leaves
  // " b", which the next call trims. An empty delimiter takes everything.
  text = Trim(text);
  size_t at = delimiter.empty() ? std::string::npos : text.find(delimiter);
  if (at == std::string::npos) {
    std::string field = std::move(text);
    text.clear();
    return field;
  }
  std::string field = text.substr(0, at);
  text.erase(0, at + delimiter.size());
  return field;
}

std::string CutAtNul(std::string_view text) {
  size_t nul = text.find('\0');
  return Trim(nul == std::string_view::npos ? text : text.substr(0, nul));
}

std::string ScramblePassword(std::string_view text) {
  // Each printable character (33..126, 94 of them) is reflected within that range about
  // a key derived from its 1-based position: x -> (key - x) mod 94, its own inverse.
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c < 33 || c > 126) continue;
    int position = static_cast<int>(i % 1000) + 1;
    // At position 1 the key is 20, so 'A' (x = 32) gives -12, which the added 94 turns into 82, an
    // 's'; the same step takes 82 back to 32. Without the addition, % would leave the result
    // negative.
    int key = (position * 7 + 13) % 94;
    int x = c - 33;
    out[i] = static_cast<char>(33 + ((key - x) % 94 + 94) % 94);
  }
  return out;
}

int PercentOf(int64_t part, int64_t whole) {
  if (whole == 0) return 0;
  // Working in double avoids an integer overflow of part * 100. 1 of 8 is 12.5 and gives 12; 3 of
  // 8 is 37.5 and gives 38.
  double value = static_cast<double>(part) * 100.0 / static_cast<double>(whole);
  return static_cast<int>(std::nearbyint(value));  // the default rounding mode: halves to even
}

void RemoveListItem(std::vector<std::string>& list, int index) {
  // An empty list also ends up with one empty element, whatever the index; in a longer list an
  // index out of range changes nothing.
  if (list.size() <= 1) {
    list.assign(1, std::string());
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  list.erase(list.begin() + index);
}

std::string FirstCharacters(const std::string& text, size_t count) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls on the
    // first byte of the next character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == count) return text.substr(0, i);
    ++chars;
  }
  return text;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Folds the same letters as LowerCase, so the value names and the lower-cased map keys of
// SettingsStore follow one rule.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::optional<bool> TextToBool(std::string_view text) {
  std::string t = Trim(text, " \t");
  if (EqualsIgnoreCase(t, "True")) return true;
  if (EqualsIgnoreCase(t, "False")) return false;
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  double value = ReadNumber(t, &end);
  if (end == t.c_str() || *end != '\0') return std::nullopt;
  return value != 0.0;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

int64_t NumberPrefix(std::string_view text) {
  std::string t = Trim(text, " \t");
  char* end = nullptr;
  double value = ReadNumber(t, &end);
  if (end == t.c_str() || !std::isfinite(value)) return 0;
  return static_cast<int64_t>(std::llround(value));
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // "a\r\n\nb\n" gives "a", an empty line and "b"; empty text gives no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}
