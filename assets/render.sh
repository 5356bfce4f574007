#!/usr/bin/env bash
# Renders the program's pictures from the drawing commands below with ImageMagick.
# Run it after changing a picture and commit what it writes; the build only copies.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
im=/usr/bin/convert   # Debian's ImageMagick (another `convert` may come first on PATH)

# The program icon: a rounded tile in the program's blue with a white play mark.
icon_png() { # SIZE OUT
  local s=$1 r=$(($1 / 6)) m=$(($1 * 30 / 100))
  "$im" -size "${s}x${s}" xc:none \
    -fill '#1f6feb' -draw "roundrectangle 0,0 $((s - 1)),$((s - 1)) $r,$r" \
    -fill '#ffffff' -draw "polygon $m,$((s * 24 / 100)) $m,$((s * 76 / 100)) $((s * 78 / 100)),$((s / 2))" \
    "PNG32:$2"
}
tmp=$(mktemp -d)
for s in 16 24 32 48 256; do icon_png "$s" "$tmp/$s.png"; done
"$im" "$tmp"/16.png "$tmp"/24.png "$tmp"/32.png "$tmp"/48.png "$tmp"/256.png icons/orva.ico
rm -rf "$tmp"
