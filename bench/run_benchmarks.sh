#!/usr/bin/env bash
# Runs every benchmark and prints its figures: the core against the standard library, start-up
# against a bare Chinese-text window (offscreen and under Xvfb, with instruction counts), a press
# of 计算 through the real window under Xvfb, a press and the idle load with the worst pastes in
# a focused box, and corvanel-cli against awk, for one ring and for a list of pairs.
# Usage: bench/run_benchmarks.sh [RUNS]   (start-up runs of each program; default 40)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-40}
tools/setup.sh test >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
. tools/window.sh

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

echo "== The worst pastes in a focused box, Xvfb"
xvfb-run -a "${XVFB_SCREEN[@]}" env QT_QPA_PLATFORM=xcb build/default/bench/corvanel_paste_bench 2>/dev/null

echo "== corvanel-cli against awk"
bench/cli_bench.py build/default
