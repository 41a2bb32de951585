#!/usr/bin/env bash
# Builds and runs Qorvel. When no backend of your own is configured in
# ~/.config/Qorvel/qorvel.ini (backend/base_url), the sample shop is started on a free
# loopback port and the program is pointed at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

url_file=$(mktemp)
build/tools/sample_backend/qorvel_sample_backend --point-program >"$url_file" &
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
