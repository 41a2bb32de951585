#!/usr/bin/env bash
# Renders the program's pictures from the SVG sources in tools/artwork/src/.
# Each line of manifest.txt names a source, the PNG it becomes and its size.
#
# Needs: rsvg-convert (Debian librsvg2-bin) and, for the two language badges,
# the fonts in assets/fonts plus Noto Sans Arabic (Debian fonts-noto-core).
# Then, unless --no-video is given, rebuilds the launch clip and its poster
# with make_splash.sh (needs ffmpeg).
#
# Usage: tools/artwork/render.sh [--no-video] [NAME...]
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"

video=1
only=()
for a in "$@"; do
  case "$a" in
    --no-video) video=0 ;;
    *) only+=("$a") ;;
  esac
done

command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing: apt-get install librsvg2-bin" >&2; exit 1; }

# Let the renderer find the program's own fonts next to the system ones.
FC_DIR="$(mktemp -d)"
trap 'rm -rf "$FC_DIR"' EXIT
cat >"$FC_DIR/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$ROOT/assets/fonts</dir>
  <cachedir>$FC_DIR/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$FC_DIR/fonts.conf"

count=0
while read -r name out w h; do
  [[ -z "${name:-}" || "$name" == \#* ]] && continue
  if ((${#only[@]})); then
    keep=0
    for o in "${only[@]}"; do [[ "$o" == "$name" ]] && keep=1; done
    ((keep)) || continue
  fi
  mkdir -p "$ROOT/$(dirname "$out")"
  rsvg-convert -w "$w" -h "$h" -o "$ROOT/$out" "$HERE/src/$name.svg"
  count=$((count + 1))
done <"$HERE/manifest.txt"
echo "rendered $count pictures"

if ((video)) && ((${#only[@]} == 0)); then
  "$HERE/make_splash.sh"
fi
