#!/usr/bin/env bash
# Static checks on the program's own sources: formatting, clang-tidy and cppcheck.
# Needs the compile commands of the default build (cmake --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files 'calc/*.cpp' 'calc/*.h' 'ui/*.cpp' 'ui/*.h' 'app/*.cpp' \
  'bench/*.cpp' 'bench/*.h' 'tests/*.cpp' 'tests/fuzz/*.cpp' 'tests/fuzz/*.h' 'tools/*.cpp')

echo "-- clang-format"
clang-format --dry-run -Werror "${sources[@]}"

echo "-- clang-tidy"
run-clang-tidy-14 -quiet -p build/default "$PWD/(calc|ui|app|bench)/" >build/default/clang-tidy.log 2>&1 || {
  grep -E 'warning:|error:' build/default/clang-tidy.log | sort -u
  exit 1
}

echo "-- cppcheck"
cppcheck --quiet --enable=warning,performance,portability --std=c++20 --library=qt \
  --inline-suppr --error-exitcode=1 -I calc -I ui calc ui app bench tests/fuzz
echo "static checks clean"
