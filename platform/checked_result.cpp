/*
 * Passes successes through silently. A failure writes one debugger line with the code as eight hex
 * digits, e.g. 0x80004005, and returns false.
 */
#include "platform/checked_result.h"

#include <cstdio>

bool Succeeded(HRESULT result, const char* what) {
    if (SUCCEEDED(result))
        return true;
    char note[256];
    std::snprintf(note, sizeof note, "ORVA: %s failed: 0x%08lX\n", what,
                  static_cast<unsigned long>(result));
    OutputDebugStringA(note);
    return false;
}
