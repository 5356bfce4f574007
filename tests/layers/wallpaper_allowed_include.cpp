// A file of the wallpaper's layer using its own folder and the platform below it.
#include "platform/handles.h"
#include "wallpaper/video_engine.h"
