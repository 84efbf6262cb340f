#!/usr/bin/env python3
"""The window timed from outside, as its user meets it: the X server's own report of changed
pixels (DAMAGE) against an exec or a click made through XTest (bench/OutsideClock.cpp).

- start-up, exec to the final pixels, the real program against the least Qt window that shows
  Chinese text (bench/StartupBaseline.cpp), taken in turn;
- a press of 计算 with X and Y both new, click to the last of the 66 boxes, against a press of a
  bare button that changes nothing (bench/BareButton.cpp); then the kinder press with X alone
  new.

Run it on an X display (bench/run_benchmarks.sh runs it under Xvfb, with and without a window
manager, pinned to four cores):

    bench/outside_bench.py [--runs N] BUILD_DIR
"""
import argparse
import os
import random
import re
import statistics
import subprocess
import time

QUIET_START_MS = 700  # no change for this long: the start-up is over
QUIET_PRESS_MS = 250  # the same for a press (a cursor blinks every 500 ms)


def clock(build, *args):
    out = subprocess.run([os.path.join(build, "bench", "corvanel_outside_clock"), *map(str, args)],
                         capture_output=True, text=True, check=True).stdout
    return float(out.strip())


def window_origin(title):
    """Where the window's own area starts on the screen, inside any frame a window manager
    drew."""
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            info = subprocess.run(["xwininfo", "-id", found[0]], capture_output=True, text=True,
                                  check=True).stdout
            x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
            y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
            time.sleep(0.3)  # mapped and placed
            return x, y
        time.sleep(0.1)
    raise SystemExit(f"no window {title}")


def layout(build):
    out = subprocess.run([os.path.join(build, "tools", "corvanel_print_layout")],
                         capture_output=True, text=True, check=True).stdout
    return {name: (int(x), int(y)) for name, x, y in (line.split() for line in out.splitlines())}


def type_into(at, text):
    subprocess.run(["xdotool", "mousemove", str(at[0]), str(at[1]), "click", "1",
                    "key", "ctrl+a", "type", "--delay", "0", "--", text], check=True)


def median_press(build, program, clicks, inputs=None, args=()):
    """Median ms from a click on 计算 to the last changed pixel, over the clicks; before each,
    `inputs` (a function of the run) types new texts into the boxes it names."""
    process = subprocess.Popen([program, *args], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        x0, y0 = window_origin("Corvanel")
        places = layout(build)
        at = lambda name: (x0 + places[name][0], y0 + places[name][1])
        times = []
        for run in range(clicks + 1):
            if inputs:
                for box, text in inputs(run).items():
                    type_into(at(box), text)
            button = at("Command1")
            taken = clock(build, "click", button[0], button[1], QUIET_PRESS_MS)
            if run > 0:  # the first press makes what later ones reuse
                times.append(taken)
        return statistics.median(times), min(times)
    finally:
        process.terminate()
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build directory, e.g. build/default")
    parser.add_argument("--runs", type=int, default=20, help="runs of each")
    args = parser.parse_args()
    build = args.build
    app = os.path.join(build, "app", "corvanel")
    bare = os.path.join(build, "bench", "corvanel_startup_baseline")

    starts = {"corvanel": [], "bare window": []}
    for _ in range(args.runs):
        starts["corvanel"].append(clock(build, "start", QUIET_START_MS, app))
        starts["bare window"].append(clock(build, "start", QUIET_START_MS, bare, "stay"))
    real = statistics.median(starts["corvanel"])
    least = statistics.median(starts["bare window"])
    print(f"start-up, exec to the final pixels, {args.runs} runs each in turn: corvanel "
          f"{real:.1f} ms (least {min(starts['corvanel']):.1f}), bare window {least:.1f} ms "
          f"(least {min(starts['bare window']):.1f}): {real / least:.2f}x")

    random.seed(1)
    both = lambda run: {"Text1": f"{random.randint(1, 10**8)}.{run % 1000:03d}",
                        "Text2": f"-{random.randint(1, 10**7)}.5"}
    x_only = lambda run: {"Text1": f"{random.randint(1, 10**8)}.{run % 1000:03d}"}
    press, press_least = median_press(build, app, args.runs, both)
    kinder, _ = median_press(build, app, args.runs, x_only)
    button, button_least = median_press(build, os.path.join(build, "bench", "corvanel_bare_button"),
                                        args.runs)
    print(f"a press, X and Y new, click to the last changed pixel: {press:.2f} ms (least "
          f"{press_least:.2f}); a bare button's press {button:.2f} ms (least {button_least:.2f}): "
          f"+{press - button:.2f} ms; a 60 Hz frame is 16.7 ms")
    print(f"kinder: X alone new, {kinder:.2f} ms: +{kinder - button:.2f} ms")


if __name__ == "__main__":
    main()
