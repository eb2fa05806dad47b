#!/usr/bin/env bash
# Builds the number-reading fuzz target with clang's libFuzzer and runs it
# for the given number of seconds (default 60). Not part of the test run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --fuzz
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTARNIX_FUZZ=ON -DTARNIX_BENCH=OFF
cmake --build build/fuzz --target numbers_fuzz
mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/numbers_fuzz -max_total_time="${1:-60}" build/fuzz/corpus
