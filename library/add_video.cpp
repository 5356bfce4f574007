#include "library/add_video.h"

// The flow lands in its own change; until then adding does nothing.
void AddVideo() {}
