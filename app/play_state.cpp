#include "app/play_state.h"

#include "panel/control_panel.h"
#include "platform/program_directory.h"
#include "platform/whole_file.h"
#include "wallpaper/wallpaper_player.h"

int g_isPlaying = 0;

void TogglePlayPause() {
    g_isPlaying = g_isPlaying ? 0 : 1;
    if (g_isPlaying == 0) {
        SetPlayButtonPicture(ReadWholeFile(ProgramDirectory() + "\\skin_bf.ex"));
        g_player.Pause();
    } else {
        SetPlayButtonPicture(ReadWholeFile(ProgramDirectory() + "\\skin_zt.ex"));
        g_player.Play();
    }
}
