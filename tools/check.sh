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

echo "-- rooms"
# A room sees its own headers and those of the rooms below it, and no others: a file of
# ui/boxes that includes a header of ui/window does not build; one that includes its own
# room's, and the core's, does.
probe() { # probe ROOM_SOURCE HEADER: whether a file of that room including HEADER compiles
  python3 - "$1" "$2" <<'PROBE'
import json, os, shlex, subprocess, sys, tempfile
source, header = sys.argv[1], sys.argv[2]
entries = json.load(open("build/default/compile_commands.json"))
entry = next(e for e in entries if e["file"].endswith("/" + source))
words = shlex.split(entry["command"])
with tempfile.TemporaryDirectory() as scratch:
    probe = os.path.join(scratch, "Probe.cpp")
    open(probe, "w").write('#include "%s"\n' % header)
    cut = words[:words.index("-o")] + ["-fsyntax-only", probe]
    cut = [w for w in cut if w != entry["file"] and w != "-c"]
    sys.exit(subprocess.run(cut, cwd=entry["directory"], capture_output=True).returncode)
PROBE
}
probe ui/boxes/TextBox.cpp ui/boxes/BoxText.h || { echo "a room cannot include its own header"; exit 1; }
probe ui/boxes/TextBox.cpp calc/Ring.h || { echo "a room cannot include a room below it"; exit 1; }
if probe ui/boxes/TextBox.cpp ui/window/Form1.h; then
  echo "ui/boxes can include ui/window/Form1.h: an include that reaches up builds"
  exit 1
fi
if probe calc/Ring.cpp system/Charset.h; then
  echo "the core can include system/Charset.h: the core reaches up"
  exit 1
fi
echo "an include that reaches up fails the build"

echo "-- cppcheck"
cppcheck --quiet --enable=warning,performance,portability --std=c++20 --library=qt \
  --inline-suppr --suppress=normalCheckLevelMaxBranches --error-exitcode=1 -I . "${folders[@]}"
echo "static checks clean"
