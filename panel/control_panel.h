#pragma once
// The control panel: the program's start-up window at the bottom-right corner.
#include "platform/text_types.h"
#include "ui/window.h"

extern UiWindow g_controlPanel;

// The play button's picture, from the raw bytes of a picture file.
void SetPlayButtonPicture(const ByteBuffer& encodedBytes);
void SetVolumeSliderPosition(int position);
