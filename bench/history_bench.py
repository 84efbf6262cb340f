#!/usr/bin/env python3
"""The history window's costs, counted by callgrind and timed, on the display it is given
(bench/run_benchmarks.sh runs it under Xvfb):

- 复制全部 of a thousand rings: its instructions and wall time, to the clipboard owned;
- what a paste then takes (the HTML and the text, made when asked for): instructions an output
  byte;
- a paste of it by another program (xclip, through the X server), as HTML and as text, beside
  xclip's own run on a clipboard of one character;
- the window's first opening against a plain QTreeWidget of the same rows, to the first paint;
- fifty presses of 计算 with the window open against the same with it closed, in instructions
  and in CPU time, each counted with what the window and its list do in the 60 ms after it
  (medians of the runs, taken in turn).

    bench/history_bench.py [--runs N] BUILD_DIR
"""
import argparse
import os
import re
import statistics
import subprocess


def instructions(program, step):
    result = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
         "--toggle-collect=*Measured*", program, step],
        capture_output=True, text=True, check=True)
    pid = re.search(r"==(\d+)==", result.stderr).group(1)
    count = int(re.search(rf"=={pid}== Collected : (\d+)", result.stderr).group(1))
    return count, result.stdout


def milliseconds(program, step):
    out = subprocess.run([program, step], capture_output=True, text=True, check=True).stdout
    return float(re.search(r"([\d.]+) ms", out).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory, e.g. build/default")
    parser.add_argument("--runs", type=int, default=7, help="runs of each timed step")
    args = parser.parse_args()
    program = os.path.join(args.build, "bench", "corvanel_history_costs")

    copy, _ = instructions(program, "copy")
    copy_ms = statistics.median(milliseconds(program, "copy") for _ in range(args.runs))
    print(f"copy of 1000 rings: {copy / 1e6:.1f} M instructions, {copy_ms:.2f} ms to the "
          f"clipboard owned (a 60 Hz frame is 16.7 ms)")
    paste, out = instructions(program, "paste")
    size = int(re.search(r"(\d+) bytes", out).group(1))
    print(f"paste of it: {paste / 1e6:.1f} M instructions for {size / 1e6:.1f} M bytes: "
          f"{paste / size:.2f} an output byte")
    print(subprocess.run([program, "xclip"], capture_output=True, text=True,
                         check=True).stdout.strip())
    opened, _ = instructions(program, "open")
    plain, _ = instructions(program, "plain-open")
    print(f"first open: {opened / 1e6:.1f} M instructions, a plain tree {plain / 1e6:.1f} M: "
          f"{opened / plain:.2f}x")
    shown, _ = instructions(program, "press-open")
    hidden, _ = instructions(program, "press-closed")
    times = {"press-open": [], "press-closed": []}
    for _ in range(args.runs):
        for step in times:
            times[step].append(milliseconds(program, step))
    open_ms = statistics.median(times["press-open"])
    closed_ms = statistics.median(times["press-closed"])
    print(f"a press, the window open: {shown / 50 / 1e6:.2f} M instructions, {open_ms:.2f} ms of CPU; "
          f"closed: {hidden / 50 / 1e6:.2f} M, {closed_ms:.2f} ms: {shown / hidden:.2f}x and "
          f"{open_ms / closed_ms:.2f}x")


if __name__ == "__main__":
    main()
