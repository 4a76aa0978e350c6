#include "platform/rich_edit_text.h"

std::string NormalizeLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

namespace {
CommentMark MarkFrom(qsizetype open, qsizetype close) {
  if (open < 0 && close < 0) return CommentMark::None;
  return open > close ? CommentMark::Open : CommentMark::Close;
}

size_t SequenceBytes(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}
}  // namespace

CommentMark CommentMarkOf(std::string_view line) {
  size_t open = line.rfind("<!--"), close = line.rfind("-->");
  return MarkFrom(open == std::string_view::npos ? -1 : static_cast<qsizetype>(open),
                  close == std::string_view::npos ? -1 : static_cast<qsizetype>(close));
}

CommentMark CommentMarkOf(const QString& line) {
  return MarkFrom(line.lastIndexOf(QLatin1String("<!--")), line.lastIndexOf(QLatin1String("-->")));
}

std::vector<LineInfo> DescribeLines(std::string_view text, const std::vector<RtfRun>& runs,
                                    const std::function<uint16_t(const RtfStyle&)>& styleIndex) {
  std::vector<LineInfo> lines;
  LineInfo line;
  size_t lineStart = 0, run = 0;
  uint16_t style = 0;
  int32_t units = 0;
  auto setStyle = [&](uint16_t s) {
    style = s;
    if (!line.runs.empty() && line.runs.back().start == units) line.runs.pop_back();
    if (line.runs.empty() || line.runs.back().style != s) line.runs.push_back({units, s});
  };
  auto endLine = [&](size_t end) {
    line.units = units;
    line.bytes = static_cast<int64_t>(end - lineStart);
    line.mark = CommentMarkOf(text.substr(lineStart, end - lineStart));
    NormalizeRuns(line.runs, units);
    lines.push_back(std::move(line));
    line = LineInfo{};
    units = 0;
  };
  for (size_t i = 0; i < text.size();) {
    bool changed = false;
    uint16_t next = style;
    while (run < runs.size() && runs[run].start <= i) {
      next = styleIndex(runs[run].style);
      changed = true;
      ++run;
    }
    if (changed || (units == 0 && line.runs.empty())) setStyle(next);
    char c = text[i];
    if (c == '\n') {
      line.breakStyle = style;
      endLine(i);
      lineStart = ++i;
      continue;
    }
    size_t n = std::min(SequenceBytes(static_cast<unsigned char>(c)), text.size() - i);
    units += n == 4 ? 2 : 1;
    i += n;
  }
  while (run < runs.size()) style = styleIndex(runs[run++].style);
  line.breakStyle = style;
  endLine(text.size());
  return lines;
}

int64_t Utf8Length(QStringView text) {
  int64_t bytes = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = text[i].unicode();
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) bytes += 4, ++i;
    else bytes += 3;
  }
  return bytes;
}

int UnitsForBytes(const QString& line, int64_t bytes) {
  int64_t used = 0;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    char16_t c = line[i].unicode();
    int64_t width = 3;
    qsizetype step = 1;
    if (c < 0x80) width = 1;
    else if (c < 0x800) width = 2;
    else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(line[i + 1].unicode())) width = 4, step = 2;
    if (used + width > bytes) break;
    used += width;
    i += step;
  }
  return static_cast<int>(i);
}

std::string FromWidgetText(const QString& text) {
  std::string out;
  QByteArray bytes = text.toUtf8();
  out.reserve(static_cast<size_t>(bytes.size()));
  // U+2029, the widget's paragraph separator, is E2 80 A9 in UTF-8.
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (i + 2 < bytes.size() && bytes[i] == '\xE2' && bytes[i + 1] == '\x80' && bytes[i + 2] == '\xA9') {
      out += "\r\n";
      i += 2;
    } else {
      out += bytes[i];
    }
  }
  return out;
}
