#!/usr/bin/env bash
# Static checks on the program's own sources: formatting, clang-tidy and cppcheck.
# Needs the compile commands of the default build (cmake --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."

# Every folder of C++ sources, once: the checks below all take this list.
folders=(calc files ui app cli bench tests tests/fuzz tools)
mapfile -t sources < <(for f in "${folders[@]}"; do git ls-files "$f/*.cpp" "$f/*.h"; done | sort -u)

echo "-- clang-format"
clang-format --dry-run -Werror "${sources[@]}"

echo "-- clang-tidy"
# Only the program's own sources: the tests' macros (Qt Test, GoogleTest) are not its style.
run-clang-tidy-14 -quiet -p build/default "$PWD/(calc|files|ui/[a-z]+|app|cli|bench|tools)/[^/]*\.cpp$" \
  >build/default/clang-tidy.log 2>&1 || {
  grep -E 'warning:|error:' build/default/clang-tidy.log | sort -u
  exit 1
}

echo "-- cppcheck"
cppcheck --quiet --enable=warning,performance,portability --std=c++20 --library=qt \
  --inline-suppr --error-exitcode=1 -I calc -I files -I ui/boxes -I ui/wheel -I ui/takeout \
  -I ui/history -I ui/window -I cli "${folders[@]}"
echo "static checks clean"
