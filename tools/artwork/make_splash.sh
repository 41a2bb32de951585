#!/usr/bin/env bash
# Builds the launch clip assets/videos/qorvel_splash.mp4 (720x720, 30 fps,
# H.264 main profile, yuv420p, no audio, fast start) and its poster
# assets/images/qorvel_splash_poster.jpg (the clip's last frame, JPEG q85).
#
# Needs: python3, rsvg-convert (librsvg2-bin), ffmpeg; ImageMagick is used
# for the JPEG when present.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
FPS=30
SECONDS_LONG=3.5
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

"$PY" "$HERE/splash_frames.py" "$WORK" "$FPS" "$SECONDS_LONG" >/dev/null
ls "$WORK"/frame_*.svg | xargs -P "$(nproc)" -I{} sh -c 'rsvg-convert -w 720 -h 720 -b "#102D40" -o "${1%.svg}.png" "$1"' _ {}

mkdir -p "$ROOT/assets/videos" "$ROOT/assets/images"
ffmpeg -hide_banner -loglevel error -y -framerate "$FPS" -i "$WORK/frame_%04d.png" \
  -c:v libx264 -profile:v main -level 3.1 -pix_fmt yuv420p -preset veryslow -crf 23 \
  -tune animation -g 60 -movflags +faststart -an \
  "$ROOT/assets/videos/qorvel_splash.mp4"

LAST="$(ls "$WORK"/frame_*.png | tail -n 1)"
POSTER="$ROOT/assets/images/qorvel_splash_poster.jpg"
if [ -x /usr/bin/convert ] && /usr/bin/convert -version 2>/dev/null | grep -q ImageMagick; then
  /usr/bin/convert "$LAST" -strip -quality 85 -sampling-factor 4:2:0 "$POSTER"
else
  ffmpeg -hide_banner -loglevel error -y -i "$LAST" -q:v 3 "$POSTER"
fi
ls -l "$ROOT/assets/videos/qorvel_splash.mp4" "$POSTER"
