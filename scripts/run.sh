#!/usr/bin/env bash
# Installs what is missing, builds Quendrix and starts it. Arguments are passed to the program
# (for example a test to open: ./scripts/run.sh ~/tests/MATH.idx).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qx_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(qx_jobs)" --target quendrix
exec ./build/src/app/quendrix "$@"
