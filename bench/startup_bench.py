#!/usr/bin/env python3
"""Start-up of the real window against the least Qt window that shows Chinese text.

Each program is run from process start to each moment of its start-up (bench/StartupProbe.h:
the window mapped, its first paint, fully built with everything painted), where it prints the
monotonic clock and leaves at once. The two are run in turn, A B A B ..., with a pause between
runs so that one run's exit does not overlap the next's start; the script prints the median and
minimum of each, their ratio, and the peak resident memory of each. With --callgrind it also
counts the instructions to each moment, which a shared machine cannot disturb.

    bench/startup_bench.py [--runs N] [--moment M] [--pause S] [--callgrind] BUILD_DIR

The display is whatever QT_QPA_PLATFORM and DISPLAY say: offscreen, or an X server such as
Xvfb (bench/run_benchmarks.sh runs both).
"""
import argparse
import os
import re
import subprocess
import tempfile

import sidebyside


MOMENTS = ("mapped", "first-paint", "fully-built")


def instructions(program, moment):
    result = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program, moment],
        capture_output=True, text=True, check=True)
    # The program's own count: a child it forks (as the X11 platform does) reports its own.
    pid = re.search(r"==(\d+)==", result.stderr).group(1)
    return int(re.search(rf"=={pid}== Collected : (\d+)", result.stderr).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory, e.g. build/default")
    parser.add_argument("--runs", type=int, default=40, help="runs of each program")
    parser.add_argument("--moment", choices=MOMENTS + ("all",), default="all",
                        help="the moment the times run to (default: each in turn)")
    parser.add_argument("--pause", type=float, default=0.2,
                        help="seconds between runs (default 0.2)")
    parser.add_argument("--callgrind", action="store_true",
                        help="also count the instructions to each moment")
    args = parser.parse_args()
    programs = {
        "window": os.path.join(args.build, "bench", "corvanel_startup_form"),
        "baseline": os.path.join(args.build, "bench", "corvanel_startup_baseline"),
    }
    platform = os.environ.get("QT_QPA_PLATFORM", "xcb")
    if "XDG_RUNTIME_DIR" not in os.environ:
        os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp()
    for moment in MOMENTS if args.moment == "all" else (args.moment,):
        times, memory = sidebyside.alternate(
            {name: [p, moment] for name, p in programs.items()}, args.runs,
            pause=args.pause, clock_from_output=True)
        sidebyside.report(f"start-up to {moment}, {platform}, {args.runs} runs each, "
                          f"alternating, {args.pause} s apart", times, memory)
    if args.callgrind:
        for moment in MOMENTS:
            counts = {name: instructions(program, moment) for name, program in programs.items()}
            print(f"instructions to {moment}: window {counts['window'] / 1e6:.1f} M, "
                  f"baseline {counts['baseline'] / 1e6:.1f} M, "
                  f"ratio {counts['window'] / counts['baseline']:.3f}")


if __name__ == "__main__":
    main()
