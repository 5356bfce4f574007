#!/usr/bin/env bash
# seed-library.sh FOLDER [VIDEO...]: gives a program folder without a library one
# entry per video (a generated sample clip when none is given), each with a
# 712 x 400 JPEG thumbnail, written as the program writes its library (GBK).
set -euo pipefail
folder=$1; shift
library=$folder/spconfiguration_file.ini
[ -f "$library" ] && exit 0
videos=("$@")
mkdir -p "$folder/screenshot" "$folder/samples"
if [ ${#videos[@]} -eq 0 ]; then
  sample=$folder/samples/aurora.mp4
  if [ ! -f "$sample" ]; then
    ffmpeg -loglevel error -y -f lavfi \
      -i "gradients=s=1280x720:r=30:d=20:c0=0x0b1d3a:c1=0x1f6feb:c2=0x2bd4a4:c3=0x7a3cff:speed=0.02" \
      -c:v libx264 -preset veryfast -pix_fmt yuv420p "$sample"
  fi
  videos=("$sample")
fi
windows_path() { local p; p=$(realpath "$1"); echo "Z:${p//\//\\}"; }
: >"$library.utf8"
for video in "${videos[@]}"; do
  name=$(basename "${video%.*}")
  thumb=$folder/screenshot/$name.jpg
  ffmpeg -loglevel error -y -ss 1 -i "$video" -frames:v 1 -vf scale=712:400 "$thumb" ||
    ffmpeg -loglevel error -y -i "$video" -frames:v 1 -vf scale=712:400 "$thumb" || true
  printf '视频文件<%s>视频图片<%s>视频名称<%s>\r\n' \
    "$(windows_path "$video")" "$(windows_path "$thumb")" "$name" >>"$library.utf8"
done
iconv -f UTF-8 -t GBK "$library.utf8" >"$library"
rm -f "$library.utf8"
