#!/usr/bin/env bash
# Installs what is missing, builds Tarnix and runs every test twice: once in
# an ordinary build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# Seconds a test may run before it fails as a runaway, where the test sets no
# limit of its own.
timeout=300

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j "$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNIX_SANITIZE=ON -DTARNIX_BENCH=OFF
cmake --build build/sanitize -j "$jobs"

# Qt and fontconfig keep caches for the life of the process; only real
# errors, not those allocations, should fail the sanitizer run. Both runs go
# through whatever the other found, so that one run shows every failure.
failed=()
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout "$timeout" || failed+=(sanitizer)

echo "== tests"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout "$timeout" || failed+=(ordinary)

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: the ${failed[*]} test run" >&2
  exit 1
fi
