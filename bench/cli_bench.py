#!/usr/bin/env python3
"""corvanel-cli against /bin/true, each a whole process from start to exit.

The two are run in turn, A B A B ..., so both see the same machine; the script prints the median
and minimum wall time of each and their ratio.

    bench/cli_bench.py [--runs N] BUILD_DIR
"""
import argparse
import os
import statistics
import subprocess
import time


def wall(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory, e.g. build/default")
    parser.add_argument("--runs", type=int, default=200, help="runs of each program")
    args = parser.parse_args()
    commands = {
        "corvanel-cli": [os.path.join(args.build, "cli", "corvanel-cli"), "--format", "csv",
                         "123456789012", "360"],
        "/bin/true": ["/bin/true"],
    }
    times = {name: [] for name in commands}
    for command in commands.values():  # warm the caches once
        wall(command)
    for _ in range(args.runs):
        for name, command in commands.items():
            times[name].append(wall(command))
    print(f"a whole run, {args.runs} runs each, alternating")
    print(f"{'':14} {'median ms':>10} {'min ms':>8}")
    for name in commands:
        print(f"{name:14} {statistics.median(times[name]) * 1e3:10.2f} "
              f"{min(times[name]) * 1e3:8.2f}")
    ratio = statistics.median(times["corvanel-cli"]) / statistics.median(times["/bin/true"])
    print(f"{'ratio':14} {ratio:10.2f}")


if __name__ == "__main__":
    main()
