#!/usr/bin/env bash
# Builds and runs Qorvel. When no backend of your own is configured in
# ~/.config/Qorvel/qorvel.ini (backend/base_url), the sample shop is started on a free
# loopback port and the program is pointed at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

url_file=$(mktemp)
# Accounts made in the sample shop are kept between runs.
state_dir="${XDG_STATE_HOME:-$HOME/.local/state}/qorvel"
mkdir -p "$state_dir"
build/tools/sample_backend/qorvel_sample_backend --point-program --state "$state_dir/sample_shop.json" >"$url_file" &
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
