#!/usr/bin/env bash
# The body of ./run.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
exe=$build/dist/OrvaWallpaper.exe

scripts=$root/scripts
"$scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then cmake --preset windows-x64 >/dev/null; fi
cmake --build --preset windows-x64 -j"$(nproc)" --target OrvaWallpaper >/dev/null

. "$scripts/wine-env.sh"
orva_wine_env "$build"
private_display=0
orva_display_usable || private_display=1
orva_session_enter
trap orva_session_leave EXIT
trap 'exit 130' INT TERM

# The virtual desktop shows its taskbar only when its shell is enabled.
orva_wine reg add 'HKCU\Software\Wine\Explorer\Desktops\Orva' /v EnableShell /t REG_DWORD /d 1 /f >/dev/null 2>&1

shot=$build/run-screenshot.png
echo "ORVA Wallpaper on display $DISPLAY (Ctrl+Alt+End ends it)"
[ "$private_display" = 1 ] && echo "screenshot: $shot (refreshed every 2 s)"
orva_wine explorer /desktop=Orva,1920x1080 "$exe" &
program=$!
while kill -0 "$program" 2>/dev/null; do
  [ "$private_display" = 1 ] && import -display "$DISPLAY" -window root "$shot" 2>/dev/null || true
  sleep 2
done
wait "$program"
