// SPDX-License-Identifier: GPL-3.0-or-later
// Text files, any bytes: UTF-8, UTF-8 behind a byte-order mark, UTF-16 behind one,
// Windows-1252, the encodings a page's head declares, and every mix of line ends.
//   - the decoded text is valid UTF-8, and encoding it again gives the bytes back exactly;
//   - in every encoding, bytes that read as text in it are written back exactly, and the
//     text of the page, written in it, reads back in it (characters it lacks as references);
//   - a page opened and saved untouched is the same file, byte for byte, whether the
//     editor hands back the text as read or its lines joined by CR LF, and whatever the
//     style for new files;
//   - a line typed at the end comes back as typed, in the file's own style.
#include "editor/document/document.h"
#include "fuzz/fuzz_support.h"
#include "shared/charset_declaration.h"
#include "shared/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = FuzzText(data, size);
  TextEncoding encoding = TextEncoding::Utf8;
  std::optional<std::string> decoded = DecodeText(bytes, &encoding);
  bool wide = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0;
  if (!wide) FUZZ_CHECK(decoded.has_value() == (bytes.find('\0') == std::string::npos), bytes);
  FUZZ_CHECK(!decoded || encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be ||
                 bytes.find('\0') == std::string::npos,
             bytes);
  DeclaredCharset(bytes);
  for (int e = 0; e < kTextEncodingCount; ++e) {
    const auto each = static_cast<TextEncoding>(e);
    std::optional<std::string> as = DecodeAs(bytes, each);
    if (as) FUZZ_CHECK(IsValidUtf8(*as) && EncodeAs(*as, each) == bytes, bytes);
    // A letter and a combining accent written in Windows-1258 read back as one character.
    if (decoded && each != TextEncoding::Windows1258)
      FUZZ_CHECK(DecodeAs(EncodeAs(*decoded, each), each).has_value(), bytes);
  }
  if (!decoded) return 0;
  const std::string& text = *decoded;
  FUZZ_CHECK(IsValidUtf8(text), bytes);
  FUZZ_CHECK(EncodeText(text, encoding) == bytes, bytes);

  const std::string path = ScratchPath("page.htm");
  WriteScratchFile(path, bytes);
  Document document;
  std::string opened;
  FUZZ_CHECK(document.Open(path, opened) == Document::OpenResult::Opened, bytes);
  FUZZ_CHECK(opened == text && document.Encoding() == encoding, bytes);
  document.SetText(opened, {}, Document::Ends::Own);
  auto saved = [&](LineEnds forNew) {
    std::string out;
    document.WriteTo(forNew, [&](std::string_view piece) {
      out.append(piece);
      return true;
    });
    return out;
  };
  std::string editorText;
  for (const TextLine& line : SplitTextLines(text)) editorText.append(line.text).append(line.end.empty() ? "" : "\r\n");
  FUZZ_CHECK(document.Text() == editorText, bytes);
  for (LineEnds forNew : {LineEnds::Lf, LineEnds::CrLf}) FUZZ_CHECK(saved(forNew) == bytes, bytes);

  // A new last line: the file's lines as they were, then the line in the file's style,
  // with a line end behind it when the file's last line had one; undone, the file again.
  const std::string style(LineEndText(document.SaveLineEnds(LineEnds::Lf)));
  bool ended = text.empty() || text.back() == '\n' || text.back() == '\r';
  std::string expected = EncodeText(text + style + "x" + (ended ? style : ""), encoding);
  document.Replace(document.StoreSize(), document.StoreSize(), "\nx", UndoStep::Kind::Other, {});
  FUZZ_CHECK(saved(LineEnds::Lf) == expected, bytes);
  document.Undo();
  FUZZ_CHECK(saved(LineEnds::CrLf) == bytes, bytes);
  return 0;
}
