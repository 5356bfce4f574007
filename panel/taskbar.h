#pragma once
// Pixels from the taskbar's top edge to the bottom of the display, as the shell
// reports the taskbar (for a taskbar at the bottom: its height).
int GetTaskbarHeight();
