#include "library/library_window.h"

// The window lands in its own change; until then there is no list to fill.
void FillIconList() {}
