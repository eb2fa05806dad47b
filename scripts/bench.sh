#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: number texts against
# the bare standard conversions, the transition-curve listing through the
# real click handler against the bare computation, a tunnel-ring click
# against reading its design list once (centre mid-list and past the last
# point), big texts in the text boxes (and keystrokes, caret moves and the
# caret's blink in them), and start-up until the main window is
# painted against an empty main window on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --bench
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNIX_BENCH=ON
cmake --build build/bench --target numbers_bench transition_listing_bench
build/bench/bench/numbers_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
QT_QPA_PLATFORM=offscreen build/bench/bench/transition_listing_bench --benchmark_report_aggregates_only=true
cmake --build build/bench --target rings_bench
QT_QPA_PLATFORM=offscreen build/bench/bench/rings_bench --benchmark_report_aggregates_only=true
# Big texts in the text boxes through the real windows until painted: a
# listing of 10^6 and 10^7 records against its bare computation, a design
# list of 10^6 lines put or pasted into the tunnel-ring window and the first
# click after it against split + std::from_chars, the first keystroke after
# that list was pasted, undone or redone against the keystrokes after it,
# the first keystroke at its start after Ctrl+Home against the ones after
# it, the longest stall of the event loop in the 2 s after Ctrl+V of it, the
# slowest digit, Enter or Backspace at its start, middle and end, and a
# keystroke, Left, Down, a click and a wheel step on a line of 10^6
# characters against QPlainTextEdit; the share of a core taken while the
# caret blinks on that line, against QPlainTextEdit; then, in a process of
# its own, the peak memory of the 10^7-record listing.
cmake --build build/bench --target text_box_bench
QT_QPA_PLATFORM=offscreen build/bench/bench/text_box_bench --benchmark_filter='UntilPainted|StallAfterPaste|IdleCaret'
QT_QPA_PLATFORM=offscreen build/bench/bench/text_box_bench --benchmark_filter=PeakMemory
cmake --build build/bench --target startup_bench
xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/startup_bench --benchmark_report_aggregates_only=true
