#pragma once
#include "platform/text_types.h"

// The whole file as bytes; a missing or unreadable file gives the empty buffer.
ByteBuffer ReadWholeFile(const Text& path);
