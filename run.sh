#!/usr/bin/env bash
# Builds when needed and starts ORVA Wallpaper under Wine in a virtual desktop.
# Without a usable display it runs on a private Xvfb and keeps a screenshot fresh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
exec scripts/run-program.sh "$@"
