#!/usr/bin/env python3
"""Finds the slips the tests let through: makes one-line changes to the program's C++ and runs
the suite on each.

For every C++ line of the program (calc/, system/, cli/, files/, ui/, app/) changed since a base
revision, or every line of the files named, it makes the usual one-line slips, one at a time:

    <  <->  <=      >  <->  >=      ==  <->  !=      &&  <->  ||
    a ! dropped     an integer literal +1 and -1     true <-> false
    a call that is a statement of its own removed     break <-> continue
    an assignment, += or ++ that is a statement of its own removed
    one flag dropped from a | list (O_CLOEXEC | O_EXCL -> O_CLOEXEC)
    an if's or a while's condition replaced by true, and by false
    two plain arguments of a call swapped (f(a, b) -> f(b, a))
    a returned value replaced by its type's default (return {};)
    a default or an escape button swapped for another button the same box adds

and for each one builds the default preset (less the benchmarks, which no test runs) and runs
`ctest --preset default -E Install` with a timeout (the install test too for a slip in app/,
which only it runs), then puts the line back. A slip that does not build is not counted; one that builds and
passes every test survives, and is printed with its file:line and the change.

It works on clean clones of the work tree (the commits, and what is not committed yet), one per
worker, in a folder of its own: never on the checkout it is started from. Each clone is built
once; after that a slip rebuilds only what it touches.

    tools/mutate.py [--base REV] [-j WORKERS] [--timeout SECONDS] [--limit N] [--keep DIR]
                    [--named LIST] [FILE ...]

    --base REV     the revision the changed lines are counted from (default: origin/main where
                   there is one, else HEAD~1); ignored where files are named
    FILE ...       every line of these files (or of the files under these folders) instead
    -j WORKERS     clones working side by side (default: a quarter of the processors); each
                   runs its suite with the processors shared out
    --timeout S    the longest a slip's suite may run before it counts as caught (default 120)
    --limit N      at most N slips, spread evenly over those found (default: all)
    --keep DIR     where the clones are made and kept for the next run (default: a new folder
                   under /tmp, removed at the end); a kept clone is brought up to date
    --named LIST   the slips written in a file instead, one a line: PATH OLD ==> NEW, the first
                   line of PATH (PATH#N: the N-th) that holds OLD having it replaced by NEW (tools/named_slips.txt:
                   the ones that were once let through)
    --list         print the slips that would be made, and make none

The figures at the end: slips made, caught (a test failed or the suite ran out of time), and
survived; the ones that did not build are counted apart. A survivor is either caught by a new
test, or named in the change's note as equivalent (no behaviour differs), with why.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

SOURCE_DIRS = ("calc/", "system/", "cli/", "files/", "ui/", "app/")
SOURCE_ENDINGS = (".cpp", ".h")

# Each slip: a pattern and what takes its place. Binary operators stand between spaces in this
# code (clang-format writes them so), which tells them from template brackets, arrows and shifts.
SWAPS = [
    (r" < ", " <= "), (r" <= ", " < "),
    (r" > ", " >= "), (r" >= ", " > "),
    (r" == ", " != "), (r" != ", " == "),
    (r" && ", " || "), (r" \|\| ", " && "),
    (r"\btrue\b", "false"), (r"\bfalse\b", "true"),
    (r"\bbreak;", "continue;"), (r"\bcontinue;", "break;"),
    (r"(?<=[(\s])!(?=[\w(*])", ""),
]
LITERAL = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")
# A call that is a whole statement on its line: a name (with ::, . or ->), its arguments, ";".
CALL_STATEMENT = re.compile(r"^(\s*)(?!return\b|delete\b|throw\b|co_\w+\b)"
                            r"[A-Za-z_][\w:]*(?:(?:\.|->)[A-Za-z_]\w*)*\(.*\);\s*$")


# An assignment (=, +=, |= ...) or an increment that is a whole statement on its line: a name,
# member or element on its left, no type before it.
ASSIGN_STATEMENT = re.compile(r"^(\s*)(?:(?:\+\+|--)[A-Za-z_][\w.\->\[\]]*|"
                              r"\*?[A-Za-z_][\w.\->\[\]]*(?:\+\+|--|\s*(?:[-+*/|&^%]|<<|>>)?=(?!=).+));\s*$")
# One name of a list of flags joined by |: each is dropped in turn.
FLAG = re.compile(r"\b[A-Za-z_][\w:]*\b")
CONDITION = re.compile(r"\b(if|while) \(")
SWAPPABLE_CALL = re.compile(r"\b([A-Za-z_]\w*)\(([A-Za-z_][\w.]*), ([A-Za-z_][\w.]*)\)")
# A returned value; not one that is its type's default already (the slip would change nothing).
RETURN = re.compile(r"^(\s*)return (?!(?:\{\}|std::nullopt|nullptr|false|0|0u|\"\"|QString\(\)|"
                    r"std::string\(\)|Q[A-Za-z]+\(\));)(.+);\s*$")
BUTTON_CHOICE = re.compile(r"\b(setDefaultButton|setEscapeButton)\((\w+)\)")
ADDED_BUTTON = re.compile(r"\b(\w+) = \w+(?:\.|->)addButton\(")


def matching_parenthesis(code, opening):
    """Where the parenthesis opened at `opening` closes on the line, or None."""
    depth = 0
    for i in range(opening, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return None


def flag_lists(code):
    """(start, end) of each name in a run of two or more names joined by ' | '."""
    names = []
    for m in re.finditer(r"(?:\b[A-Za-z_][\w:]*\b \| )+\b[A-Za-z_][\w:]*\b", code):
        names += [(m.start() + f.start(), m.start() + f.end()) for f in FLAG.finditer(m.group(0))]
    return names


def git(args, cwd, **kwargs):
    return subprocess.run(["git", *args], cwd=cwd, check=True, capture_output=True, text=True,
                          **kwargs).stdout


def masked(line):
    """The line with its string and character literals and its comment blanked, so that no slip
    is made inside them; the same length, so that places in it stand for places in the line."""
    out = []
    i = 0
    while i < len(line):
        c = line[i]
        if line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        if c == "'" and i > 0 and line[i - 1].isalnum():  # a digit separator: 200'000
            out.append(c)
            i += 1
            continue
        if c in "\"'":
            j = i + 1
            while j < len(line) and line[j] != c:
                j += 2 if line[j] == "\\" else 1
            j = min(j + 1, len(line))
            out.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
            continue
        out.append(c)
        i += 1
    return "".join(out)[:len(line)]


def masked_raw(line):
    """The line with its comment blanked: where a raw string literal may start."""
    return line.split("//", 1)[0]


def slips_of(line, nearby=()):
    """(description, new line) for every slip of one line of code; nearby: the lines around it,
    where a box's other buttons are found."""
    stripped = line.strip()
    if (not stripped or stripped.startswith(("//", "#", "*", "/*")) or "static_assert" in line
            or stripped.startswith(("case ", "default:"))):
        return []
    code = masked(line)
    found = []
    for pattern, replacement in SWAPS:
        for m in re.finditer(pattern, code):
            new = line[:m.start()] + replacement + line[m.end():]
            found.append((f"'{m.group(0).strip() or m.group(0)}' -> "
                          f"'{replacement.strip() or 'nothing'}'", new))
    for m in LITERAL.finditer(code):
        value = int(m.group(1))
        for changed in (value + 1, value - 1):
            if changed < 0:
                continue
            new = line[:m.start()] + str(changed) + line[m.end():]
            found.append((f"{value} -> {changed}", new))
    call = CALL_STATEMENT.match(code)
    if call and code.count("(") == code.count(")") and "=" not in code.split("(")[0]:
        found.append(("call removed", call.group(1) + "(void)0;\n"))
    assignment = ASSIGN_STATEMENT.match(code)
    if assignment and not call and code.count("(") == code.count(")"):
        found.append(("statement removed", assignment.group(1) + "(void)0;\n"))
    for start, end in flag_lists(code):
        before = line[:start].rstrip()
        if before.endswith("|"):  # " | NAME": the name and the bar before it
            new = line[:len(before) - 1].rstrip() + line[end:]
        else:  # "NAME | ": the name and the bar after it
            new = line[:start] + line[end:].lstrip()[1:].lstrip()
        found.append((f"flag {line[start:end]} dropped", new))
    for m in CONDITION.finditer(code):
        close = matching_parenthesis(code, m.end() - 1)
        if close is not None and close > m.end():
            for value in ("true", "false"):
                found.append((f"{m.group(1)} condition -> {value}",
                              line[:m.end()] + value + line[close:]))
    for m in SWAPPABLE_CALL.finditer(code):
        if m.group(2) != m.group(3):
            found.append((f"arguments of {m.group(1)} swapped",
                          line[:m.start(2)] + m.group(3) + ", " + m.group(2) + line[m.end(3):]))
    returned = RETURN.match(code)
    if returned and code.count("(") == code.count(")"):
        found.append(("returned value -> {}", returned.group(1) + "return {};\n"))
    for m in BUTTON_CHOICE.finditer(code):
        others = {b.group(1) for near in nearby for b in ADDED_BUTTON.finditer(masked(near))}
        for other in sorted(others - {m.group(2)}):
            found.append((f"{m.group(1)}({m.group(2)}) -> ({other})",
                          line[:m.start(2)] + other + line[m.end(2):]))
    return found


