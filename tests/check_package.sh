#!/usr/bin/env bash
# check_package.sh BUILD_DIR DRIVER_EXE: makes the release ZIP with CPack, unpacks it
# into a fresh folder as a user would, checks that it holds one folder with the program
# and the files it reads beside itself, and runs DRIVER_EXE (tests/package) under Wine
# on that folder.
set -eu
build=$(cd "$1" && pwd)
driver=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
zips=("$work"/out/OrvaWallpaper-*-win64.zip)
[ -f "${zips[0]}" ] || { echo "cpack made no ZIP"; exit 1; }
echo "package: $(basename "${zips[0]}")"
unzip -q "${zips[0]}" -d "$work/unpacked"
top=$(ls "$work/unpacked")
[ "$(wc -l <<<"$top")" = 1 ] || { echo "the ZIP holds more than one top folder: $top"; exit 1; }
folder=$work/unpacked/$top
for file in OrvaWallpaper.exe skin_bf.ex skin_zt.ex ico/设置.png ico/添加.png ico/退出.png \
  ico/删除.png; do
  [ -f "$folder/$file" ] || { echo "missing from the ZIP: $file"; exit 1; }
done

export ORVA_PACKAGE_DIR="Z:${folder//\//\\}"
"$here/../scripts/wine-run.sh" "$driver"
