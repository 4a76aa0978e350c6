#pragma once
#include "platform/rich_edit_lines.h"
#include "platform/rtf_reader.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Conversions between the editor's UTF-8 text with CR LF line ends and the widget's
// UTF-16 blocks, shared by the control's files.

// Every CR LF, lone CR and lone LF becomes one '\n'.
std::string NormalizeLineEnds(std::string_view text);
// The kind of the last comment mark ("<!--" or "-->") in a line.
CommentMark CommentMarkOf(std::string_view line);
CommentMark CommentMarkOf(const QString& line);
// The lines of a text with '\n' line ends, with their runs (byte offsets into the text)
// turned into UTF-16 runs per line. A run boundary inside a multi-byte character moves
// to that character's end, so the character keeps the style it starts in.
std::vector<LineInfo> DescribeLines(std::string_view text, const std::vector<RtfRun>& runs,
                                    const std::function<uint16_t(const RtfStyle&)>& styleIndex);

int64_t Utf8Length(QStringView text);
// UTF-16 units of the longest prefix of `line` that fits in `bytes` UTF-8 bytes (a byte
// offset inside a character snaps to its start).
int UnitsForBytes(const QString& line, int64_t bytes);
// Text as the widget gives it (paragraph separators) to UTF-8 with CR LF.
std::string FromWidgetText(const QString& text);