def changed_lines(repo, base):
    """{path: set of line numbers} of the program's lines changed since base (added or
    changed in the work tree, committed or not)."""
    diff = git(["diff", "-U0", base, "--", *SOURCE_DIRS], repo)
    lines = {}
    path = None
    for row in diff.splitlines():
        if row.startswith("+++ "):
            name = row[6:] if row.startswith("+++ b/") else None
            path = name if name and name.endswith(SOURCE_ENDINGS) else None
        elif row.startswith("@@") and path:
            m = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", row)
            start, count = int(m.group(1)), int(m.group(2) or "1")
            lines.setdefault(path, set()).update(range(start, start + count))
    return lines


def named_lines(repo, names):
    lines = {}
    for name in names:
        full = os.path.join(repo, name)
        paths = []
        if os.path.isdir(full):
            for folder, _, files in os.walk(full):
                paths += [os.path.join(folder, f) for f in files if f.endswith(SOURCE_ENDINGS)]
        elif os.path.isfile(full):
            paths.append(full)
        else:
            sys.exit(f"mutate: no such file or folder: {name}")
        for p in sorted(paths):
            rel = os.path.relpath(p, repo)
            with open(p, encoding="utf-8") as f:
                lines[rel] = set(range(1, sum(1 for _ in f) + 1))
    return lines


