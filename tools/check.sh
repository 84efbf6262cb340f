#!/usr/bin/env bash
# Static checks on the sources: formatting, clang-tidy and cppcheck, over every C++ source and
# header of the repository, the tests, benchmarks and tools included.
# Needs the compile commands of the default build (cmake --preset default), and of the fuzz
# build for the fuzz targets (tools/fuzz.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."

# Every C++ source and header the repository holds: a new folder is in without naming it here.
mapfile -t sources < <(git ls-files '*.cpp' '*.h' | sort)
mapfile -t folders < <(printf '%s\n' "${sources[@]}" | xargs -n1 dirname | sort -u)

echo "-- clang-format"
clang-format --dry-run -Werror "${sources[@]}"

echo "-- clang-tidy"
# The headers read are the repository's own, wherever it is cloned: the pattern is made from
# its path here, so that no folder has to be named (and Qt's and the system's are left alone).
root=$(printf '%s' "$PWD" | sed 's/[][\.*^$+?(){}|/]/\\&/g')
headers="^$root/.*\.h$"
tidy() { # tidy BUILD_DIR FILE_PATTERN
  run-clang-tidy -quiet -p "$1" -header-filter="$headers" "$2" >"$1/clang-tidy.log" 2>&1 || {
    grep -E 'warning:|error:' "$1/clang-tidy.log" | sort -u
    return 1
  }
}
status=0
tidy build/default "^$root/(?!tests/fuzz/|build/).*\.cpp$" || status=1
if [ -f build/fuzz/compile_commands.json ]; then
  tidy build/fuzz "^$root/tests/fuzz/.*\.cpp$" || status=1
else
  echo "(no fuzz build: tests/fuzz not read; tools/fuzz.sh makes it)"
fi
[ $status = 0 ] || exit 1

echo "-- cppcheck"
includes=()
for f in "${folders[@]}"; do includes+=(-I "$f"); done
cppcheck --quiet --enable=warning,performance,portability --std=c++20 --library=qt \
  --inline-suppr --error-exitcode=1 "${includes[@]}" "${folders[@]}"
echo "static checks clean"
