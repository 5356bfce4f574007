/*
 * Turns clip names into paths in the build-defined media folder and checks whether they exist.
 */
#include "support/test_media.h"

#include <windows.h>

Text TestMediaPath(const char* name) {
    return Text(ORVA_TEST_MEDIA_DIR) + "\\" + name;
}

bool TestMediaExists(const char* name) {
    return GetFileAttributesA(TestMediaPath(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}
