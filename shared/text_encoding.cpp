// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/text_encoding.h"

#include "shared/text_file.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

enum class Form { Utf8, Utf16, Table1252, Iconv };

struct EncodingRow {
  TextEncoding encoding;
  const char* name;   // as the status bar shows it
  Form form;
  const char* iconv;  // the C library's name for it
  // The labels browsers read as this encoding, lower case, one blank between them.
  const char* labels;
};

// In the order of the enum. The labels are the ones browsers know; Shift_JIS is read as
// Microsoft's code page 932, as browsers do (pages labelled Shift_JIS use its extra
// characters).
constexpr std::array<EncodingRow, kTextEncodingCount> kEncodings = {{
    {TextEncoding::Utf8, "UTF-8", Form::Utf8, "UTF-8",
     "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8 "
     "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le unicodefffe utf-16be"},
    {TextEncoding::Utf8Bom, "UTF-8 BOM", Form::Utf8, "UTF-8", ""},
    {TextEncoding::Windows1252, "Windows-1252", Form::Table1252, "CP1252",
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 "
     "iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252 x-user-defined"},
    {TextEncoding::Utf16Le, "UTF-16 LE", Form::Utf16, "UTF-16LE", ""},
    {TextEncoding::Utf16Be, "UTF-16 BE", Form::Utf16, "UTF-16BE", ""},
    {TextEncoding::Iso8859_2, "ISO-8859-2", Form::Iconv, "ISO-8859-2",
     "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {TextEncoding::Iso8859_3, "ISO-8859-3", Form::Iconv, "ISO-8859-3",
     "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {TextEncoding::Iso8859_4, "ISO-8859-4", Form::Iconv, "ISO-8859-4",
     "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {TextEncoding::Iso8859_5, "ISO-8859-5", Form::Iconv, "ISO-8859-5",
     "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {TextEncoding::Iso8859_6, "ISO-8859-6", Form::Iconv, "ISO-8859-6",
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e "
     "iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {TextEncoding::Iso8859_7, "ISO-8859-7", Form::Iconv, "ISO-8859-7",
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 "
     "iso_8859-7 iso_8859-7:1987 sun_eu_greek"},
    // The logical-order label names the same bytes; only their display order differs.
    {TextEncoding::Iso8859_8, "ISO-8859-8", Form::Iconv, "ISO-8859-8",
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 "
     "iso_8859-8 iso_8859-8:1988 visual csiso88598i iso-8859-8-i logical"},
    {TextEncoding::Iso8859_10, "ISO-8859-10", Form::Iconv, "ISO-8859-10",
     "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {TextEncoding::Iso8859_13, "ISO-8859-13", Form::Iconv, "ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {TextEncoding::Iso8859_14, "ISO-8859-14", Form::Iconv, "ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {TextEncoding::Iso8859_15, "ISO-8859-15", Form::Iconv, "ISO-8859-15",
     "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {TextEncoding::Iso8859_16, "ISO-8859-16", Form::Iconv, "ISO-8859-16", "iso-8859-16"},
    {TextEncoding::Windows874, "Windows-874", Form::Iconv, "CP874",
     "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {TextEncoding::Windows1250, "Windows-1250", Form::Iconv, "CP1250", "cp1250 windows-1250 x-cp1250"},
    {TextEncoding::Windows1251, "Windows-1251", Form::Iconv, "CP1251", "cp1251 windows-1251 x-cp1251"},
    {TextEncoding::Windows1253, "Windows-1253", Form::Iconv, "CP1253", "cp1253 windows-1253 x-cp1253"},
    {TextEncoding::Windows1254, "Windows-1254", Form::Iconv, "CP1254",
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 latin5 "
     "windows-1254 x-cp1254"},
    {TextEncoding::Windows1255, "Windows-1255", Form::Iconv, "CP1255", "cp1255 windows-1255 x-cp1255"},
    {TextEncoding::Windows1256, "Windows-1256", Form::Iconv, "CP1256", "cp1256 windows-1256 x-cp1256"},
    {TextEncoding::Windows1257, "Windows-1257", Form::Iconv, "CP1257", "cp1257 windows-1257 x-cp1257"},
    {TextEncoding::Windows1258, "Windows-1258", Form::Iconv, "CP1258", "cp1258 windows-1258 x-cp1258"},
    {TextEncoding::Koi8R, "KOI8-R", Form::Iconv, "KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {TextEncoding::Koi8U, "KOI8-U", Form::Iconv, "KOI8-U", "koi8-ru koi8-u"},
    {TextEncoding::ShiftJis, "Shift_JIS", Form::Iconv, "CP932",
     "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {TextEncoding::EucJp, "EUC-JP", Form::Iconv, "EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {TextEncoding::Gb18030, "GB18030", Form::Iconv, "GB18030",
     "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk gb18030"},
}};

const EncodingRow& RowOf(TextEncoding encoding) { return kEncodings[static_cast<size_t>(encoding)]; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One converter of the C library, closed with it.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts what is left of `in` into `out`; stops at the first sequence it cannot convert
  // (errno EILSEQ or EINVAL, `in` then starting there) or at the end (0). `flush` ends a
  // converter that holds back a character (one that may combine with the next).
  int Run(std::string_view& in, std::string& out, bool flush) {
    // Through a buffer of its own, so that many short runs cost no more than one long one.
    char buffer[4096];
    for (bool flushed = false;;) {
      char* to = buffer;
      size_t room = sizeof buffer;
      char* from = const_cast<char*>(in.data());
      size_t left = in.size();
      // With the input done, one more call lets a held-back character out.
      bool flushing = in.empty();
      if (flushing && (!flush || flushed)) return 0;
      size_t result = flushing ? iconv(cd_, nullptr, nullptr, &to, &room) : iconv(cd_, &from, &left, &to, &room);
      int error = result == static_cast<size_t>(-1) ? errno : 0;
      in = std::string_view(from, left);
      out.append(buffer, static_cast<size_t>(to - buffer));
      if (error == E2BIG) continue;
      if (error != 0) return error;
      if (flushing) flushed = true;
    }
  }

 private:
  iconv_t cd_;
};

std::optional<std::string> DecodeUtf16(std::string_view bytes, bool littleEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  auto unit = [&](size_t i) -> char32_t {
    return littleEndian ? static_cast<char32_t>(p[i] | (p[i + 1] << 8)) : static_cast<char32_t>((p[i] << 8) | p[i + 1]);
  };
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c == 0 || (c >= 0xDC00 && c <= 0xDFFF)) return std::nullopt;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return std::nullopt;
      char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// The code point of the UTF-8 sequence at the start of `text` and its length; a byte that
// starts none is U+FFFD, one byte long.
char32_t FirstCodePoint(std::string_view text, size_t& length) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  length = Utf8SequenceLength(p, text.size());
  if (length == 0) {
    length = 1;
    return 0xFFFD;
  }
  if (length == 1) return p[0];
  char32_t c = p[0] & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (p[k] & 0x3F);
  return c;
}

std::string EncodeUtf16(std::string_view text, bool littleEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  auto put = [&](char32_t u) {
    char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
  };
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    char32_t c = FirstCodePoint(text.substr(i), length);
    i += length;
    if (c < 0x10000) {
      put(c);
    } else {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string NumericReference(char32_t c) { return "&#" + std::to_string(static_cast<unsigned long>(c)) + ";"; }

std::optional<std::string> DecodeIconv(std::string_view bytes, const char* name) {
  Converter converter("UTF-8", name);
  if (!converter.Ok()) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  if (converter.Run(bytes, out, true) != 0) return std::nullopt;
  if (std::memchr(out.data(), 0, out.size()) != nullptr) return std::nullopt;
  return out;
}

std::string EncodeIconv(std::string_view text, const char* name) {
  Converter converter(name, "UTF-8");
  if (!converter.Ok()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  while (converter.Run(text, out, true) != 0) {
    // A character the encoding does not have goes out as a reference, the rest as it was.
    size_t length = 0;
    char32_t c = FirstCodePoint(text, length);
    std::string reference = NumericReference(c);
    std::string_view ascii = reference;
    converter.Run(ascii, out, false);
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace

const char* EncodingName(TextEncoding encoding) { return RowOf(encoding).name; }

std::optional<TextEncoding> EncodingOfLabel(std::string_view label) {
  while (!label.empty() && IsBlank(label.front())) label.remove_prefix(1);
  while (!label.empty() && IsBlank(label.back())) label.remove_suffix(1);
  if (label.empty()) return std::nullopt;
  std::string lower;
  for (char c : label) lower += Lower(c);
  for (const EncodingRow& row : kEncodings) {
    std::string_view labels = row.labels;
    for (size_t at = 0; at < labels.size();) {
      size_t end = labels.find(' ', at);
      if (end == std::string_view::npos) end = labels.size();
      if (labels.substr(at, end - at) == lower) return row.encoding;
      at = end + 1;
    }
  }
  return std::nullopt;
}

bool HoldsEveryCharacter(TextEncoding encoding) {
  Form form = RowOf(encoding).form;
  return form == Form::Utf8 || form == Form::Utf16;
}

std::string_view ByteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8Bom: return "\xEF\xBB\xBF";
    case TextEncoding::Utf16Le: return "\xFF\xFE";
    case TextEncoding::Utf16Be: return "\xFE\xFF";
    default: return "";
  }
}

std::optional<std::string> DecodeAs(std::string_view bytes, TextEncoding encoding) {
  const EncodingRow& row = RowOf(encoding);
  switch (row.form) {
    case Form::Utf8:
      if (!IsValidUtf8(std::string(bytes)) || std::memchr(bytes.data(), 0, bytes.size()) != nullptr)
        return std::nullopt;
      return std::string(bytes);
    case Form::Utf16:
      return DecodeUtf16(bytes, encoding == TextEncoding::Utf16Le);
    case Form::Table1252:
      if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) return std::nullopt;
      return Windows1252ToUtf8(std::string(bytes));
    case Form::Iconv: {
      std::optional<std::string> text = DecodeIconv(bytes, row.iconv);
      // Some bytes read as the same character as others (a code page's duplicates, a
      // letter and its accent read as one): such a page would not be written back as it
      // was, so it is not read in this encoding at all.
      if (text && EncodeIconv(*text, row.iconv) != bytes) return std::nullopt;
      return text;
    }
  }
  return std::nullopt;
}

std::string EncodeAs(std::string_view text, TextEncoding encoding) {
  const EncodingRow& row = RowOf(encoding);
  switch (row.form) {
    case Form::Utf8: return std::string(text);
    case Form::Utf16: return EncodeUtf16(text, encoding == TextEncoding::Utf16Le);
    case Form::Table1252: return Utf8ToWindows1252(std::string(text));
    case Form::Iconv: return EncodeIconv(text, row.iconv);
  }
  return std::string(text);
}
