#pragma once
#include "platform/text_types.h"

// The file name part of a path (after the last backslash or colon), with or without
// its extension (the last dot and what follows). A path ending in a backslash names
// no file and gives the empty text.
Text FileNameOf(const Text& path, bool keepExtension);
