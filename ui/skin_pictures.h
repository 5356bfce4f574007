#pragma once
// The design pictures of the windows, compiled in (made by assets/render.sh), so a
// window made in a test that links no resources looks as it does in the program.
#include "ui/design.h"

extern const PictureBytes kSkin_previous_normal, kSkin_previous_hover, kSkin_previous_pressed;
extern const PictureBytes kSkin_next_normal, kSkin_next_hover, kSkin_next_pressed;
extern const PictureBytes kSkin_play_normal, kSkin_play_hover;
extern const PictureBytes kSkin_volume_normal, kSkin_volume_hover;
