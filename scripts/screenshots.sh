#!/usr/bin/env bash
# Takes pictures of the real program under a virtual X server, against the sample
# shop: every scene at phone (400 px), tablet (800 px) and desktop (1280 px) widths,
# in Arabic and English. Each picture comes from a fresh user folder, so the program
# starts as it would for that user.
#
#   scripts/screenshots.sh [shop option ...] [output folder] [scene ...]
#
# Shop options go to the sample shop of every scene, after the scene's own:
#   --currency-symbol TEXT          the symbol of its own currency ("د.ع"; amounts stay)
#   --currency-position left|right  the side that symbol stands on
#   --active-theme NAME             the home layout (default, theme_aster, ...)
#
# Each scene is a row of the program's scene table (each feature's <f>_scenes.cpp; all of
# them: build/qorvel --list-scenes), opened with --scene once the start-up has settled.
# The row also says how the sample shop runs for it and whether a customer signs in
# (build/qorvel --scene-needs NAME). Output: <folder>/<scene>-<width>-<language>.png
# (default: build/screenshots).
set -euo pipefail
extra_shop_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --currency-symbol|--currency-position|--active-theme)
      extra_shop_options+=("$1" "${2:?$1 wants a value}"); shift 2 ;;
    --currency-symbol=*|--currency-position=*|--active-theme=*)
      extra_shop_options+=("${1%%=*}" "${1#*=}"); shift ;;
    --) shift; break ;;
    -*) echo "screenshots.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null

out=${1:-build/screenshots}
shift || true
scenes=("$@")
# The web engine's sandbox refuses to run as root (CI, containers): only here, and only
# then, the pictures are taken without it. The program never turns it off itself.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
[ ${#scenes[@]} -gt 0 ] || mapfile -t scenes < <(build/qorvel --list-scenes)
[ ${#scenes[@]} -gt 0 ] || { echo "build/qorvel --list-scenes listed no scene" >&2; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
backend_pid=
cleanup() {
  [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The sample shop, started afresh for each scene with that scene's options.
start_shop() {
  [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null || true
  : >"$work/url"
  # A fresh account state for every scene: only the sample accounts exist.
  rm -f "$work/shop-state.json"
  build/tools/sample_backend/qorvel_sample_backend --state "$work/shop-state.json" "$@" >"$work/url" &
  backend_pid=$!
  for _ in $(seq 1 50); do
    [ -s "$work/url" ] && break
    sleep 0.1
  done
  shop=$(head -n1 "$work/url")
}

# No shop at all: an address where nothing listens.
no_shop() {
  [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null || true
  backend_pid=
  shop=http://127.0.0.1:9
}

# The sample shop's customer, for scenes that need one signed in (customer=true).
sample_customer=+9647801234567
sample_password=qorvel-sample

# shoot SCENE WIDTH HEIGHT LANGUAGE COUNTRY INTRO CUSTOMER
shoot() {
  local scene=$1 width=$2 height=$3 language=$4 country=$5 intro=$6 customer=$7
  local sign_in=()
  [ "$customer" = true ] && sign_in=(--scene-sign-in "$sample_customer")
  local home="$work/home-$scene-$width-$language"
  mkdir -p "$home/.config/Qorvel" "$home/runtime"
  chmod 700 "$home/runtime"
  cat >"$home/.config/Qorvel/qorvel.ini" <<INI
[General]
intro=$intro
language_code=$language
country_code=$country

[backend]
base_url=$shop

[location]
nmea_file=$PWD/tools/sample_backend/data/location/baghdad.nmea
INI
  local file="$out/${scene//\//-}-$width-$language.png"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: \
    QORVEL_SCENE_PASSWORD="$sample_password" \
    xvfb-run -a -s "-screen 0 1400x1100x24" \
    build/qorvel --no-launch-video --size "${width}x${height}" --scene "$scene" "${sign_in[@]}" --screenshot "$file" \
    >/dev/null 2>"$home/log" \
    || { echo "failed: $scene $width $language (see below)"; cat "$home/log"; return 1; }
  echo "$file"
}

# The scenes, each with the sample shop's state, the introduction flag and the customer
# its row asks for.
for scene in "${scenes[@]}"; do
  needs=$(build/qorvel --scene-needs "$scene") \
    || { echo "unknown scene: $scene (build/qorvel --list-scenes lists them)" >&2; exit 2; }
  shop_kind=sample
  shop_options=()
  intro=false
  customer=false
  while IFS='=' read -r key value; do
    case "$key" in
      shop) shop_kind=$value ;;
      shop_options) read -ra shop_options <<<"$value" ;;
      intro) intro=$value ;;
      customer) customer=$value ;;
    esac
  done <<<"$needs"
  if [ "$shop_kind" = none ]; then
    no_shop
  else
    start_shop ${shop_options[@]+"${shop_options[@]}"} ${extra_shop_options[@]+"${extra_shop_options[@]}"}
  fi
  for size in 400x860 800x1000 1280x800; do
    for language in ar en; do
      country=IQ
      [ "$language" = en ] && country=US
      shoot "$scene" "${size%x*}" "${size#*x}" "$language" "$country" "$intro" "$customer"
    done
  done
done
