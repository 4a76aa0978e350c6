// SPDX-License-Identifier: GPL-3.0-or-later
// Text files, any bytes: UTF-8, UTF-8 behind a byte-order mark, Windows-1252, and every
// mix of line ends.
//   - the decoded text is valid UTF-8, and encoding it again gives the bytes back exactly;
//   - a page opened and saved untouched is the same file, byte for byte, whether the
//     editor hands back the text as read or its lines joined by CR LF, and whatever the
//     style for new files;
//   - a line typed at the end comes back as typed, in the file's own style.
#include "editor/document/document.h"
#include "fuzz/fuzz_support.h"
#include "shared/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = FuzzText(data, size);
  TextEncoding encoding = TextEncoding::Utf8;
  std::optional<std::string> decoded = DecodeText(bytes, &encoding);
  FUZZ_CHECK(decoded.has_value() == (bytes.find('\0') == std::string::npos), bytes);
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
  const std::string style = document.SaveLineEnds(LineEnds::Lf) == LineEnds::Lf ? "\n" : "\r\n";
  bool ended = text.empty() || text.back() == '\n' || text.back() == '\r';
  std::string expected = EncodeText(text + style + "x" + (ended ? style : ""), encoding);
  document.Replace(document.StoreSize(), document.StoreSize(), "\nx", UndoStep::Kind::Other, {});
  FUZZ_CHECK(saved(LineEnds::Lf) == expected, bytes);
  document.Undo();
  FUZZ_CHECK(saved(LineEnds::CrLf) == bytes, bytes);
  return 0;
}
