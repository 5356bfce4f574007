#!/usr/bin/env bash
# Installs what is missing, builds for Windows, runs every test under Wine.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake --preset windows-x64 -DORVA_WERROR=ON >/dev/null
cmake --build --preset windows-x64 -j"$(nproc)"
status=0
scripts/with-wine-session.sh build ctest --preset windows-x64 || status=$?
# The preset retries a failed test once; none may hide behind that.
scripts/retried-tests.sh build/Testing/Temporary/LastTest.log
exit "$status"
