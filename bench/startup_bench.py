#!/usr/bin/env python3
"""Start-up of the real window against the least Qt window that shows Chinese text.

Each program is run from process start to its first paint having been delivered (it prints the
monotonic clock then and leaves at once). The two are run in turn, A B A B ..., so both see the
same machine; the script prints the median and minimum of each, their ratio, and the peak
resident memory of each. With --callgrind it also counts the instructions to the first paint,
which a shared machine cannot disturb.

    bench/startup_bench.py [--runs N] [--callgrind] BUILD_DIR

The display is whatever QT_QPA_PLATFORM and DISPLAY say: offscreen, or an X server such as
Xvfb (bench/run_benchmarks.sh runs both).
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program):
    """Returns (seconds to first paint, peak RSS in KiB) for one run."""
    read_end, write_end = os.pipe()
    start = time.monotonic_ns()
    pid = os.posix_spawn(program, [program], os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, write_end, 1),
                                       (os.POSIX_SPAWN_CLOSE, read_end)])
    os.close(write_end)
    with os.fdopen(read_end) as out:
        printed = out.read().strip()
    _, status, usage = os.wait4(pid, 0)
    if status != 0 or not printed:
        sys.exit(f"{program} failed (status {status})")
    return (int(printed) - start) / 1e9, usage.ru_maxrss


def instructions(program):
    result = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program],
        capture_output=True, text=True, check=True)
    # The program's own count: a child it forks (as the X11 platform does) reports its own.
    pid = re.search(r"==(\d+)==", result.stderr).group(1)
    return int(re.search(rf"=={pid}== Collected : (\d+)", result.stderr).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory, e.g. build/default")
    parser.add_argument("--runs", type=int, default=40, help="runs of each program")
    parser.add_argument("--callgrind", action="store_true", help="also count instructions")
    args = parser.parse_args()
    programs = {
        "window": os.path.join(args.build, "bench", "corvanel_startup_form"),
        "baseline": os.path.join(args.build, "bench", "corvanel_startup_baseline"),
    }
    platform = os.environ.get("QT_QPA_PLATFORM", "xcb")
    if "XDG_RUNTIME_DIR" not in os.environ:
        os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp()
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    for name, program in programs.items():  # warm the caches once
        run_once(program)
    for _ in range(args.runs):
        for name, program in programs.items():
            seconds, rss = run_once(program)
            times[name].append(seconds)
            memory[name].append(rss)

    print(f"start-up to the first paint, {platform}, {args.runs} runs each, alternating")
    print(f"{'':10} {'median ms':>10} {'min ms':>8} {'peak RSS MiB':>13}")
    for name in programs:
        print(f"{name:10} {statistics.median(times[name]) * 1e3:10.1f} "
              f"{min(times[name]) * 1e3:8.1f} {statistics.median(memory[name]) / 1024:13.1f}")
    ratio = statistics.median(times["window"]) / statistics.median(times["baseline"])
    ratio_min = min(times["window"]) / min(times["baseline"])
    ratio_rss = statistics.median(memory["window"]) / statistics.median(memory["baseline"])
    print(f"{'ratio':10} {ratio:10.2f} {ratio_min:8.2f} {ratio_rss:13.2f}")
    if args.callgrind:
        counts = {name: instructions(program) for name, program in programs.items()}
        print(f"instructions to the first paint: window {counts['window']:,}, "
              f"baseline {counts['baseline']:,}, ratio {counts['window'] / counts['baseline']:.2f}")


if __name__ == "__main__":
    main()
