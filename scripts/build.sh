#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/: the targets named,
# or everything.
#
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# QORVEL_WERROR=ON (as CI sets it) makes every compiler warning an error.
options=()
[ -n "${QORVEL_WERROR:-}" ] && options+=("-DQORVEL_WERROR=${QORVEL_WERROR}")
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}"
elif [ ${#options[@]} -gt 0 ]; then
  cmake -S . -B build "${options[@]}"
fi
# The resource compiler stamps each file's modification time into its output; a fresh
# clone's files are all new, so the stamp is fixed and ccache can reuse the compiled
# resources (nothing reads those times: the launch video's copy is named by its digest).
export QT_RCC_SOURCE_DATE_OVERRIDE=1
# QORVEL_BUILD_JOBS caps the compilers run at once (a machine shared with other builds);
# by default every core is used.
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build build --parallel "${QORVEL_BUILD_JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"}
