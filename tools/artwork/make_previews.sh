#!/usr/bin/env bash
# Makes the sample shop's preview files from our own material, into
# tests/fixtures/images/catalogue/product/preview/ (each well under 300 KB):
#   sample-chapter.pdf   three book pages drawn as SVG (rsvg-convert -f pdf)
#   sample-reading.mp3   ten seconds of our own tones
#   sample-lesson.mp4    six seconds of H.264 (our own frames, as the launch clip)
#   sample-page.png      one drawn page
#   sample-notebooks.zip two small text files, for the download card
#
# Needs: python3, rsvg-convert (librsvg2-bin), ffmpeg, zip.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
OUT="$ROOT/tests/fixtures/images/catalogue/product/preview"
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
FPS=12
LENGTH=6

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

cat >"$WORK/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$ROOT/assets/fonts</dir>
  <cachedir>$WORK/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$WORK/fonts.conf"

"$PY" "$HERE/preview_art.py" "$WORK" "$FPS" "$LENGTH"

rsvg-convert -f pdf -o "$OUT/sample-chapter.pdf" "$WORK/page_1.svg" "$WORK/page_2.svg" "$WORK/page_3.svg"
rsvg-convert -w 600 -h 800 -o "$OUT/sample-page.png" "$WORK/page.svg"

# A little tune: five notes of two seconds each, mono, 64 kb/s.
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "aevalsrc=0.3*sin(2*PI*t*(440+110*floor(t/2)))*exp(-0.6*mod(t\,2)):s=22050:d=10" \
  -ac 1 -c:a libmp3lame -b:a 64k "$OUT/sample-reading.mp3"

ls "$WORK"/frame_*.svg | xargs -P "$(nproc)" -I{} sh -c 'rsvg-convert -w 480 -h 270 -o "${1%.svg}.png" "$1"' _ {}
ffmpeg -hide_banner -loglevel error -y -framerate "$FPS" -i "$WORK/frame_%04d.png" \
  -c:v libx264 -profile:v main -pix_fmt yuv420p -preset veryslow -crf 28 -tune animation \
  -r 24 -movflags +faststart -an "$OUT/sample-lesson.mp4"

mkdir -p "$WORK/zip/notebooks"
printf 'Data Science for Beginners: sample notebooks\nOpen lesson-1.csv in any spreadsheet.\n' >"$WORK/zip/notebooks/README.txt"
printf 'month,sales\n1,120\n2,135\n3,160\n4,150\n5,190\n6,210\n' >"$WORK/zip/notebooks/lesson-1.csv"
touch -d 2025-06-01T00:00:00 "$WORK/zip/notebooks" "$WORK/zip/notebooks/"*
rm -f "$OUT/sample-notebooks.zip"
(cd "$WORK/zip" && zip -q -X -r "$OUT/sample-notebooks.zip" notebooks)

ls -l "$OUT"/sample-*
