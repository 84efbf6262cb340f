#!/usr/bin/env python3
"""corvanel-cli side by side with the simplest tools, each a whole process from start to exit.

One ring against awk printing one line; a list of pairs against the least C++ program that
writes the same rows (bench/ListFloor.cpp: one buffer, integer formatting) and an awk
one-liner that prints the same 66 numbers a line with printf "%.3f" (the floor any script
meets), at two lengths, so that the time a line and its growth with the length show; the list
into a pipe (the user's case) beside into /dev/null. (Its memory is checked in the tests:
a list runs within 16 MiB of address space.)

    bench/cli_bench.py [--runs N] [--lines N] BUILD_DIR
"""
import argparse
import os
import random
import subprocess
import tempfile

import sidebyside

# The floor: awk printing a ring's numbers for each line, with the fractions of the program's
# own table (as corvanel_print_divisions prints it) written into it.
def floor(build):
    rows = subprocess.run([os.path.join(build, "tools", "corvanel_print_divisions")],
                          capture_output=True, text=True, check=True).stdout.split("\n")
    fractions = " ".join(row.split()[2] for row in rows if row)
    return ('BEGIN { n = split("%s", f, " ") } '
            '{ for (i = 1; i <= n; i++) printf "%%.3f,%%.3f\\n", $1 + $1 * f[i], '
            '$2 - $2 * (1 - f[i]) }' % fractions)


def table(build):
    return subprocess.run([os.path.join(build, "tools", "corvanel_print_divisions")],
                          capture_output=True, text=True, check=True).stdout


def pairs(path, lines):
    random.seed(1)
    with open(path, "w") as f:
        for _ in range(lines):
            f.write(f"{random.randint(1, 100000) / random.choice([1, 10, 100, 1000])} "
                    f"{random.randint(1, 1000)}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory, e.g. build/default")
    parser.add_argument("--runs", type=int, default=100, help="runs of a one-ring command")
    parser.add_argument("--lines", type=int, default=200000, help="lines of the longer list")
    args = parser.parse_args()
    cli = os.path.join(args.build, "cli", "corvanel-cli")
    awk = "/usr/bin/awk"

    times, memory = sidebyside.alternate({
        "corvanel-cli": [cli, "--format", "csv", "123456789012", "360"],
        "awk BEGIN": [awk, "BEGIN { print 1 }"],
    }, args.runs)
    sidebyside.report(f"one ring, a whole run, {args.runs} runs each, alternating", times)

    floor_program = os.path.join(args.build, "bench", "corvanel_list_floor")
    with tempfile.TemporaryDirectory() as work:
        for lines in (args.lines // 4, args.lines):
            path = os.path.join(work, f"{lines}.txt")
            pairs(path, lines)
            # Into a pipe, as a script reads it, beside /dev/null, the kinder case; the floor both
            # ways too.
            times, memory = sidebyside.alternate({
                "corvanel-cli - | cat": (["/bin/sh", "-c", f'"{cli}" - < "{path}" | cat > /dev/null'],
                                          None),
                "corvanel-cli - >/dev/null": ([cli, "-"], path),
                "C++ floor | cat": (["/bin/sh", "-c",
                                     f'"{floor_program}" "$0" < "{path}" | cat > /dev/null',
                                     table(args.build)], None),
                "C++ floor >/dev/null": ([floor_program, table(args.build)], path),
                "awk floor": ([awk, floor(args.build), path], None),
            }, 5)
            sidebyside.report(f"a list of {lines} pairs, 5 runs each, alternating; per line",
                              times, unit=1e6, unit_name="us", per={name: lines for name in times})


if __name__ == "__main__":
    main()
