#!/usr/bin/env bash
# run.sh [BUILD_DIR] [SECONDS]: what a 1920x1080 30 fps H.264 wallpaper costs under
# Wine. Plays one clip with the shipped program (no desktop shell: its own layer) and
# prints the time from start to the first frame on screen, then the CPU seconds per
# second of the program, the wineserver and the X server, beside the single-thread
# decode floor of the same clip (ffmpeg -threads 1 ... -f null -).
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
. "$root/scripts/wine-env.sh"

work=$(mktemp -d)
program=""
cleanup() { [ -n "$program" ] && kill "$program" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

clip="$work/clip.mp4"
ffmpeg -y -loglevel error -f lavfi -i "testsrc2=s=1920x1080:r=30:d=$((seconds + 10))" \
  -c:v libx264 -pix_fmt yuv420p "$clip"
floor=$( { /usr/bin/time -f '%U %S %e' ffmpeg -loglevel error -threads 1 -i "$clip" -f null - ; } 2>&1 | tail -1)

cp -r "$build/dist" "$work/prog"
printf '视频文件<Z:%s>视频图片<>视频名称<bench>\r\n' "${clip//\//\\}" |
  iconv -f UTF-8 -t GBK >"$work/prog/spconfiguration_file.ini"

orva_wine_env "$build"
orva_session_enter
trap 'cleanup; orva_session_leave' EXIT

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime, clock ticks
points() { # three wallpaper points, one colour a line
  for p in 1200+200 1500+450 1100+750; do
    import -window root -crop "1x1+$p" txt:- 2>/dev/null | tail -1 | awk '{print $3}'
  done
}
before=$(points)
shown() { # the video: the points differ from the screen before the start and from black
  local now
  now=$(points)
  [ "$now" != "$before" ] && echo "$now" | grep -qv '#000000'
}

start=$(date +%s.%N)
orva_wine "$work/prog/OrvaWallpaper.exe" >/dev/null 2>&1 &
until shown; do sleep 0.05; done
first=$(date +%s.%N)
program=$(pgrep -n -f "$(basename "$work").*OrvaWallpaper" || true)
server=""  # this prefix's server works in a folder named by the prefix's device and inode
dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
for pid in $(pgrep wineserver); do
  case "$(readlink "/proc/$pid/cwd")" in */"$dir") server=$pid ;; esac
done
xvfb=$(cat "$ORVA_STATE/xvfb.pid" 2>/dev/null || echo "")

sleep 2  # past the opening of the file
p0=$(ticks "$program"); s0=$(ticks "$server"); x0=${xvfb:+$(ticks "$xvfb")}
sleep "$seconds"
p1=$(ticks "$program"); s1=$(ticks "$server"); x1=${xvfb:+$(ticks "$xvfb")}
hz=$(getconf CLK_TCK)

awk -v a="$start" -v b="$first" 'BEGIN { printf "first frame on screen: %.2f s after start\n", b - a }'
awk -v d="$((p1 - p0))" -v s="$seconds" -v hz="$hz" \
  'BEGIN { printf "program:    %.3f CPU s per s\n", d / hz / s }'
awk -v d="$((s1 - s0))" -v s="$seconds" -v hz="$hz" \
  'BEGIN { printf "wineserver: %.3f CPU s per s\n", d / hz / s }'
[ -n "$xvfb" ] && awk -v d="$((x1 - x0))" -v s="$seconds" -v hz="$hz" \
  'BEGIN { printf "Xvfb:       %.3f CPU s per s\n", d / hz / s }'
echo "$floor" | awk -v s="$((seconds + 10))" \
  '{ printf "decode floor (ffmpeg -threads 1): %.3f CPU s per s of video\n", ($1 + $2) / s }'
