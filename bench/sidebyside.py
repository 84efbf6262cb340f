"""Runs commands side by side and reports them: what the benchmark scripts share.

Each command is run in turn, A B A B ..., after one warm-up run each, so that all see the same
machine; the report gives the median and minimum of each, the peak resident memory, and each
command's median against the last one's (the baseline).
"""
import os
import statistics
import time


def run(command, stdin=None, clock_from_output=False):
    """(seconds, peak RSS in KiB) of one run of a command (a list). Its output goes to /dev/null;
    with clock_from_output, through a pipe instead: the command prints the CLOCK_MONOTONIC
    nanosecond it counts to (its first paint), and that is the end of the run."""
    read_end, write_end = os.pipe()
    actions = [(os.POSIX_SPAWN_CLOSE, read_end)]
    if clock_from_output:
        actions.append((os.POSIX_SPAWN_DUP2, write_end, 1))
    else:
        actions.append((os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0))
    if stdin:
        actions.append((os.POSIX_SPAWN_OPEN, 0, stdin, os.O_RDONLY, 0))
    start = time.monotonic_ns()
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=actions)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as out:
        printed = out.read()
    _, status, usage = os.wait4(pid, 0)
    end = time.monotonic_ns()
    if status != 0:
        raise SystemExit(f"{command[0]} failed (status {status})")
    if clock_from_output:
        end = int(printed.strip())
    return (end - start) / 1e9, usage.ru_maxrss


def alternate(commands, runs, pause=0, **options):
    """Times and peak memory of each named command over the runs, taken in turn, `pause` seconds
    apart. commands maps a name to (command, stdin) or to a command."""
    to_run = {name: c if isinstance(c, tuple) else (c, None) for name, c in commands.items()}
    times = {name: [] for name in to_run}
    memory = {name: [] for name in to_run}
    for command, stdin in to_run.values():  # warm the caches once
        run(command, stdin, **options)
    for _ in range(runs):
        for name, (command, stdin) in to_run.items():
            if pause:
                time.sleep(pause)
            seconds, rss = run(command, stdin, **options)
            times[name].append(seconds)
            memory[name].append(rss)
    return times, memory


def report(title, times, memory=None, unit=1e3, unit_name="ms", per=None):
    """Prints the medians and minimums of each, its peak memory where given, and each against
    the last (the baseline); per divides the times (seconds a line, say) where given, by name.
    A child started from this process counts this process's own memory in its peak, about 14
    MiB: memory is worth giving only for programs well above that."""
    names = list(times)
    baseline = names[-1]
    print(title)
    print(f"{'':16} {'median ' + unit_name:>12} {'min ' + unit_name:>10}"
          + (f" {'peak MiB':>9}" if memory else "") + f" {'ratio':>7}")
    for name in names:
        scale = unit / (per or {}).get(name, 1)
        ratio = statistics.median(times[name]) / statistics.median(times[baseline])
        peak = f" {statistics.median(memory[name]) / 1024:9.1f}" if memory else ""
        print(f"{name:16} {statistics.median(times[name]) * scale:12.3f} "
              f"{min(times[name]) * scale:10.3f}{peak} {ratio:7.3f}")
