#!/usr/bin/env bash
# screenshots.sh: the README's pictures, taken as a new user meets the program. A
# fresh program folder with three sample videos runs in a Wine virtual desktop on a
# private Xvfb; xdotool clicks and types as the user would; ImageMagick takes:
#   assets/screenshots/desktop.png   the wallpaper with the control panel
#   assets/screenshots/settings.png  the panel with its settings area unfolded
#   assets/screenshots/library.png   the library window with thumbnails
#   assets/screenshots/add-video.png the add-video dialog previewing a video
# and then again on a screen scaled to 150 % (scripts/with-desktop.sh dpi144):
#   assets/screenshots/panel-144dpi.png     the control panel in its corner
#   assets/screenshots/settings-144dpi.png  the panel with its settings area unfolded
#   assets/screenshots/library-144dpi.png   the library window with thumbnails
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
out=$root/assets/screenshots
"$root/scripts/install-deps.sh"
[ -f "$build/CMakeCache.txt" ] || cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j"$(nproc)" --target OrvaWallpaper >/dev/null

# Sample videos, made once: colour fields that move slowly, like a calm wallpaper.
samples=$build/screenshot-samples
mkdir -p "$samples"
sample() { # NAME LAVFI-SOURCE
  [ -f "$samples/$1.mp4" ] || ffmpeg -loglevel error -y -f lavfi -i "$2" -t 12 \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p "$samples/$1.mp4"
}
sample 极光 "gradients=s=1280x720:r=25:c0=0x0b1d3a:c1=0x1f6feb:c2=0x2bd4a4:c3=0x7a3cff:speed=0.02"
sample 晚霞 "gradients=s=1280x720:r=25:c0=0x2a0845:c1=0xff6e40:c2=0xffc371:c3=0x6a1b9a:speed=0.015"
sample 分形 "mandelbrot=s=1280x720:r=25"
sample fractal "mandelbrot=s=1280x720:r=25:start_scale=1.6:end_scale=0.8"

run=$build/screenshot-run

. "$root/scripts/wine-env.sh"
orva_wine_env "$build"
unset DISPLAY  # always the private Xvfb: the pictures do not depend on the caller's screen
orva_session_enter
on_desktop=0
# However the script ends, the program ends too, by its own exit hotkey (the virtual
# desktop's window passes it on); it has ended when its panel window is gone.
end_program() {
  for _ in $(seq 20); do
    xdotool search --name '^ORVA_控制面板$' >/dev/null 2>&1 || return 0
    xdotool key ctrl+alt+End
    sleep 0.5
  done
  echo "the program did not end" >&2
}
trap 'end_program; [ "$on_desktop" = 1 ] && orva_desktop_leave; orva_session_leave' EXIT

window() { # NAME: waits up to 30 s for a window of that title, prints its X id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}
# Sets X, Y, WIDTH, HEIGHT of a window on the screen. (xdotool's getwindowgeometry
# counts the virtual desktop's offset twice.)
place() {
  eval "$(xwininfo -id "$1" | awk -F: '/Absolute upper-left X/ {print "X=" $2+0}
    /Absolute upper-left Y/ {print "Y=" $2+0} /Width/ {print "WIDTH=" $2+0}
    /Height/ {print "HEIGHT=" $2+0}')"
}
geometry() { # X-ID -> WxH+X+Y for import -crop
  place "$1"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
shot() { # FILE [CROP]
  import -display "$DISPLAY" -window root ${2:+-crop "$2" +repage} "$out/$1"
  echo "wrote $out/$1"
}
around() { # X-ID MARGIN -> the window and a margin around it, for import -crop
  place "$1"
  echo "$((WIDTH + 2 * $2))x$((HEIGHT + 2 * $2))+$((X - $2))+$((Y - $2))"
}
scale=100  # the screen's scale in percent: design points of the windows are scaled by it
scaled() { echo $(($1 * scale / 100)); }
# The panel's menu from a right click on its display box, then item N (1-based).
panel_menu() {
  place "$panel"
  xdotool mousemove $((X + $(scaled 108))) $((Y + $(scaled 64))) sleep 0.3 click 3 sleep 0.8
  for _ in $(seq "$1"); do xdotool key Down sleep 0.1; done
  xdotool key Return sleep 1
}
# Starts the program from a fresh folder with the sample library in the virtual
# desktop, and waits for its panel and library window and the video's first frames.
start_program() {
  rm -rf "$run"
  mkdir -p "$run"
  cp -r "$build/dist/." "$run/"
  "$root/scripts/seed-library.sh" "$run" "$samples/极光.mp4" "$samples/晚霞.mp4" "$samples/分形.mp4"
  orva_wine reg add 'HKCU\Software\Wine\Explorer\Desktops\Orva' /v EnableShell /t REG_DWORD /d 1 /f >/dev/null 2>&1
  orva_wine explorer /desktop=Orva,1920x1080 "$run/OrvaWallpaper.exe" >/dev/null 2>&1 &
  panel=$(window "ORVA_控制面板")
  library=$(window "ORVA_壁纸")
  sleep 4  # the first frames of the video reach the screen
}
# The library window goes with its close button.
close_library() {
  place "$library"
  xdotool mousemove $((X + WIDTH - $(scaled 15))) $((Y + $(scaled 15))) sleep 0.3 click 1 sleep 1.5
}

start_program
shot library.png "$(geometry "$library")"
# The desktop without the library window, the panel in its corner.
close_library
shot desktop.png

panel_menu 1  # 打开设置
shot settings.png "$(around "$panel" 12)"

panel_menu 2  # 添加视频
window "添加视频文件:" >/dev/null
sleep 1.5  # the dialog fills its list before it takes keys
xdotool key alt+n sleep 0.3  # the file-name box
xdotool type --delay 20 "Z:${samples//\//\\}\\fractal.mp4"
xdotool key Return
dialog=$(window "视频截图")
sleep 4  # the preview plays a moment
shot add-video.png "$(geometry "$dialog")"
xdotool key Escape
end_program

# The same windows on a screen at 150 %.
orva_desktop_enter dpi144
on_desktop=1
scale=150
start_program
shot library-144dpi.png "$(geometry "$library")"
close_library
shot panel-144dpi.png "$(around "$panel" 18)"
panel_menu 1  # 打开设置
shot settings-144dpi.png "$(around "$panel" 18)"
