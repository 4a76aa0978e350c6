// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/replace_template.h"

namespace {

// Turns a replacement string into pieces once, then writes those pieces out for each hit. Parse or
// Literal builds the piece list, Expand fills it in from a match, and ReplaceEveryHit joins the
// expansions with the untouched text between hits. Neighbouring text goes into a single Text
// piece, so feeding it byte by byte does not make a piece per byte.
void AddText(std::vector<ReplaceTemplate::Piece>& pieces, std::string_view text) {
  if (text.empty()) return;
  if (pieces.empty() || pieces.back().kind != ReplaceTemplate::Piece::Text) pieces.push_back({});
  pieces.back().text += text;
}

}  // namespace

std::optional<ReplaceTemplate> ReplaceTemplate::Parse(std::string_view replacement, int groups, std::string& error) {
  ReplaceTemplate out;
  for (size_t at = 0; at < replacement.size(); ++at) {
    char c = replacement[at];
    if (c != '\\' || at + 1 == replacement.size()) {
      // A backslash at the very end has nothing to stand before: it stands for itself.
      AddText(out.pieces_, replacement.substr(at, 1));
      continue;
    }
    // Stepping past the escaped byte here uses up the pair, so the three characters \\n give a
    // backslash and then a plain "n", not a line end.
    char next = replacement[++at];
    if (next >= '0' && next <= '9') {
      int group = next - '0';
      if (group > groups) {
        error = "The replacement uses \\" + std::to_string(group) + ", but the expression has " +
                (groups == 0 ? std::string("no groups") : groups == 1 ? "only 1 group" : "only " + std::to_string(groups) + " groups") +
                ".";
        return std::nullopt;
      }
      out.pieces_.push_back({Piece::Group, {}, group});
    } else if (next == 'n') {
      out.pieces_.push_back({Piece::LineEnd, {}, 0});
    } else if (next == 't') {
      AddText(out.pieces_, "\t");
    } else {
      // "\" before any other byte keeps that byte; a character of several bytes follows
      // whole in the next turns.
      AddText(out.pieces_, replacement.substr(at, 1));
    }
  }
  return out;
}

ReplaceTemplate ReplaceTemplate::Literal(std::string_view replacement) {
  ReplaceTemplate out;
  AddText(out.pieces_, replacement);
  return out;
}

// `text` must be the text that was searched, because the match holds byte offsets into it.
std::string ReplaceTemplate::Expand(std::string_view text, const TextMatch& match, std::string_view lineEnd) const {
  std::string out;
  for (const Piece& piece : pieces_) {
    switch (piece.kind) {
      case Piece::Text: out += piece.text; break;
      case Piece::LineEnd: out += lineEnd; break;
      case Piece::Group: {
        auto g = static_cast<size_t>(piece.group);
        // A group that took no part is stored at npos, which fails this test; without it substr
        // would throw.
        if (g < match.groups.size() && match.groups[g].first <= text.size())
          out += text.substr(match.groups[g].first, match.groups[g].second);
        break;
      }
    }
  }
  return out;
}

int ReplaceTemplate::HighestGroup() const {
  // -1 means no group is used at all, since 0 already stands for \0, the whole hit.
  int highest = -1;
  for (const Piece& piece : pieces_)
    if (piece.kind == Piece::Group && piece.group > highest) highest = piece.group;
  return highest;
}

ReplacedText ReplaceEveryHit(std::string_view text, const TextMatcher& matcher, const ReplaceTemplate& with,
                             std::string_view lineEnd) {
  ReplacedText out;
  out.text.reserve(text.size());
  // End of the last hit in `text`. Hits must come in ascending order without overlap, or the
  // subtraction below would wrap.
  size_t copied = 0;
  out.status = matcher.ForEach(text, [&](const TextMatch& match) {
    out.text.append(text.substr(copied, match.at - copied));
    out.text += with.Expand(text, match, lineEnd);
    copied = match.at + match.length;
    ++out.count;
    return true;
  });
  // The search may give up after some hits were already expanded, so the half-built text is thrown
  // away for the original.
  if (out.status == MatchStatus::TooComplex) {
    out.text.assign(text);
    out.count = 0;
    return out;
  }
  out.status = out.count ? MatchStatus::Found : MatchStatus::NotFound;
  out.text.append(text.substr(copied));
  return out;
}

std::string_view LineEndOf(std::string_view text) {
  // A single CR anywhere, or a text without line breaks, gives CR LF.
  bool lf = text.find('\n') != std::string_view::npos && text.find('\r') == std::string_view::npos;
  return lf ? std::string_view("\n") : std::string_view("\r\n");
}