def all_slips(repo, lines):
    slips = []
    for path in sorted(lines):
        with open(os.path.join(repo, path), encoding="utf-8") as f:
            text = f.readlines()
        in_block_comment = False
        raw_end = None  # inside a raw string literal: the text that ends it, ')"' or ')x"'
        for number, line in enumerate(text, start=1):
            if raw_end:
                if raw_end in line:
                    raw_end = None
                continue
            if "/*" in line and "*/" not in line:
                in_block_comment = True
            if in_block_comment:
                in_block_comment = "*/" not in line
                continue
            raw = re.search(r'R"([^(\s]*)\(', masked_raw(line))
            if raw and ")" + raw.group(1) + '"' not in line[raw.end():]:
                raw_end = ")" + raw.group(1) + '"'  # a text over several lines: no slips in it
            if number in lines[path]:
                nearby = text[max(0, number - 13):number + 12]
                for description, new in slips_of(line, nearby):
                    slips.append((path, number, description, line, new))
    return slips


class Clone:
    """A clean clone of the work tree, built once, in which slips are tried one at a time."""

    def __init__(self, repo, where, jobs, timeout):
        self.dir = where
        self.jobs = jobs
        self.timeout = timeout
        if os.path.isdir(os.path.join(where, ".git")):
            git(["fetch", "--quiet", repo, "HEAD"], where)
            git(["reset", "--quiet", "--hard", "FETCH_HEAD"], where)
            git(["clean", "-fdq", "-e", "build/"], where)
        else:
            subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", repo, where], check=True)
        # What is not committed yet, as the developer has it.
        patch = subprocess.run(["git", "diff", "HEAD", "--binary"], cwd=repo, check=True,
                               capture_output=True).stdout
        if patch:
            subprocess.run(["git", "apply", "--whitespace=nowarn"], cwd=where, input=patch,
                           check=True)
        for untracked in git(["ls-files", "--others", "--exclude-standard"], repo).split("\n"):
            if untracked:
                os.makedirs(os.path.dirname(os.path.join(where, untracked)) or where,
                            exist_ok=True)
                shutil.copy2(os.path.join(repo, untracked), os.path.join(where, untracked))
        # The default preset, less the benchmarks, which no test runs: a slip relinks less.
        self.run(["cmake", "--preset", "default", "-DCORVANEL_BUILD_BENCH=OFF"], check=True)
        if not self.build():
            sys.exit(f"mutate: the clone in {where} does not build as it is")
        if not self.tests_pass():
            sys.exit(f"mutate: the suite fails in {where} before any slip; fix that first")

    def run(self, command, check=False, timeout=None):
        # The output as bytes, unread: a test may print what is not UTF-8.
        return subprocess.run(command, cwd=self.dir, capture_output=True, check=check,
                              timeout=timeout)

    def build(self):
        try:
            return self.run(["cmake", "--build", "--preset", "default"],
                            timeout=3 * self.timeout).returncode == 0
        except subprocess.TimeoutExpired:
            return False

    def tests_pass(self, install=False):
        # The install test takes a while: run where a slip is in main(), which only it starts.
        leave_out = [] if install else ["-E", "Install"]
        try:
            result = self.run(["ctest", "--preset", "default", *leave_out, "-j",
                               str(self.jobs), "--timeout", str(self.timeout),
                               "--stop-on-failure"], timeout=2 * self.timeout)
        except subprocess.TimeoutExpired:
            return False
        return result.returncode == 0

    def attempt(self, path, number, new):
        """'caught', 'survived' or 'not built' for one slip; the line is put back after."""
        full = os.path.join(self.dir, path)
        with open(full, encoding="utf-8") as f:
            original = f.readlines()
        changed = list(original)
        changed[number - 1] = new
        with open(full, "w", encoding="utf-8") as f:
            f.writelines(changed)
        try:
            if not self.build():
                return "not built"
            return "survived" if self.tests_pass(install=path.startswith("app/")) else "caught"
        finally:
            with open(full, "w", encoding="utf-8") as f:
                f.writelines(original)


