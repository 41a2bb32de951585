#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# QORVEL_WERROR=ON (as CI sets it) makes every compiler warning an error.
options=()
[ -n "${QORVEL_WERROR:-}" ] && options+=("-DQORVEL_WERROR=${QORVEL_WERROR}")
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
elif [ ${#options[@]} -gt 0 ]; then
  cmake -S . -B build "${options[@]}"
fi
cmake --build build --parallel "$(nproc)"
