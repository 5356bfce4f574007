#!/usr/bin/env bash
# scripts/soak.sh [SECONDS] [FAULTS]: the long reliability runs, outside CTest's time
# limits. Plays the program for SECONDS (default 3600) with clip transitions every
# second and user actions mixed in, printing its memory and object counts as it goes;
# then ends the library writer FAULTS times (default 200) at random moments.
# Builds first when needed; run as ./test.sh does (Debian, as root).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-3600}
faults=${2:-200}
cd "$root"
scripts/install-deps.sh
[ -f build/CMakeCache.txt ] || cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j"$(nproc)" >/dev/null
export ORVA_DIST_DIR=$root/build/dist
ORVA_FAULT_COUNT=$faults scripts/with-wine-session.sh build \
  scripts/wine-run.sh build/tests/library_tests.exe --gtest_filter='LibraryFileFaults.*'
ORVA_SOAK_STRICT=1 ORVA_SOAK_SECONDS=$seconds scripts/with-wine-session.sh build \
  scripts/wine-run.sh build/tests/e2e_tests.exe --gtest_filter='Soak.*'
