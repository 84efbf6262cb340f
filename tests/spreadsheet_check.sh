#!/usr/bin/env bash
# Checks the ring taken out of the window in a real spreadsheet: LibreOffice Calc, headless,
# reads the HTML table that Ctrl+Shift+C puts on the clipboard and the CSV that 保存结果 writes,
# and every cell must hold the box's number (or the heading's text) in its place.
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
cmake --build --preset default --target RingExportTest >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
CORVANEL_EXPORT_DIR=$work QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  build/default/tests/RingExportTest writeForSpreadsheet >/dev/null

# Each file read by Calc and written back as tab-separated cells, UTF-8, as Calc shows them.
export HOME=$work # Calc's profile, fresh
for input in html csv; do
  filter='--infilter=HTML (StarCalc)'
  [ "$input" = csv ] && filter=--infilter=CSV:44,34,76,1
  mkdir -p "$work/$input"
  soffice --headless "$filter" --convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1' \
    --outdir "$work/$input" "$work/ring.$input" >/dev/null 2>&1
done

python3 - "$work" <<'PY'
import csv, sys
from decimal import Decimal, InvalidOperation

work = sys.argv[1]

def cells(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return [row for row in csv.reader(f, delimiter="\t")]

def same(expected, seen):
    """The same number where the box holds one (Calc shows .500 as 0.5, and a percentage it
    reads as such to the decimals of its percent format), else the same text."""
    if expected.endswith("%") and seen.endswith("%"):
        places = len(seen[:-1].partition(".")[2])
        value = Decimal(expected[:-1]).quantize(Decimal(1).scaleb(-places), "ROUND_HALF_UP")
        return value == Decimal(seen[:-1])
    try:
        return Decimal(expected) == Decimal(seen)
    except InvalidOperation:
        return expected == seen

expected = cells(f"{work}/cells.tsv")
failed = False
for kind in ("html", "csv"):
    seen = [row for row in cells(f"{work}/{kind}/ring.csv") if any(row)]
    seen = [[c for c in row][: len(expected[n])] if n < len(expected) else row
            for n, row in enumerate(seen)]
    bad = [(n, e, s) for n, (e, s) in enumerate(zip(expected, seen))
           if len(e) != len(s) or not all(same(a, b) for a, b in zip(e, s))]
    if len(seen) != len(expected) or bad:
        failed = True
        print(f"{kind}: {len(seen)} rows for {len(expected)}; first differences: {bad[:3]}")
    else:
        print(f"{kind}: all {len(expected)} rows, {sum(map(len, expected))} cells, in place")
        for row in seen[:6]:
            print("   " + " | ".join(row))
sys.exit(1 if failed else 0)
PY