def named_slips(repo, listing):
    """The slips a file names, as all_slips gives them."""
    slips = []
    with open(listing, encoding="utf-8") as f:
        for row in f:
            if not row.strip() or row.startswith("#"):
                continue
            path, change = row.strip().split(" ", 1)
            path, _, nth = path.partition("#")
            old, new = (part.strip() for part in change.split(" ==> ", 1))
            with open(os.path.join(repo, path), encoding="utf-8") as source:
                text = source.readlines()
            holding = [n for n, line in enumerate(text, start=1) if old in line]
            found = holding[int(nth or 1) - 1] if len(holding) >= int(nth or 1) else None
            if found is None:
                sys.exit(f"mutate: {path} has no line holding: {old}")
            line = text[found - 1]
            slips.append((path, found, f"'{old}' -> '{new}'", line, line.replace(old, new, 1)))
    return slips


def default_base(repo):
    for candidate in ("origin/main", "HEAD~1"):
        if subprocess.run(["git", "rev-parse", "--verify", "--quiet", candidate], cwd=repo,
                          capture_output=True).returncode == 0:
            return candidate
    sys.exit("mutate: give --base")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="*", help="files or folders: every line of them")
    parser.add_argument("--base", help="count changed lines from this revision")
    parser.add_argument("-j", "--workers", type=int, default=max(1, (os.cpu_count() or 4) // 4))
    parser.add_argument("--timeout", type=int, default=120)
    parser.add_argument("--limit", type=int)
    parser.add_argument("--keep", help="where the clones are kept between runs")
    parser.add_argument("--named", help="a file of slips, PATH OLD ==> NEW a line")
    parser.add_argument("--list", action="store_true", help="only list the slips")
    args = parser.parse_args()

    repo = git(["rev-parse", "--show-toplevel"], os.getcwd()).strip()
    if args.named:
        slips = named_slips(repo, args.named)
        scope = args.named
    elif args.files:
        slips = all_slips(repo, named_lines(repo, args.files))
        scope = " ".join(args.files)
    else:
        base = args.base or default_base(repo)
        slips = all_slips(repo, changed_lines(repo, base))
        scope = f"the lines changed since {base}"
    if args.limit and len(slips) > args.limit:
        step = len(slips) / args.limit
        slips = [slips[int(i * step)] for i in range(args.limit)]
    print(f"{len(slips)} slips in {scope}", flush=True)
    if args.list or not slips:
        for path, number, description, _, _ in slips:
            print(f"  {path}:{number}: {description}")
        return 0

    workers = max(1, min(args.workers, len(slips)))
    jobs = max(1, (os.cpu_count() or 4) // workers)
    home = args.keep or tempfile.mkdtemp(prefix="corvanel-mutate-")
    os.makedirs(home, exist_ok=True)
    print(f"{workers} clones in {home}, building...", flush=True)
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        clones = list(pool.map(
            lambda n: Clone(repo, os.path.join(home, f"clone{n}"), jobs, args.timeout),
            range(workers)))

    free = list(clones)
    lock = threading.Lock()
    counts = {"caught": 0, "survived": 0, "not built": 0}
    survivors = []

    def attempt(slip):
        path, number, description, old, new = slip
        with lock:
            clone = free.pop()
        try:
            outcome = clone.attempt(path, number, new)
        finally:
            with lock:
                free.append(clone)
        with lock:
            counts[outcome] += 1
            done = sum(counts.values())
            if outcome == "survived":
                survivors.append(slip)
                print(f"SURVIVED {path}:{number}: {description}\n  - {old.strip()}\n"
                      f"  + {new.strip()}", flush=True)
            elif done % 10 == 0:
                print(f"  {done}/{len(slips)} tried", flush=True)

    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        list(pool.map(attempt, slips))

    made = counts["caught"] + counts["survived"]
    print(f"\nslips made {made}: caught {counts['caught']}, survived {counts['survived']}"
          f" ({counts['not built']} more did not build)")
    for path, number, description, old, new in survivors:
        print(f"  {path}:{number}: {description}: {old.strip()}  =>  {new.strip()}")
    if not args.keep:
        shutil.rmtree(home, ignore_errors=True)
    return 1 if survivors else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except BrokenPipeError:  # its list read by head, say
        sys.exit(1)
