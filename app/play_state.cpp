/*
 * Keeps g_isPlaying, the play button's picture and the player in step. Both functions go through
 * ShowPicture, which reads the picture file anew on each call.
 */
#include "app/play_state.h"

#include "app/wallpaper_flow.h"
#include "panel/control_panel.h"
#include "platform/program_directory.h"
#include "platform/whole_file.h"
#include "wallpaper/wallpaper_player.h"

int g_isPlaying = 0;

namespace {

void ShowPicture(bool playing) {
    SetPlayButtonPicture(
        ReadWholeFile(ProgramDirectory() + (playing ? "\\skin_zt.ex" : "\\skin_bf.ex")));
}

}  // namespace

void TogglePlayPause() {
    // Paused with a closed engine there is nothing to resume, so the flag stays as it is and the
    // library is tried again.
    if (g_isPlaying == 0 && g_player.GetState() == kEngineClosed) {
        RetryWallpaper();
        return;
    }
    g_isPlaying = g_isPlaying ? 0 : 1;
    ShowPicture(g_isPlaying != 0);
    if (g_isPlaying == 0)
        g_player.Pause();
    else
        g_player.Play();
}

void ShowPlayState(bool playing) {
    if ((g_isPlaying != 0) == playing)
        return;
    g_isPlaying = playing ? 1 : 0;
    ShowPicture(playing);
}
