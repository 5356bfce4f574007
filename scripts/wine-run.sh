#!/usr/bin/env bash
# CTest's emulator: runs one Windows program under Wine with the project's prefix,
# code page 936 and a display, sharing the session of a surrounding test run; with
# ORVA_DESKTOP set, in that desktop situation's prefix (see with-desktop.sh).
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/wine-env.sh"
build=$(orva_build_dir_of "$1") || { echo "wine-run: $1 is not in a build tree" >&2; exit 2; }
orva_wine_env "$build"
orva_session_enter
trap orva_session_leave EXIT
trap 'exit 143' INT TERM
# A test that needs a desktop of another shape names it (CTest sets ORVA_DESKTOP).
if [ -n "${ORVA_DESKTOP:-}" ]; then
  orva_desktop_enter "$ORVA_DESKTOP" || exit 2
  trap 'orva_desktop_leave; orva_session_leave' EXIT
fi
orva_wine "$@"
