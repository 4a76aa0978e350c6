// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/text_encoding.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The text ReadTextFile gives for any file it cannot return whole as text.
inline constexpr const char* kReadError = "*error*";

// The whole file as UTF-8 text, line ends unchanged, or kReadError for a missing file,
// a folder, an unreadable file or binary content (a NUL byte outside UTF-16). Never a
// partial text.
// `step` runs between the reads of a large file.
std::string ReadTextFile(const std::string& path, TextEncoding* encoding = nullptr,
                         const std::function<void()>& step = {});

// Writes `content` with every trailing CR and LF removed and exactly one CR LF added,
// atomically: on failure the old file is left as it was and the result is false.
// Characters the encoding cannot hold are written as HTML numeric references. `*error`
// tells why a write failed (an errno value).
bool WriteTextFile(const std::string& path, const std::string& content,
                   TextEncoding encoding = TextEncoding::Utf8, int* error = nullptr);

// True when `path` names a regular file that can be opened for reading (a named pipe or
// a device never counts, and is never opened in a way that waits).
bool FileExists(const std::string& path);

// The same without the stand-in text: nothing where ReadTextFile gives kReadError, so that
// a file that holds just that text reads too.
std::optional<std::string> ReadText(const std::string& path, TextEncoding* encoding = nullptr,
                                    const std::function<void()>& step = {});

// The bytes of a file as ReadText gives them: UTF-8 text (a byte-order mark taken off)
// and the encoding found; nothing for binary content. The encoding is, in this order:
// UTF-16 behind its byte-order mark; UTF-8 behind its mark; UTF-8 when they are valid
// UTF-8 with characters beyond ASCII; the one the page's head declares (DeclaredCharset),
// when the bytes are text in it throughout; UTF-8 when they are valid UTF-8 (ASCII); else
// Windows-1252, which every byte is. A NUL byte outside UTF-16 makes the bytes binary.
std::optional<std::string> DecodeText(std::string bytes, TextEncoding* encoding = nullptr);
// The text as the bytes of `encoding`, as a save writes them: DecodeText's text and
// encoding give the file's bytes back exactly.
std::string EncodeText(std::string text, TextEncoding encoding);

// Encoding helpers, also used by tests and tools.
void AppendUtf8(std::string& out, char32_t codePoint);
bool IsValidUtf8(const std::string& bytes);
// Length of the well-formed UTF-8 sequence at `p` (with `avail` bytes there), or 0 when
// the bytes there are not one.
size_t Utf8SequenceLength(const unsigned char* p, size_t avail);
// The bytes as valid UTF-8: well-formed sequences stay, any other byte is read as
// Windows-1252.
std::string ToValidUtf8(std::string_view bytes);
std::string Windows1252ToUtf8(const std::string& bytes);
std::string Utf8ToWindows1252(const std::string& text);
