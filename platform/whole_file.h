#pragma once
// Files read and written whole.
#include "platform/text_types.h"

// The file's bytes; a missing or unreadable file gives the empty buffer.
ByteBuffer ReadWholeFile(const Text& path);
// The same, but false when the file is there and could not be read: a caller that
// writes back what it read must not take such a file for an empty one.
bool ReadWholeFileIfPresent(const Text& path, ByteBuffer* bytes);

// Replaces the file's contents with `bytes` in one step: the bytes go to a
// temporary file beside it, which then takes the file's place. On failure the old
// file stays as it was, no temporary file is left, and the result is false.
bool ReplaceWholeFile(const Text& path, const ByteBuffer& bytes);
