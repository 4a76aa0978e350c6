// SPDX-License-Identifier: GPL-3.0-or-later
#include "generated_html.h"

#include "platform/rtf_reader.h"

#include <iterator>

namespace {

// Pieces of text with their weights. "\n" stands for a line end (the generator picks
// its kind), "é" for a non-ASCII character in the text's encoding.
struct Weighted {
  const char* text;
  int weight;
};
const Weighted kPieces[] = {
    {"<", 8},        {">", 6},         {" ", 8},          {"=", 4},          {"\"", 4},          {"a", 6},
    {"b", 3},        {"x", 3},         {"!", 2},          {"-", 3},          {"\n", 6},          {"\t", 1},
    {"{", 5},        {"}", 5},         {"\\", 5},         {"é", 4},          {"<!--", 6},        {"-->", 6},
    {"<!-->", 2},    {"<!---->", 1},   {"<!-- c -->", 3}, {"-->}", 2},       {"-->{", 2},        {"-->\\", 2},
    {"<!--\\", 1},   {"<!--{", 1},     {"<!--}", 1},      {"<b>", 3},        {"</b>", 3},        {"<a href=", 2},
    {"<p", 2},       {" x=\"1 2\"", 2}, {"=\"", 2},       {"> ", 2},         {"<<", 2},          {"--", 2},
    {"<x y z=w>", 2}, {"<a b = c>", 1}, {"<img src=\"a b\" alt='c'>", 1},   {"{{> menu}}", 1},  {"\\\\server", 1},
    {"<b class=\"a\">", 2},            {"<td id=c1 align=right>", 1},       {"&nbsp;", 1},
};
// On the same scale as the piece weights, which add up to 130: a long head comes up in 10 of 140
// draws, one in fourteen.
constexpr int kLongHeadWeight = 10;

int TotalWeight() {
  int total = kLongHeadWeight;
  for (const Weighted& piece : kPieces) total += piece.weight;
  return total;
}

// Characters of a malformed tag's head: anything but the space and ">" that end it.
const char* const kHeadChars[] = {"a", "b", "<", "<", "!", "-", "\"", "=", "{", "}", "\\", "\n", "é", "<!--", "x"};

const char* const kUtf8[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3\xBC", "\xE2\x80\x94"};
// Single bytes from 0x80 up. Neighbouring draws can still form UTF-8 by chance, as E9 80 93 does.
const unsigned char kWindows1252[] = {0xE9, 0x80, 0x93, 0x94, 0xFC, 0xA0, 0xDF, 0x85};

}  // namespace

std::string HtmlGenerator::Next(size_t length) {
  // Repeated entries act as weights: UTF-8 is drawn three times in five, each of the others once.
  static const Encoding kEncodings[] = {Encoding::Utf8, Encoding::Utf8, Encoding::Utf8, Encoding::Windows1252,
                                        Encoding::RawBytes};
  return Next(length, kEncodings[Below(std::size(kEncodings))]);
}

std::string HtmlGenerator::Next(size_t length, Encoding encoding, std::string_view lineEnd) {
  std::string out;
  while (out.size() < length) {
    // The second test draws a number only for RawBytes, so the other encodings use up none here. 1
    // + Below(255) gives 1 to 255, which keeps NUL out.
    if (encoding == Encoding::RawBytes && Below(4) == 0) {
      out += static_cast<char>(1 + Below(255));
    } else {
      AddPiece(out, encoding, lineEnd);
    }
  }
  return out;
}

void HtmlGenerator::AddPiece(std::string& out, Encoding encoding, std::string_view lineEnd) {
  static const int total = TotalWeight();
  int pick = static_cast<int>(Below(static_cast<size_t>(total)));
  if (pick < kLongHeadWeight) {
    AddLongHead(out, encoding, lineEnd);
    return;
  }
  // A pick of 20 becomes 10 here, passes "<" (weight 8) with 2 left and stops at ">" (weight 6).
  // The pick is below the total of all weights, so the walk ends inside the table.
  pick -= kLongHeadWeight;
  const Weighted* piece = kPieces;
  while (pick >= piece->weight) pick -= (piece++)->weight;
  // The "é" mark is matched and removed as two bytes, its length in UTF-8, so this source must be
  // compiled with UTF-8 literals.
  for (std::string_view text = piece->text; !text.empty();) {
    if (text[0] == '\n') {
      // CR LF is listed twice and so makes up half of the line ends.
      static const char* const kLineEnds[] = {"\r\n", "\r\n", "\n", "\r"};
      out += lineEnd.empty() ? std::string_view(kLineEnds[Below(4)]) : lineEnd;
      text.remove_prefix(1);
    } else if (text.substr(0, 2) == "é") {
      AddNonAscii(out, encoding);
      text.remove_prefix(2);
    } else {
      out += text[0];
      text.remove_prefix(1);
    }
  }
}

// "<" and 10 to 40 characters without a space or ">", then what ends the head: the
// shape in which the rules search a malformed tag's own text again.
void HtmlGenerator::AddLongHead(std::string& out, Encoding encoding, std::string_view lineEnd) {
  out += '<';
  // Counts draws, not bytes: one draw of "<!--" adds four characters.
  size_t chars = 10 + Below(31);
  for (size_t k = 0; k < chars; ++k) {
    std::string_view c = kHeadChars[Below(std::size(kHeadChars))];
    if (c == "\n") out += lineEnd.empty() ? std::string_view(Below(2) ? "\r" : "\r\n") : lineEnd;
    else if (c == "é") AddNonAscii(out, encoding);
    else out += c;
  }
  // The empty end leaves the head open, so the pieces added next carry it on until one brings a
  // space or ">".
  static const char* const kEnds[] = {" ", ">", " class=\"a\">", "<b class=\"a\">", "<!-->", "-->", " -->", ""};
  out += kEnds[Below(std::size(kEnds))];
}

void HtmlGenerator::AddNonAscii(std::string& out, Encoding encoding) {
  if (encoding == Encoding::Utf8) out += kUtf8[Below(std::size(kUtf8))];
  else out += static_cast<char>(kWindows1252[Below(std::size(kWindows1252))]);
}

std::string ShownText(std::string_view input) {
  std::string valid = ToValidUtf8(input);
  std::string out;
  out.reserve(valid.size());
  for (size_t i = 0; i < valid.size(); ++i) {
    if (valid[i] != '\r') {
      out += valid[i];
      continue;
    }
    out += '\n';
    // An LF right behind a CR belongs to the same line end, so "\r\r\n" gives two '\n', not three.
    // A lone LF was already copied above.
    if (i + 1 < valid.size() && valid[i + 1] == '\n') ++i;
  }
  return out;
}

bool ShowsExactly(std::string_view rtf, std::string_view input) { return ReadRtf(rtf).text == ShownText(input); }
