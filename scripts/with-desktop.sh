#!/usr/bin/env bash
# with-desktop.sh SITUATION COMMAND...: runs COMMAND with Wine's programs on a desktop
# of another shape than the tests' usual one, each situation in a Wine prefix of its
# own beside build/wineprefix (scripts/wine-env.sh, orva_desktop_NAME):
#   dpi144   one 1920 x 1080 screen scaled to 150 % (144 DPI)
# It shares the display of a surrounding Wine session, or starts one. E.g.
#   scripts/with-desktop.sh dpi144 scripts/wine-run.sh build/tests/ui_tests.exe
#   scripts/with-desktop.sh dpi144 ctest --preset windows-x64 -R At144Dpi
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/wine-env.sh"
[ $# -ge 2 ] || { sed -n '2,9p' "$0" | cut -c3- >&2; exit 2; }
situation=$1
shift
orva_desktop_known "$situation" || { echo "no desktop situation \"$situation\"" >&2; exit 2; }
orva_wine_env "$(cd "$here/../build" && pwd)"
orva_session_enter
trap orva_session_leave EXIT
trap 'exit 130' INT TERM
orva_desktop_enter "$situation"
trap 'orva_desktop_leave; orva_session_leave' EXIT
"$@"
