#!/usr/bin/env bash
# Builds everything (the program, the sample shop, the tests and the benchmarks) and
# runs every test, offscreen, each in its own temporary HOME.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
