#!/usr/bin/env bash
# Builds everything and runs every test. Installs whatever is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh test

echo "== Build and test"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default
