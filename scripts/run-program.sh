#!/usr/bin/env bash
# The body of ./run.sh:
#   ./run.sh [--shell win10|win11-24h2|silent] [VIDEO...]
# Runs the program from build/run (a copy of build/dist that keeps the user's
# library and settings between runs) in a Wine virtual desktop with a taskbar.
# A run folder without a library is seeded with the given videos, or with a
# generated sample clip. --shell starts the desktop stand-in first, to inspect
# where the program attaches (under Wine the video inside it is not drawn).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
scripts=$root/scripts
shell_mode=""
videos=()
while [ $# -gt 0 ]; do
  case "$1" in
    --shell) shell_mode=$2; shift 2 ;;
    --shell=*) shell_mode=${1#--shell=}; shift ;;
    *) videos+=("$(realpath "$1")"); shift ;;
  esac
done

"$scripts/install-deps.sh"
[ -f "$build/CMakeCache.txt" ] || cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j"$(nproc)" >/dev/null

run=$build/run
mkdir -p "$run"
cp -r "$build/dist/." "$run/"
"$scripts/seed-library.sh" "$run" "${videos[@]}"

. "$scripts/wine-env.sh"
orva_wine_env "$build"
private_display=0
orva_display_usable || private_display=1
orva_session_enter
trap orva_session_leave EXIT
trap 'exit 130' INT TERM

# Without a sound card ALSA fills the terminal with errors at every start and the
# program plays silently anyway; ALSA's null device gives it a quiet nowhere to play.
# That device has no MIDI sequencer, which ALSA still reports once when Wine's MIDI
# driver starts: the program's errors go to the terminal without ALSA's lines then.
null_sound=0
if orva_no_sound_card; then
  orva_null_sound
  null_sound=1
  echo "no sound card: the sound plays into ALSA's null device"
fi
program_errors() { if [ "$null_sound" = 1 ]; then grep -v '^ALSA lib'; else cat; fi; }

# The virtual desktop shows its taskbar only when its shell is enabled.
orva_wine reg add 'HKCU\Software\Wine\Explorer\Desktops\Orva' /v EnableShell /t REG_DWORD /d 1 /f >/dev/null 2>&1
desktop=(explorer /desktop=Orva,1920x1080)
if [ -n "$shell_mode" ]; then
  orva_wine "${desktop[@]}" "$build/tools/desktop-shell.exe" "--mode=$shell_mode" &
  sleep 2
fi

shot=$build/run-screenshot.png
echo "ORVA Wallpaper from $run on display $DISPLAY (Ctrl+Alt+End ends it)"
[ "$private_display" = 1 ] && echo "screenshot: $shot (refreshed every 2 s)"
orva_wine "${desktop[@]}" "$run/OrvaWallpaper.exe" 2> >(program_errors >&2) &
program=$!
# Each picture is written beside the last one and renamed over it, so a viewer never
# opens a half-written file.
while kill -0 "$program" 2>/dev/null; do
  if [ "$private_display" = 1 ] && import -display "$DISPLAY" -window root "png:$shot.new" 2>/dev/null; then
    mv -f "$shot.new" "$shot"
  fi
  sleep 2
done
wait "$program"
