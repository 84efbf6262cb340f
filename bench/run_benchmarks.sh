#!/usr/bin/env bash
# Runs every benchmark and prints its figures: start-up and a press timed from outside the
# program (DAMAGE and XTest) against a bare window and a bare button, the core against the
# standard library, start-up
# against a bare Chinese-text window (offscreen and under Xvfb, with instruction counts), a press
# of 计算 through the real window under Xvfb, a press and the idle load with the worst pastes in
# a focused box, the history window's copy, opening and presses, the first press against a
# steady one and the memory of a long day of presses,
# and corvanel-cli against awk, for one ring and for a list of pairs.
# Usage: bench/run_benchmarks.sh [RUNS]   (start-up runs of each program; default 40)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-40}
tools/setup.sh test >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
. tools/window.sh

# The window from outside, as its user sees it, pinned to four cores, with and without a window
# manager (the pointer's blinks aside: bench/OutsideClock.cpp).
echo "== Start-up and a press from outside, Xvfb, no window manager"
taskset -c 0-3 xvfb-run -a "${XVFB_SCREEN[@]}" python3 bench/outside_bench.py build/default
echo "== The same, Openbox"
taskset -c 0-3 xvfb-run -a "${XVFB_SCREEN[@]}" bash -c \
  'openbox >/dev/null 2>&1 & sleep 1; python3 bench/outside_bench.py build/default'

echo "== The core"
build/default/bench/corvanel_core_bench --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '^(Benchmark|BM_.*median)'

echo "== Start-up, offscreen"
QT_QPA_PLATFORM=offscreen bench/startup_bench.py build/default --runs "$runs" --callgrind
echo "== Start-up, Xvfb"
xvfb-run -a "${XVFB_SCREEN[@]}" env QT_QPA_PLATFORM=xcb bench/startup_bench.py build/default --runs "$runs" --callgrind

echo "== A press, Xvfb (a frame at 60 Hz is 16667 us)"
xvfb-run -a "${XVFB_SCREEN[@]}" build/default/bench/corvanel_press_bench --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '^(Benchmark|BM_.*median)'

echo "== The first press against a steady one (instructions, callgrind) and a long day's memory"
work=$(mktemp -d)
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
  --callgrind-out-file="$work/press.%p" build/default/bench/corvanel_press_costs first >/dev/null 2>&1
first=$(grep -l 'first press' "$work"/press.* | xargs awk '/^summary/ {print $2}')
steady=$(grep -l 'ten steady' "$work"/press.* | xargs awk '/^summary/ {print $2 / 10}')
awk -v f="$first" -v s="$steady" 'BEGIN { printf "first press %.1f M instructions, a steady one %.1f M: %.2fx\n", f / 1e6, s / 1e6, f / s }'
rm -rf "$work"
QT_QPA_PLATFORM=offscreen build/default/bench/corvanel_press_costs memory 2>/dev/null

echo "== The history window, Xvfb"
xvfb-run -a "${XVFB_SCREEN[@]}" env QT_QPA_PLATFORM=xcb bench/history_bench.py build/default

echo "== The worst pastes in a focused box, Xvfb"
xvfb-run -a "${XVFB_SCREEN[@]}" env QT_QPA_PLATFORM=xcb build/default/bench/corvanel_paste_bench 2>/dev/null

echo "== corvanel-cli against awk"
bench/cli_bench.py build/default
