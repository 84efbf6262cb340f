#!/usr/bin/env python3
"""Writes format_cases.txt: tricky doubles and the three-decimal text each must show.

Each line holds the double in hexadecimal (float.hex) and the expected text. The expected text is
worked out with exact decimal arithmetic, independently of the program's own algorithm:
  1. the double correctly rounded to 15 significant digits ('%.14e'),
  2. that decimal rounded to three places with ties away from zero,
  3. no digit before the point below one, and a minus sign first unless the result is zero.
The divisions' fractions are the program's own table, as its corvanel_print_divisions prints
it (the first argument, the path of that tool): tools/regenerate-fixtures.sh runs this so.
    make_format_cases.py build/default/tools/corvanel_print_divisions > format_cases.txt
"""
import random
import subprocess
import sys
from decimal import Decimal, ROUND_HALF_UP, getcontext

getcontext().prec = 500


def expected(x):
    fifteen = Decimal(format(abs(x), '.14e'))
    rounded = fifteen.quantize(Decimal('0.001'), rounding=ROUND_HALF_UP)
    text = format(rounded, 'f')
    if text.startswith('0.'):
        text = text[1:]
    if x < 0 and rounded != 0:
        text = '-' + text
    return text


def fractions(tool):
    """The divisions' fractions, in index order, as the program prints its table."""
    rows = subprocess.run([tool], capture_output=True, text=True, check=True).stdout.split("\n")
    return [float(row.split()[2]) for row in rows if row]


FRACTIONS = fractions(sys.argv[1])


def raised(x, f):
    p = x * f
    return x + p


def share(y, f):
    c = 1.0 - f
    q = y * c
    return y - q


def cases():
    values = [
        0.0, 0.5, 0.0625, 1.0625, 2.0625, 0.66665, 16459.588499999998, 119.98799999999997,
        180.0, 0.9996, 0.9995, 9.9995, 99.9995, 999999.9995, 0.0005, 0.0004999999999999999,
        0.00050000000000000001, 1e-20, 1e-300, 5e-324, 1e15, 1.5e20, 123456789012345678.0,
        999999999999999.5, 9.999999999999995e14, 1e300, 1.7976931348623157e308,
        1000000000000005.0, 0.1, 0.3333, 1.6665999999999999, 0.33329999999999993,
        2.675, 1.0005, 1.2345, 100.0005, 0.0015, 0.0025,
    ]
    rng = random.Random(20261218)
    for _ in range(30):
        # Four-decimal ties around the rounding point, held as the nearest double.
        values.append(float(Decimal(rng.randrange(0, 10**9)) / 10000 + Decimal('0.0005')))
    for _ in range(15):
        values.append(float(Decimal(rng.randrange(0, 10**6)) / 10000) + 0.00005)
    for x in [0.5, 12345, 1e10 + 0.5]:
        for f in FRACTIONS:
            values.append(raised(x, f))
            values.append(share(x, f))
    for _ in range(20):
        values.append(rng.uniform(-1e6, 1e6))
    values += [-v for v in list(values) if v != 0]
    seen = set()
    for v in values:
        if v.hex() not in seen:
            seen.add(v.hex())
            yield v


def main():
    print('# double (hexadecimal)  expected text; made by make_format_cases.py')
    for v in cases():
        print(v.hex(), expected(v))


if __name__ == '__main__':
    main()
