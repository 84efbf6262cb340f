#!/usr/bin/env bash
# Checks the ring taken out of the window in a real spreadsheet: LibreOffice Calc, headless,
# reads the HTML table that Ctrl+Shift+C puts on the clipboard and the CSV that 保存结果 writes,
# under English, German and French regional settings (a decimal point, a comma, a comma and a
# narrow space). Every cell where the window shows a number must be a number in Calc, of the
# same value, shown with the decimal separator of Calc's locale; every heading the same text, in
# its place. A pasted percentage keeps its percent form where Calc runs in US English; elsewhere
# it is the fraction, in the locale's notation (Calc keeps only its US English formats).
# Too heavy for the test command (Calc is a large install), so it is run on its own:
#   tests/spreadsheet_check.sh
# Installs libreoffice-calc-nogui where it is missing; builds the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v soffice >/dev/null; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    libreoffice-calc-nogui
fi
cmake --preset default >/dev/null
cmake --build --preset default --target corvanel_export_ring >/dev/null
locales=build/default/tests/locales
tools/make_test_locales.sh "$locales"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work # Calc's profile, fresh
failed=0
# The regional settings, Calc's language id for them and the CSV's field separator.
for settings in "C.UTF-8 1033 44" "de_DE.UTF-8 1031 59" "fr_FR.UTF-8 1036 59"; do
  read -r locale language separator <<<"$settings"
  out=$work/$locale
  mkdir -p "$out"
  echo "== $locale"
  LC_ALL=$locale LOCPATH=$locales build/default/tools/corvanel_export_ring "$out" 123456789012 -7.5
  # Each file read by Calc in that language and written back as tab-separated cells: text cells
  # quoted, numbers bare and whole. The HTML as a default paste reads it: the values and forms
  # its cells carry, with no "detect special numbers".
  for input in html csv; do
    filter="--infilter=HTML (StarCalc)"
    [ "$input" = csv ] && filter=--infilter=CSV:$separator,34,76,1,,$language
    mkdir -p "$out/$input"
    LC_ALL=$locale soffice --headless "$filter" \
      --convert-to "csv:Text - txt - csv (StarCalc):9,34,76,1,,$language,true,true,false" \
      --outdir "$out/$input" "$out/ring.$input" >/dev/null 2>&1
  done
  # The kinds of cell a default paste makes: the six labels and headings text, the 33
  # percentages percentages, the other 101 numbers numbers.
  LC_ALL=$locale soffice --headless "--infilter=HTML (StarCalc)" --convert-to fods \
    --outdir "$out/html" "$out/ring.html" >/dev/null 2>&1
  kinds=$(grep -o 'office:value-type="[a-z]*"' "$out/html/ring.fods" | sort | uniq -c |
    awk '{ printf "%s%s %s", sep, $2, $1; sep = ", " }')
  echo "pasted HTML: $kinds"
  wanted='office:value-type="float" 134, office:value-type="string" 6'
  [ "$language" = 1033 ] &&
    wanted='office:value-type="float" 101, office:value-type="percentage" 33, office:value-type="string" 6'
  [ "$kinds" = "$wanted" ] || failed=1
  # The cells as a default paste shows them: every number with the locale's decimal separator.
  LC_ALL=$locale soffice --headless "--infilter=HTML (StarCalc)" --convert-to csv \
    --outdir "$out/shown" "$out/ring.html" >/dev/null 2>&1
  python3 - "$out/shown/ring.csv" "$language" <<'PY' || failed=1
import csv, re, sys

point = "." if sys.argv[2] == "1033" else ","
other = "," if point == "." else "."
with open(sys.argv[1], encoding="utf-8") as f:
    shown = [cell for row in csv.reader(f) for cell in row if re.fullmatch(r"-?[\d.,]+%?", cell)]
mixed = [cell for cell in shown if other in cell]
print(f"shown: {len(shown)} number cells, {len(mixed)} with another separator {mixed[:4]}")
sys.exit(1 if mixed or len(shown) < 100 else 0)
PY
  python3 - "$out" <<'PY' || failed=1
import sys
from decimal import Decimal, InvalidOperation

out = sys.argv[1]

def value(text, point):
    """The number a cell's text stands for in the locale, or None."""
    plain = text.replace(point, ".") if point != "." else text
    percent = plain.endswith("%")
    try:
        number = Decimal(plain.rstrip("%").strip())
    except InvalidOperation:
        return None
    return number / 100 if percent else number

def cells(path):
    rows = []
    with open(path, encoding="utf-8-sig") as f:
        for line in f.read().split("\n"):
            if line:
                rows.append(line.split("\t"))
    return rows

status = 0
# The copied table holds the ring with its inputs on lines of their own; the saved CSV is one
# table whose rows carry them.
for kind, wanted in (("html", "cells.tsv"), ("csv", "rows.tsv")):
    expected = cells(f"{out}/{wanted}")
    point = "," if any("," in c for row in expected[3:] for c in row[2:4]) else "."
    seen = cells(f"{out}/{kind}/ring.csv")
    bad = []
    for n, row in enumerate(expected):
        got = seen[n] if n < len(seen) else []
        for i, want in enumerate(row):
            cell = got[i] if i < len(got) else ""
            text = cell.startswith('"')
            if value(want, point) is not None and want not in ("X", "Y"):
                ok = not text and value(cell, point) == value(want, point)
            else:
                ok = cell.strip('"') == want
            if not ok:
                bad.append((n, i, want, cell))
    if bad:
        status = 1
        print(f"{kind}: {len(bad)} cells differ; first: {bad[:4]}")
    else:
        print(f"{kind}: all {sum(map(len, expected))} cells in place, the numbers as numbers")
        for row in seen[:6]:
            print("   " + " | ".join(row))
sys.exit(status)
PY
done
exit $failed
