// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/document/generated_files.h"

#include <algorithm>
#include <iterator>
#include <set>

std::string Sample::Text() const {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + ends[i];
  return text;
}

std::string Sample::EditorText() const {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

std::string Sample::Bytes() const { return Encoded(Text(), encoding); }

int64_t Sample::EditorOffset(size_t line, size_t at) const {
  int64_t offset = 0;
  for (size_t i = 0; i < line; ++i) offset += static_cast<int64_t>(lines[i].size()) + 2;
  return offset + static_cast<int64_t>(at);
}

std::string Encoded(const std::string& text, TextEncoding encoding) { return EncodeText(text, encoding); }

namespace {

// The encodings files are made in, a declaration heading those a page has to name, and
// characters each one holds (of one, two, three or four bytes in it).
struct GeneratedEncoding {
  TextEncoding encoding;
  const char* declaration;
  std::vector<const char*> characters;
};

const std::vector<GeneratedEncoding>& Generated() {
  static const char* const kWide[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC2\xA0", "\xE2\x80\x94"};
  static const std::vector<GeneratedEncoding> kEncodings = {
      {TextEncoding::Utf8, "", {std::begin(kWide), std::end(kWide)}},
      {TextEncoding::Utf8Bom, "", {std::begin(kWide), std::end(kWide)}},
      // In the legacy code page only characters it has, an unassigned one (kept as C1) too.
      {TextEncoding::Windows1252, "", {"\xC3\xA9", "\xE2\x82\xAC", "\xC3\xBF", "\xC2\x81", "\xE2\x80\xA6"}},
      {TextEncoding::Utf16Le, "", {std::begin(kWide), std::end(kWide)}},
      {TextEncoding::Utf16Be, "", {std::begin(kWide), std::end(kWide)}},
      {TextEncoding::ShiftJis, "<meta charset=\"Shift_JIS\">",
       {"\xE6\x97\xA5", "\xE6\x9C\xAC", "\xEF\xBD\xB1", "\xE2\x91\xA0", "\xE3\x83\xBC"}},
      {TextEncoding::EucJp, "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=euc-jp\">",
       {"\xE6\x97\xA5", "\xEF\xBD\xB1", "\xE3\x83\xBC", "\xD0\x96"}},
      {TextEncoding::Gb18030, "<meta charset=gb18030>",
       {"\xE4\xB8\xAD", "\xE6\x96\x87", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xE2\x82\xAC"}},
      {TextEncoding::Koi8R, "<meta http-equiv=content-type content='text/html;charset=KOI8-R'>",
       {"\xD0\x96", "\xD1\x8F", "\xD1\x91", "\xE2\x94\x80"}},
      {TextEncoding::Iso8859_2, "<meta charset='latin2'>", {"\xC5\x82", "\xC5\x9A", "\xC5\x91", "\xC2\xA0"}},
      {TextEncoding::Windows1251, "<Meta Charset=windows-1251 />", {"\xD0\x96", "\xD1\x97", "\xE2\x84\x96", "\xE2\x82\xAC"}},
  };
  return kEncodings;
}

const GeneratedEncoding& GeneratedOf(TextEncoding encoding) {
  for (const GeneratedEncoding& row : Generated())
    if (row.encoding == encoding) return row;
  return Generated().front();
}

}  // namespace

std::string Generator::Character(TextEncoding encoding) {
  const std::vector<const char*>& characters = GeneratedOf(encoding).characters;
  if (Below(10) == 0) return characters[static_cast<size_t>(Below(static_cast<int>(characters.size())))];
  return std::string(1, plain_[static_cast<size_t>(Below(static_cast<int>(plain_.size())))]);
}

std::string Generator::Line(TextEncoding encoding) {
  // Comment marks and tags, with the characters RTF escapes right after a comment's end.
  static const char* const kPieces[] = {"<!--", "-->", "-->}", "-->{", "-->\\", "<!-- c -->", "<!--{",
                                        "}}", "\\\\", "<b>", "<a href=\"x\">", "<!-->"};
  std::string line;
  for (int n = Below(4) == 0 ? 0 : Below(30); n > 0; --n)
    line += Below(8) == 0 ? kPieces[Below(static_cast<int>(std::size(kPieces)))] : Character(encoding);
  return line;
}

Sample Generator::File(int maxLines) {
  Sample s;
  const GeneratedEncoding& generated = Generated()[static_cast<size_t>(Below(static_cast<int>(Generated().size())))];
  s.encoding = generated.encoding;
  int style = Below(4);  // LF, CR LF, CR, mixed
  static const char* const kEnds[] = {"\n", "\r\n", "\r"};
  int count = 1 + Below(maxLines);
  std::string text = generated.declaration;
  for (int i = 0; i < count; ++i) text += Line(s.encoding) + (style == 3 ? kEnds[Below(3)] : kEnds[style]);
  if (Below(2) == 0) text.erase(text.find_last_not_of("\r\n") + 1);  // no line end at the end
  // The lines as they read back (a lone CR, an empty line and a LF are one CR LF).
  for (const TextLine& line : SplitTextLines(text)) {
    s.lines.emplace_back(line.text);
    s.ends.emplace_back(line.end);
  }
  // Legacy bytes that happen to form UTF-8 beyond ASCII ("\xE9\x80\x85", Cyrillic "\xC6\xBF")
  // read back as UTF-8: another file.
  std::string bytes = s.Bytes();
  bool legacy = !HoldsEveryCharacter(s.encoding);
  bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (legacy && beyondAscii && IsValidUtf8(bytes)) return File(maxLines);
  return s;
}

Edit Generator::RandomEdit(const Sample& sample, TextEncoding encoding, const std::string& style) {
  Edit edit;
  Sample& e = edit.expected;
  e = sample;
  e.encoding = encoding;
  edit.line = static_cast<size_t>(Below(static_cast<int>(sample.lines.size())));
  std::vector<size_t> starts;
  const std::string& original = sample.lines[edit.line];
  for (size_t i = 0; i <= original.size(); ++i)
    if (i == original.size() || (static_cast<unsigned char>(original[i]) & 0xC0) != 0x80) starts.push_back(i);
  edit.at = starts[static_cast<size_t>(Below(static_cast<int>(starts.size())))];
  std::string& line = e.lines[edit.line];
  bool last = edit.line + 1 == e.lines.size();
  switch (Below(4)) {
    case 0:
      edit.kind = EditKind::Insert;
      // A character a keyboard types as it is: no C1 control (the editor takes none from
      // the keys), and no "}" right after a tab, which replaces the tab (a typing aid).
      do {
        edit.typed = Character(encoding);
      } while (edit.typed == "\xC2\x81" || (edit.typed == "}" && edit.at > 0 && line[edit.at - 1] == '\t'));
      edit.inserted = edit.typed;
      line.insert(edit.at, edit.typed);
      break;
    case 1:
      if (edit.at < line.size()) {
        edit.kind = EditKind::Delete;
        size_t next = *std::upper_bound(starts.begin(), starts.end(), edit.at);
        edit.removed = line.substr(edit.at, next - edit.at);
        line.erase(edit.at, edit.removed.size());
        break;
      }
      [[fallthrough]];
    case 2:  // the line end after the line goes
      if (last) break;
      edit.kind = EditKind::Join;
      edit.at = line.size();
      edit.removed = e.ends[edit.line];
      line += e.lines[edit.line + 1];
      e.lines.erase(e.lines.begin() + static_cast<long>(edit.line) + 1);
      e.ends.erase(e.ends.begin() + static_cast<long>(edit.line));
      break;
    case 3:
      edit.kind = EditKind::Split;
      edit.inserted = style;
      e.lines.insert(e.lines.begin() + static_cast<long>(edit.line) + 1, line.substr(edit.at));
      e.lines[edit.line].resize(edit.at);
      e.ends.insert(e.ends.begin() + static_cast<long>(edit.line), style);
      break;
  }
  edit.editorText = e.EditorText();
  // A file that ended with a line end still does; text typed into an empty file gets one.
  if (sample.lines.back().empty() && !e.lines.back().empty()) {
    edit.inserted += style;
    e.ends.back() = style;
    e.lines.push_back("");
    e.ends.push_back("");
  }
  return edit;
}

bool DiffersOnlyBy(const std::string& before, const std::string& saved, const Edit& edit, TextEncoding encoding,
                   size_t slack) {
  size_t bom = ByteOrderMark(encoding).size();
  size_t removed = Encoded(edit.removed, encoding).size() - bom, inserted = Encoded(edit.inserted, encoding).size() - bom;
  size_t head = static_cast<size_t>(std::mismatch(before.begin(), before.end(), saved.begin(), saved.end()).first -
                                    before.begin());
  size_t tail = 0;
  while (tail < before.size() - head && tail < saved.size() - head &&
         before[before.size() - 1 - tail] == saved[saved.size() - 1 - tail])
    ++tail;
  bool sizes = slack > 0 || saved.size() + removed == before.size() + inserted;
  return sizes && before.size() - head - tail <= removed + slack && saved.size() - head - tail <= inserted + slack;
}

bool OneStyle(const Sample& sample, const std::string& style) {
  std::set<std::string> kinds(sample.ends.begin(), sample.ends.end() - 1);
  kinds.insert(style);
  return kinds.size() == 1;
}

std::string SavedAfter(const std::string& page, const std::string& editorText, LineEnds forNew) {
  Document doc;
  std::string text;
  if (doc.Open(page, text) != Document::OpenResult::Opened) return {};
  doc.SetText(text, {}, Document::Ends::Own);
  doc.ReplaceWholeText(editorText);
  std::string bytes;
  doc.WriteTo(forNew, [&](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  return bytes;
}
