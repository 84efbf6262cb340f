#!/usr/bin/env bash
# Builds everything and runs every test. Installs whatever is missing first.
#   1. the optimised build and its tests (the core, the window offscreen, the install check),
#      and the program alone as tools/run.sh builds it
#   2. the same suites under AddressSanitizer and UndefinedBehaviorSanitizer, leaks checked
#   3. the fuzz targets, a short bounded run each over the committed seeds
#   4. static checks: clang-format, clang-tidy, cppcheck
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh test
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "== Build and test"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default | tee -a "$log"

echo "== The program alone, as tools/run.sh builds it (no warning there either)"
cmake --preset app >/dev/null
cmake --build --preset app

echo "== Under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan | tee -a "$log"

echo "== Fuzzing (bounded regression run)"
tools/fuzz.sh 20

echo "== Static checks"
tools/check.sh
# One closing line for both test runs (the fuzz and static checks fail the script on their own).
total=$(grep -oE 'tests failed out of [0-9]+' "$log" | awk '{s += $5} END {print s + 0}')
failed=$(grep -oE '[0-9]+ tests failed out of' "$log" | awk '{s += $1} END {print s + 0}')
echo "All checks passed."
echo "tests: $((total - failed)) passed, $failed failed"
