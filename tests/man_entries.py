#!/usr/bin/env python3
"""Every entry of the menu list in a rendered manual page stands whole: its heading, then its
body, indented, to the end of its last sentence, with nothing of another paragraph inside it.

    tests/man_entries.py PAGE...    (each rendered by man, 80 columns wide, under C.UTF-8)
"""
import os
import re
import subprocess
import sys

ENTRIES = [
    "复制全部结果", "保存结果…", "保存图片…", "打印…", "打印到PDF文件…", "历史记录…", "帮助", "关于",
    "退出",
]
HEADING = 7  # where man sets a tagged paragraph's tag
BODY = 14  # and its body


def problems(page):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    lines = subprocess.run(["man", "-l", page], capture_output=True, text=True, env=env).stdout
    lines = lines.split("\n")
    found = []
    for entry in ENTRIES:
        tag = re.compile(r"^ {%d}%s( \(.*\))?( {2,}(?P<rest>\S.*))?$" % (HEADING, re.escape(entry)))
        at = next((i for i, line in enumerate(lines) if tag.match(line)), None)
        if at is None:
            found.append(f"no entry {entry}")
            continue
        rest = tag.match(lines[at]).group("rest")
        body = [rest] if rest else []
        for line in lines[at + 1:]:
            if re.match(r"^ {%d}\S" % BODY, line):
                body.append(line.strip())
            elif line.strip():
                break  # the next paragraph, at another indent
        if not body or not re.search(r"[.。]$", body[-1]):
            found.append(f"entry {entry} ends: {body[-1] if body else '(nothing)'}")
    return found


status = 0
for page in sys.argv[1:]:
    for problem in problems(page):
        print(f"{os.path.basename(page)}: {problem}")
        status = 1
sys.exit(status)
