#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 20), all at once.
# Usage: tools/fuzz.sh [SECONDS]
# New inputs go to a temporary corpus; the committed seeds in tests/fuzz/corpus stay as they are.
# A failing input is kept as build/fuzz/crash-* and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
targets=(FuzzParseNumber FuzzFormatResult FuzzCalculate FuzzExpression)
# The input boxes hold up to 32,767 characters, of up to three bytes each in UTF-8: reading
# numbers is fuzzed with texts that long, the others with libFuzzer's default of 4,096 bytes.
declare -A max_len=([FuzzParseNumber]=98304)
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  # A run stuck on one input (a reading that never ends) fails after 10 seconds.
  build/fuzz/tests/fuzz/$t -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    ${max_len[$t]:+-max_len=${max_len[$t]}} \
    -artifact_prefix="build/fuzz/crash-$t-" "$work/$t" "tests/fuzz/corpus/$t" \
    >"$work/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/${targets[$i]}.log")"
  else
    echo "${targets[$i]} FAILED:"
    tail -n 40 "$work/${targets[$i]}.log"
    failed=1
  fi
done
exit $failed
