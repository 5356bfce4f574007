#pragma once
// The clips the build makes for tests (tests/media.cmake), by file name.
#include "platform/text_types.h"

// The Windows path of a clip in the build's test-media folder.
Text TestMediaPath(const char* name);
// True when the clip was made (ffmpeg was there at build time).
bool TestMediaExists(const char* name);
