#!/usr/bin/env bash
# bench/run.sh [-r N] [--quick] [--only LIST] [BUILD_DIR]
# Measures the shipped program under Wine and prints each figure beside references
# measured in the same run (the machine is shared and noisy: only the ratios within
# one run mean something). Every figure is the median of N repetitions (default 3).
#   --quick      shorter runs: 1 repetition unless -r says otherwise, 50 transitions
#                instead of 500, no 10,000-entry library
#   --only LIST  some figures only, comma-separated: playback,gaps,library,objects,cover
#   --transitions N  video transitions for the objects figure (default 500)
#   --sizes "N ..."  library sizes (default "100 1000 10000")
#   --no-build   use BUILD_DIR as it is (e.g. a saved copy of dist/ and bench/ of an
#                older build, to set two builds side by side)
# The display is a private 1920x1080 Xvfb; the program runs in a Wine virtual desktop
# of that size on its own desktop layer (no shell stand-in), so its frames reach the
# screen, where an X-side sampler (bench/sample_screen.py) looks for them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
reps="" quick=0 transitions="" library_sizes="" no_build=0 only="playback,gaps,library,objects,cover" build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    -r) reps=$2; shift 2 ;;
    --quick) quick=1; shift ;;
    --only) only=$2; shift 2 ;;
    --transitions) transitions=$2; shift 2 ;;
    --sizes) library_sizes=$2; shift 2 ;;
    --no-build) no_build=1; shift ;;
    -h | --help) sed -n '2,15p' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) build=$1; shift ;;
  esac
done
[ -n "$reps" ] || reps=$([ "$quick" = 1 ] && echo 1 || echo 3)
wants() { [[ ",$only," == *",$1,"* ]]; }
play_seconds=$([ "$quick" = 1 ] && echo 10 || echo 20)
[ -n "$transitions" ] || transitions=$([ "$quick" = 1 ] && echo 50 || echo 500)
[ -n "$library_sizes" ] || library_sizes=$([ "$quick" = 1 ] && echo "100 1000" || echo "100 1000 10000")

"$root/scripts/install-deps.sh" "$root/scripts/packages.txt" "$here/packages.txt" >&2
if [ "$no_build" = 0 ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake --preset windows-x64 >/dev/null
  cmake --build "$build" -j"$(nproc)" --target OrvaWallpaper bench-probe library-bench >/dev/null
fi
build=$(cd "$build" && pwd)

. "$root/scripts/wine-env.sh"
. "$here/lib.sh"
work=$(mktemp -d /tmp/orva-bench.XXXXXX)
orva_wine_env "$build"
# A prefix and a session of the bench's own: its display and wineserver are never the
# ones a test run of the same build is using (their windows would meet).
export WINEPREFIX="$build/bench-wineprefix"
ORVA_STATE="$build/.bench-session"
mkdir -p "$ORVA_STATE"
unset DISPLAY  # a private Xvfb of the right size, whatever display the caller has
orva_session_enter
trap 'bench_stop_all; orva_session_leave; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')," \
  "$(date -u '+%Y-%m-%d %H:%M UTC'), $reps repetition(s)$([ "$quick" = 1 ] && echo ', quick')"
bench_media
bench_desktop_up

summary=()
wants playback && bench_playback
wants gaps && bench_gaps
wants library && bench_library
wants objects && bench_objects
wants cover && bench_cover
echo "summary:"
printf '  %s\n' "${summary[@]}"
