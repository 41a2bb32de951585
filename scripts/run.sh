#!/usr/bin/env bash
# Builds and runs Qorvel. When no backend of your own is configured in
# ~/.config/Qorvel/qorvel.ini (backend/base_url), the sample shop is started on a free
# loopback port and the program is pointed at it.
#
#   scripts/run.sh [--active-theme NAME]   the sample shop's "active_theme" (default,
#                                          theme_aster, anything else: the Fashion home)
#                  [--currency-symbol TEXT] the symbol of the sample shop's own currency
#                                          ("د.ع"; its amounts stay)
#                  [--currency-position left|right]  the side its symbol stands on
set -euo pipefail
shop_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --active-theme) shop_options+=(--active-theme "${2:?--active-theme wants a name}"); shift 2 ;;
    --active-theme=*) shop_options+=(--active-theme "${1#*=}"); shift ;;
    --currency-symbol) shop_options+=(--currency-symbol "${2:?--currency-symbol wants a text}"); shift 2 ;;
    --currency-symbol=*) shop_options+=(--currency-symbol "${1#*=}"); shift ;;
    --currency-position) shop_options+=(--currency-position "${2:?--currency-position wants left or right}"); shift 2 ;;
    --currency-position=*) shop_options+=(--currency-position "${1#*=}"); shift ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
# Only what runs: the program (its target brings its modules and the launch video's
# decoder) and the sample shop. The tests and benchmarks are scripts/test.sh's.
bash scripts/build.sh qorvel qorvel_sample_backend

url_file=$(mktemp)
# Accounts made in the sample shop are kept between runs.
state_dir="${XDG_STATE_HOME:-$HOME/.local/state}/qorvel"
mkdir -p "$state_dir"
build/tools/sample_backend/qorvel_sample_backend --point-program --state "$state_dir/sample_shop.json" ${shop_options[@]+"${shop_options[@]}"} >"$url_file" &
backend=$!
trap 'kill $backend 2>/dev/null || true; rm -f "$url_file"' EXIT
for _ in $(seq 1 50); do
  [ -s "$url_file" ] && break
  sleep 0.1
done
echo "Sample shop at $(cat "$url_file")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running under a virtual X server (xvfb-run)."
  xvfb-run -a -s "-screen 0 1280x800x24" build/qorvel
else
  build/qorvel
fi
