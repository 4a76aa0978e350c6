#pragma once
#include <string>
#include <string_view>

// Replaces the file at `path` with `bytes` so that a reader, a crash or a full disk
// sees either the whole old file or the whole new one: the bytes go to a temporary
// file in the same folder, are flushed to the disk, and the temporary file is renamed
// over the target. On failure the target is untouched and the temporary file removed.
// `mode` of -1 keeps the permissions of an existing target (0644 for a new one).
bool AtomicWriteFile(const std::string& path, std::string_view bytes, int mode = -1);
