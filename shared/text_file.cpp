// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/text_file.h"

#include "shared/atomic_write.h"
#include "shared/charset_declaration.h"
#include "shared/file_read.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Windows-1252 bytes 0x80..0x9F; the five unassigned ones keep their C1 code points
// so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};


// Decodes one UTF-8 sequence at `i` (assumed valid); advances `i`.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  // The first byte tells how many follow: E2 82 AC has two more, and the bits 2, 0x02 and 0x2C
  // join to 0x20AC. The bound on `i` below stops at the end of the text if the sequence is cut
  // off.
  int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  ++i;
  for (int k = 0; k < extra && i < s.size(); ++k, ++i)
    c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

}  // namespace

// 0xE9 becomes C3 A9. Surrogates and values above 0x10FFFF are not refused, so the caller must
// pass a real character.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsValidUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  while (i < n) {
    // Pages are mostly ASCII: eight bytes without a high bit pass at once, which takes a
    // tenth of a second off opening a page of a hundred megabytes.
    uint64_t eight;
    if (i + 8 <= n && (std::memcpy(&eight, p + i, 8), (eight & 0x8080808080808080ULL) == 0)) {
      i += 8;
      continue;
    }
    unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    int extra;
    char32_t min;
    if ((b & 0xE0) == 0xC0) extra = 1, min = 0x80;
    else if ((b & 0xF0) == 0xE0) extra = 2, min = 0x800;
    else if ((b & 0xF8) == 0xF0) extra = 3, min = 0x10000;
    else return false;
    // The last byte of the sequence is at i + extra, so one that runs past the end is invalid.
    if (i + static_cast<size_t>(extra) >= n) return false;
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      c = (c << 6) | (p[i + k] & 0x3F);
    }
    // `min` rejects sequences longer than the character needs, such as C0 80 for 0; surrogates and
    // values above 0x10FFFF are no characters either.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

size_t Utf8SequenceLength(const unsigned char* p, size_t avail) {
  unsigned char b = p[0];
  if (b < 0x80) return 1;
  size_t n;
  char32_t c;
  if (b >= 0xC2 && b <= 0xDF) n = 2, c = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) n = 3, c = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4) n = 4, c = b & 0x07;
  else return 0;
  if (avail < n) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[k] & 0x3F);
  }
  if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)))
    return 0;
  return n;
}

std::string ToValidUtf8(std::string_view bytes) {
  std::string text(bytes);
  if (IsValidUtf8(text)) return text;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceLength(p + i, text.size() - i);
    if (n == 0) {
      unsigned char b = p[i++];
      AppendUtf8(out, b < 0xA0 ? kHighTable[b - 0x80] : b);
      continue;
    }
    out.append(text, i, n);
    i += n;
  }
  return out;
}

std::string Windows1252ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  // From 0xA0 on the byte equals the code point, so the table is needed only for 0x80 to 0x9F.
  for (unsigned char b : bytes) {
    if (b < 0x80) out += static_cast<char>(b);
    else if (b < 0xA0) AppendUtf8(out, kHighTable[b - 0x80]);
    else AppendUtf8(out, b);
  }
  return out;
}

std::string Utf8ToWindows1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = NextCodePoint(text, i);
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    // A character that has no byte in Windows-1252 is written as a numeric reference: U+03A9
    // becomes "&#937;".
    int byte = -1;
    for (size_t k = 0; k < kHighTable.size(); ++k)
      if (kHighTable[k] == c) byte = static_cast<int>(0x80 + k);
    if (byte >= 0) out += static_cast<char>(byte);
    else out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
  }
  return out;
}

bool FileExists(const std::string& path) {
  // A file that is there but cannot be opened counts as missing.
  int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<std::string> DecodeText(std::string bytes, TextEncoding* encoding) {
  auto found = [&](TextEncoding what, std::string text) {
    if (encoding) *encoding = what;
    return std::optional<std::string>(std::move(text));
  };
  // A byte-order mark comes before anything a page says of itself, as in browsers.
  for (TextEncoding wide : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    std::string_view mark = ByteOrderMark(wide);
    if (bytes.compare(0, mark.size(), mark) != 0) continue;
    if (std::optional<std::string> text = DecodeAs(std::string_view(bytes).substr(mark.size()), wide))
      return found(wide, std::move(*text));
  }
  if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) return std::nullopt;
  const bool utf8 = IsValidUtf8(bytes);
  if (utf8 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return found(TextEncoding::Utf8Bom, bytes.substr(3));
  // Text beyond ASCII that is valid UTF-8 is UTF-8, whatever the page declares: a legacy
  // encoding's text almost never is, while pages converted to UTF-8 keep their old
  // declaration often enough (a server naming UTF-8 hides it from their authors). Read by
  // the declaration, such a page would show garbled and take typed letters in the wrong
  // encoding.
  if (utf8 && std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return found(TextEncoding::Utf8, std::move(bytes));
  // A page that does not read cleanly in what it declares is read as it would be without
  // the declaration: nothing of it is lost either way.
  if (std::optional<std::string> label = DeclaredCharset(bytes))
    if (std::optional<TextEncoding> declared = EncodingOfLabel(*label); declared && *declared != TextEncoding::Utf8)
      if (std::optional<std::string> text = DecodeAs(bytes, *declared)) return found(*declared, std::move(*text));
  if (utf8) return found(TextEncoding::Utf8, std::move(bytes));
  return found(TextEncoding::Windows1252, Windows1252ToUtf8(bytes));
}

std::string EncodeText(std::string text, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return text;
  return std::string(ByteOrderMark(encoding)) + EncodeAs(text, encoding);
}

std::optional<std::string> ReadText(const std::string& path, TextEncoding* encoding, const std::function<void()>& step) {
  std::string bytes;
  if (ReadRegularFile(path, bytes, step) != ReadResult::Whole) return std::nullopt;
  return DecodeText(std::move(bytes), encoding);
}

std::string ReadTextFile(const std::string& path, TextEncoding* encoding, const std::function<void()>& step) {
  return ReadText(path, encoding, step).value_or(kReadError);
}

bool WriteTextFile(const std::string& path, const std::string& content, TextEncoding encoding, int* error) {
  size_t end = content.find_last_not_of("\r\n");
  std::string body = end == std::string::npos ? std::string() : content.substr(0, end + 1);
  return AtomicWriteFile(path, EncodeText(std::move(body) + "\r\n", encoding), -1, error);
}
