// A file of the wallpaper's layer reaching up into app/: the build must refuse it.
#include "app/play_state.h"
