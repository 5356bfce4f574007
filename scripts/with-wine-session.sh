#!/usr/bin/env bash
# with-wine-session.sh BUILD_DIR COMMAND...: runs COMMAND inside one Wine session
# (display, prefix, persistent wineserver) so that every test program it starts
# reuses them; stops what it started when COMMAND ends.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/wine-env.sh"
build=$(cd "$1" && pwd)
shift
orva_wine_env "$build"
orva_session_enter
trap orva_session_leave EXIT
trap 'exit 130' INT TERM
"$@"
