// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf_reader.h"

#include "shared/text_file.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

enum class Dest : uint8_t { Text, FontTable, ColorTable, Skip };

struct Group {
  int color = 0;
  bool bold = false;
  bool italic = false;
  int font = 0;
  int halfPoints = 24;
  int uc = 1;
  Dest dest = Dest::Text;
};

enum class Word : uint8_t {
  Unknown, Par, Tab, Plain, Bold, Italic, Cf, Font, FontSize, Unicode, UnicodeSkip, Bin,
  FontTable, ColorTable, Red, Green, Blue, Skip, DefaultFont, Char
};

struct WordInfo {
  Word word;
  char32_t ch = 0;  // for Word::Char
};

// Built on the first call and then kept; the keys are views of string literals, which live as long
// as the program.
const std::unordered_map<std::string_view, WordInfo>& WordTable() {
  static const std::unordered_map<std::string_view, WordInfo> table = {
      {"par", {Word::Par}}, {"line", {Word::Par}}, {"sect", {Word::Par}}, {"page", {Word::Par}},
      {"row", {Word::Par}}, {"tab", {Word::Tab}}, {"cell", {Word::Tab}}, {"plain", {Word::Plain}},
      {"b", {Word::Bold}}, {"i", {Word::Italic}}, {"cf", {Word::Cf}}, {"f", {Word::Font}},
      {"fs", {Word::FontSize}}, {"u", {Word::Unicode}}, {"uc", {Word::UnicodeSkip}},
      {"bin", {Word::Bin}}, {"fonttbl", {Word::FontTable}}, {"colortbl", {Word::ColorTable}},
      {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
      {"deff", {Word::DefaultFont}},
      {"stylesheet", {Word::Skip}}, {"info", {Word::Skip}}, {"pict", {Word::Skip}},
      {"object", {Word::Skip}}, {"header", {Word::Skip}}, {"headerl", {Word::Skip}},
      {"headerr", {Word::Skip}}, {"headerf", {Word::Skip}}, {"footer", {Word::Skip}},
      {"footerl", {Word::Skip}}, {"footerr", {Word::Skip}}, {"footerf", {Word::Skip}},
      {"footnote", {Word::Skip}}, {"fldinst", {Word::Skip}}, {"listtable", {Word::Skip}},
      {"listoverridetable", {Word::Skip}}, {"revtbl", {Word::Skip}}, {"rsidtbl", {Word::Skip}},
      {"xmlnstbl", {Word::Skip}}, {"themedata", {Word::Skip}}, {"datastore", {Word::Skip}},
      {"colorschememapping", {Word::Skip}}, {"latentstyles", {Word::Skip}},
      {"emdash", {Word::Char, 0x2014}}, {"endash", {Word::Char, 0x2013}},
      {"bullet", {Word::Char, 0x2022}}, {"lquote", {Word::Char, 0x2018}},
      {"rquote", {Word::Char, 0x2019}}, {"ldblquote", {Word::Char, 0x201C}},
      {"rdblquote", {Word::Char, 0x201D}}, {"emspace", {Word::Char, 0x2003}},
      {"enspace", {Word::Char, 0x2002}}, {"qmspace", {Word::Char, 0x2005}},
  };
  return table;
}

// The engine writes these on every class switch; they skip the table.
WordInfo LookUp(std::string_view word) {
  // These answers repeat entries of the table and win over them, so a change to one of these words
  // belongs in both places.
  switch (word.size()) {
    case 1:
      if (word[0] == 'b') return {Word::Bold};
      if (word[0] == 'i') return {Word::Italic};
      break;
    case 2:
      if (word == "cf") return {Word::Cf};
      break;
    case 3:
      if (word == "par") return {Word::Par};
      break;
    default:
      break;
  }
  auto it = WordTable().find(word);
  return it == WordTable().end() ? WordInfo{Word::Unknown} : it->second;
}

// Bytes that are not UTF-8 are taken as Windows-1252, the code page that \ansi names.
void RepairUtf8(RtfContent& content) {
  if (IsValidUtf8(content.text)) return;
  const std::string& in = content.text;
  const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
  std::string out;
  out.reserve(in.size() + in.size() / 4);
  // The first run not yet moved. Starts ascend, so one forward walk carries each to where its byte
  // lands in the output: after a single byte 0x93, which becomes three bytes, a run at 1 moves to
  // 3.
  size_t run = 0;
  for (size_t i = 0; i < in.size();) {
    while (run < content.runs.size() && content.runs[run].start <= i) content.runs[run++].start = out.size();
    size_t n = Utf8SequenceLength(bytes + i, in.size() - i);
    if (n) {
      out.append(in, i, n);
      i += n;
    } else {
      out += Windows1252ToUtf8(std::string(1, in[i]));
      ++i;
    }
  }
  while (run < content.runs.size()) content.runs[run++].start = out.size();
  content.text = std::move(out);
}

// Runs begin at characters: one that began inside a character of several bytes (its bytes
// written in groups of different styles) begins after it, and one that then styles
// nothing (the next begins there too, or the text ends) goes. A character so takes the
// style of its first byte, and the starts ascend and lie inside the text.
void SnapRuns(RtfContent& content) {
  const std::string& text = content.text;
  std::vector<RtfRun> kept;
  for (size_t k = 0; k < content.runs.size(); ++k) {
    RtfRun run = content.runs[k];
    while (run.start < text.size() && (static_cast<unsigned char>(text[run.start]) & 0xC0) == 0x80) ++run.start;
    if (run.start >= text.size()) break;
    // With é (bytes C3 A9) and runs at 0, 1 and 2, the second moves to 2; the third starts there
    // too and replaces it, leaving 0 and 2.
    if (!kept.empty() && kept.back().start == run.start) kept.pop_back();
    kept.push_back(run);
  }
  content.runs = std::move(kept);
}

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  RtfContent Read() {
    while (pos_ < in_.size() && !done_) {
      char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        OpenGroup();
      } else if (c == '}') {
        ++pos_;
        CloseGroup();
      } else if (c == '\\') {
        ++pos_;
        ControlSequence();
      } else if (c == '\r') {
        ++pos_;
        RawCr();
      } else if (c == '\n') {
        ++pos_;
        if (pendingCr_) pendingCr_ = false;  // a CR LF pair in the RTF is layout, not text
      } else {
        PlainBytes();
      }
    }
    // A CR that ends the input had nothing after it to decide its meaning, so it counts as a line
    // end.
    if (pendingCr_) Break(crStyle_);
    if (!fontTaken_) TakeFont(group_);
    RepairUtf8(out_);
    SnapRuns(out_);
    return std::move(out_);
  }

 private:
  // Bounds the saved groups. Deeper ones are only counted in overflow_, so that their closing
  // braces do not pop a group that was really saved.
  static constexpr size_t kMaxDepth = 4096;

  static bool Special(char c) { return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n'; }

  void OpenGroup() {
    skip_ = 0;
    if (stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(group_);
  }

  void CloseGroup() {
    skip_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) return;  // closed once too often: ignored
    // Keeps a last font name that no ';' ended. Groups inside the font table inherit its
    // destination, so this works for {\f0 Arial} as well.
    if (group_.dest == Dest::FontTable) EndFontName();
    if (stack_.size() == 1) {
      // Must come before group_ is restored below: a document without text takes its font from the
      // state at its end, not from the defaults outside the group.
      if (!fontTaken_) TakeFont(group_);
      done_ = true;  // the document's group has ended; what follows is not part of it
    }
    group_ = stack_.back();
    stack_.pop_back();
  }

  void PlainBytes() {
    size_t start = pos_;
    while (pos_ < in_.size() && !Special(in_[pos_]) && in_[pos_] != '\0') ++pos_;
    if (pos_ == start) {  // a NUL byte: never text
      ++pos_;
      return;
    }
    Text(in_.substr(start, pos_ - start));
  }

  void RawCr() {
    if (group_.dest != Dest::Text) return;
    // A CR is the first half of a line end when a \par (or a raw LF) follows before any
    // text; on its own it ends a line.
    if (pendingCr_) Break(crStyle_);
    pendingCr_ = true;
    // The style is kept from the place of the CR. In CR \b x the line break stays plain and only
    // the x is bold.
    crStyle_ = CurrentStyle();
  }

  void ControlSequence() {
    if (pos_ >= in_.size()) return;
    char c = in_[pos_];
    if (IsLetter(c)) {
      ControlWord();
      return;
    }
    ++pos_;
    // Within a fallback one control symbol counts as one character, and \'hh takes its hex digits
    // along.
    if (skip_ > 0) {
      --skip_;
      if (c == '\'') SkipHex();
      return;
    }
    switch (c) {
      case '\\': case '{': case '}': Text(std::string_view(&in_[pos_ - 1], 1)); break;
      case '\'': HexByte(); break;
      case '~': Char(0xA0); break;
      case '_': Char(0x2011); break;
      case '*': group_.dest = Dest::Skip; break;  // no ignorable destination is of use here
      // A line end after a backslash acts as \par. After a backslash and CR LF the LF is still
      // unread, but with no CR pending it adds no second break.
      case '\r': case '\n': ParagraphEnd(); break;
      default: break;  // \- optional hyphen, \| \: index marks and anything unknown
    }
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void SkipHex() {
    for (int k = 0; k < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0; ++k) ++pos_;
  }

  void HexByte() {
    int value = 0, digits = 0;
    while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) value = value * 16 + HexValue(in_[pos_++]), ++digits;
    if (digits == 0 || LineEndOrNul(static_cast<char32_t>(value))) return;
    // Document text needs UTF-8 at once: \'93 becomes the left double quote, U+201C. Other
    // destinations get the byte as written.
    if (group_.dest == Dest::Text) {
      Text(Windows1252ToUtf8(std::string(1, static_cast<char>(value))));
    } else {
      Text(std::string(1, static_cast<char>(value)));
    }
  }

  void ControlWord() {
    size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    // The cursor has passed the whole word; cutting the view to 32 letters loses no match, as
    // every word in the table is shorter.
    std::string_view word = in_.substr(start, std::min<size_t>(pos_ - start, 32));
    bool hasParam = false, negative = false;
    int64_t param = 0;
    // A '-' belongs to the word only when a digit follows; otherwise it stays in the input as
    // text.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9') {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
      hasParam = true;
      // The last value to take a digit is 99999999, so the result is at most 999999999; further
      // digits are passed over without being added.
      if (param < 100000000) param = param * 10 + (in_[pos_] - '0');  // stays within an int
      ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word

    WordInfo info = LookUp(word);
    // Handled before the fallback count, because the raw bytes may hold braces or backslashes that
    // would upset the grouping. A count past the end of the input stops at the end.
    if (info.word == Word::Bin) {  // binary data is skipped whatever the destination
      size_t count = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
      pos_ += std::min(count, in_.size() - pos_);
      return;
    }
    if (skip_ > 0) {
      --skip_;
      return;
    }
    int value = static_cast<int>(param);
    switch (info.word) {
      case Word::Par: ParagraphEnd(); break;
      case Word::Tab: Text("\t"); break;
      case Word::Plain:
        group_.bold = group_.italic = false;
        group_.color = 0;
        group_.font = defaultFont_;
        group_.halfPoints = 24;
        break;
      // \b and \b1 turn bold on, \b0 turns it off; italic works alike.
      case Word::Bold: group_.bold = !hasParam || value != 0; break;
      case Word::Italic: group_.italic = !hasParam || value != 0; break;
      case Word::Cf: group_.color = hasParam ? value : 0; break;
      case Word::Font:
        if (group_.dest == Dest::FontTable) {
          // Stores the name gathered so far under the old number, so it must run before tableFont_
          // changes.
          EndFontName();
          tableFont_ = value;
        } else {
          group_.font = value;
        }
        break;
      case Word::FontSize: group_.halfPoints = hasParam && value > 0 ? value : 24; break;
      case Word::Unicode: Unicode(value); break;
      case Word::UnicodeSkip: group_.uc = std::clamp(value, 0, 16); break;
      case Word::FontTable: group_.dest = Dest::FontTable; break;
      case Word::ColorTable:
        group_.dest = Dest::ColorTable;
        red_ = green_ = blue_ = 0;
        hasComponent_ = false;
        break;
      case Word::Red: Component(red_, value); break;
      case Word::Green: Component(green_, value); break;
      case Word::Blue: Component(blue_, value); break;
      case Word::Skip: group_.dest = Dest::Skip; break;
      case Word::DefaultFont: defaultFont_ = value; break;
      case Word::Char: Char(info.ch); break;
      default: break;
    }
  }

  void Component(int& component, int value) {
    if (group_.dest != Dest::ColorTable) return;
    component = std::clamp(value, 0, 255);
    hasComponent_ = true;
  }

  void Unicode(int value) {
    char32_t c = static_cast<char32_t>(value < 0 ? value + 65536 : value) & 0xFFFF;
    if (c >= 0xD800 && c <= 0xDBFF) {
      highSurrogate_ = c;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      if (highSurrogate_) Char(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00));
      highSurrogate_ = 0;
    } else {
      Char(c);
    }
    skip_ = group_.uc;  // the fallback characters for readers without Unicode
  }

  // An escaped character is text, but a NUL never is, and a CR or LF ends a line as the
  // raw ones of a text do (CR LF once), so that every line break of the text is one LF.
  bool LineEndOrNul(char32_t c) {
    // True means that the character has been dealt with here and must not be added as text.
    if (c == '\r') RawCr();
    else if (c == '\n') ParagraphEnd();
    return c == 0 || c == '\r' || c == '\n';
  }

  void Char(char32_t c) {
    if (LineEndOrNul(c)) return;
    std::string bytes;
    AppendUtf8(bytes, c);
    Text(bytes);
  }

  RtfStyle CurrentStyle() const {
    RtfStyle style;
    style.bold = group_.bold;
    style.italic = group_.italic;
    // Entry 0, a number outside the table and an entry without components all leave the style on
    // the automatic colour.
    if (group_.color > 0 && static_cast<size_t>(group_.color) < colors_.size() && !colors_[group_.color].second) {
      style.color = colors_[group_.color].first;
      style.autoColor = false;
    }
    return style;
  }

  void TakeFont(const Group& group) {
    fontTaken_ = true;
    // The search does not stop at a match, so the last entry with this number wins; without one
    // the name stays empty. Odd sizes round up: 21 half points give 11.
    for (auto& [number, name] : fonts_)
      if (number == group.font) out_.fontName = name;
    out_.fontSize = (group.halfPoints + 1) / 2;
  }

  void Append(std::string_view bytes, const RtfStyle& style) {
    if (!fontTaken_) TakeFont(group_);
    // The run is recorded before its bytes are appended, so its start is the offset of its first
    // byte. Equal neighbouring styles share a run.
    if (out_.runs.empty() || !(out_.runs.back().style == style)) out_.runs.push_back({out_.text.size(), style});
    out_.text.append(bytes);
  }

  void Break(const RtfStyle& style) { Append("\n", style); }

  void ParagraphEnd() {
    if (group_.dest != Dest::Text) return;
    // Drops the break of a waiting CR, so that CR followed by \par makes one line end, in the
    // style at the \par.
    pendingCr_ = false;
    Break(CurrentStyle());
  }

  void Text(std::string_view bytes) {
    // Only raw stretches get here with a count left, as control words and symbols use it up
    // themselves. A stretch longer than the count keeps its rest.
    if (skip_ > 0) {
      size_t drop = std::min(bytes.size(), static_cast<size_t>(skip_));
      skip_ -= static_cast<int>(drop);
      bytes.remove_prefix(drop);
      if (bytes.empty()) return;
    }
    switch (group_.dest) {
      case Dest::Text:
        // Text after the CR shows that it stood alone, so its break goes in first, in its own
        // style.
        if (pendingCr_) {
          pendingCr_ = false;
          Break(crStyle_);
        }
        Append(bytes, CurrentStyle());
        break;
      case Dest::FontTable:
        // A name may arrive in several pieces, so it gathers in fontName_ until a ';', the next \f
        // or the closing brace. Past 256 bytes the rest is dropped.
        for (char c : bytes) {
          if (c == ';') EndFontName();
          else if (fontName_.size() < 256) fontName_ += c;
        }
        break;
      case Dest::ColorTable:
        for (char c : bytes) {
          if (c != ';') continue;
          // Each ';' ends an entry, and its position is the number \cf uses. \red0\green128\blue0;
          // gives 32768; a bare ';' gives an automatic entry.
          colors_.push_back({static_cast<uint32_t>(red_ + 256 * green_ + 65536 * blue_), !hasComponent_});
          red_ = green_ = blue_ = 0;
          hasComponent_ = false;
        }
        break;
      case Dest::Skip:
        break;
    }
  }

  // Trims spaces and stores nothing for a blank name, so a ';' followed by a closing brace does
  // not add an empty font.
  void EndFontName() {
    size_t begin = fontName_.find_first_not_of(' ');
    if (begin != std::string::npos) {
      size_t end = fontName_.find_last_not_of(' ');
      fonts_.push_back({tableFont_, fontName_.substr(begin, end - begin + 1)});
    }
    fontName_.clear();
  }

  std::string_view in_;
  size_t pos_ = 0;
  bool done_ = false;
  Group group_;
  std::vector<Group> stack_;
  size_t overflow_ = 0;
  int skip_ = 0;
  char32_t highSurrogate_ = 0;
  bool pendingCr_ = false;
  RtfStyle crStyle_;
  int defaultFont_ = 0;
  std::vector<std::pair<int, std::string>> fonts_;
  int tableFont_ = 0;
  std::string fontName_;
  std::vector<std::pair<uint32_t, bool>> colors_;  // colour, automatic
  int red_ = 0, green_ = 0, blue_ = 0;
  bool hasComponent_ = false;
  bool fontTaken_ = false;
  RtfContent out_;
};

}  // namespace

bool IsRtf(std::string_view data) { return data.substr(0, 5) == "{\\rtf"; }

// The header is not checked here; \rtf is just another unknown word to the reader.
RtfContent ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }
