#!/usr/bin/env bash
# Installs what is missing, builds Tarnix and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNIX_BENCH=OFF
cmake --build build/release --target tarnix
exec build/release/app/tarnix "$@"
