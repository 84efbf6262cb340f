#!/usr/bin/env bash
# Writes every fixture the tests compare with, from its generator: the results' three-decimal
# texts (tests/data/format_cases.txt, from the program's division table), the arithmetic
# (tests/data/expression_cases.txt) and the tables' bytes (tests/data/tables/*).
#   tools/regenerate-fixtures.sh [BUILD_DIR [OUT_DIR]]
# BUILD_DIR (default build/default) holds the tools it runs; OUT_DIR (default tests/data) is where
# they go. A test (Fixtures) writes them into a fresh folder and compares that with tests/data.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
out=${2:-tests/data}
mkdir -p "$out/tables"
python3 tests/data/make_format_cases.py "$build/tools/corvanel_print_divisions" \
  >"$out/format_cases.txt"
python3 tests/data/make_expression_cases.py >"$out/expression_cases.txt"
"$build/tools/corvanel_write_table_fixtures" "$out/tables"
