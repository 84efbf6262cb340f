#!/usr/bin/env python3
"""Writes expression_cases.txt: arithmetic as users type it, and the double its exact value
rounds to, computed here by another implementation than the program's: Python's fractions for
the exact value, and int / int, which CPython rounds correctly to nearest, ties to even.

    tests/data/make_expression_cases.py > tests/data/expression_cases.txt

Each line: the expression, a tab, the double as Python's repr writes it (the shortest text that
reads back as it), and a tab and the locale's name ("point", or "comma": decimal comma, point
groups). The expressions are trees made at random from a fixed seed, written out with the forms
a user types: blanks or none, the full-width and typographic operators, full-width digits and
parentheses, signs; and a few written by hand where a reversed rule would show.
"""
import random
from fractions import Fraction

OPERATORS = {
    "+": ["+", "＋"],
    "-": ["-", "－", "−"],
    "*": ["*", "×", "＊"],
    "/": ["/", "÷", "／"],
}
FULL_WIDTH_DIGITS = str.maketrans("0123456789", "０１２３４５６７８９")


def rounded(value):
    """The double nearest an exact rational, ties to even, as text that reads back as it."""
    return repr(value.numerator / value.denominator)


def number_text(rng, comma):
    """A decimal as a user writes one, and its exact value."""
    digits = str(rng.choice([0, 1, 2, 3, 7, 9, 12, 99, 360, 1234, 98765, 123456789]))
    decimals = rng.choice(["", "5", "25", "125", "1", "3333", "000001", "9999999999999999"])
    exponent = rng.choice(["", "", "", "e3", "e-2", "E+5", "e20", "e-30"])
    text = digits + ((("," if comma else ".") + decimals) if decimals else "")
    value = Fraction(digits + ("." + decimals if decimals else "") + exponent.lower())
    if rng.random() < 0.15:
        text = text.translate(FULL_WIDTH_DIGITS)
    return text + exponent, value


PRECEDENCE = {"+": 1, "-": 1, "*": 2, "/": 2}


def expression(rng, depth, comma):
    """A random expression of at most `depth` levels, as text, its exact value (None where a
    quotient divides by zero), and the precedence of its outermost operator (3 for a number or
    a parenthesis). A part is put in parentheses wherever the usual reading needs them (a sum in
    a product, the right of a difference or a quotient), and now and then where it does not."""
    if depth == 0 or rng.random() < 0.3:
        text, value = number_text(rng, comma)
        if rng.random() < 0.15:
            sign = rng.choice(["-", "−", "+"])
            return sign + text, (-value if sign != "+" else value), 3
        return text, value, 3
    op = rng.choice("+-*/")
    left, a, left_precedence = expression(rng, depth - 1, comma)
    right, b, right_precedence = expression(rng, depth - 1, comma)
    if a is None or b is None or (op == "/" and b == 0):
        return None, None, 0
    value = {"+": a + b, "-": a - b, "*": a * b, "/": a / b if b else None}[op]

    def bracketed(text):
        opening, closing = rng.choice([("(", ")"), ("（", "）")])
        return opening + text + closing

    if left_precedence < PRECEDENCE[op] or rng.random() < 0.2:
        left = bracketed(left)
    if right_precedence <= PRECEDENCE[op] or rng.random() < 0.2:
        right = bracketed(right)
    blank = rng.choice(["", " ", "  ", "\u3000"])
    return f"{left}{blank}{rng.choice(OPERATORS[op])}{blank}{right}", value, PRECEDENCE[op]


def main():
    rng = random.Random(20270103)
    lines = []
    # Written by hand: the exactness the program promises, and where precedence or order shows.
    for text, value in [
        ("0.1+0.2", Fraction("0.3")),
        ("1/3*3", Fraction(1)),
        ("1234.5-987.25", Fraction("247.25")),
        ("2-3-4", Fraction(-5)),  # left to right: not 2-(3-4)
        ("2/4/8", Fraction(1, 16)),
        ("1+2*3", Fraction(7)),  # the product first
        ("(1+2)*3", Fraction(9)),
        ("-(1-3)", Fraction(2)),
        ("1e-400*1e400", Fraction(1)),  # each number exact, not a double first
        ("2/3", Fraction(2, 3)),
        ("0.1*3", Fraction("0.3")),
        ("9007199254740993-1", Fraction(9007199254740992)),  # 2^53 + 1, exact
        ("1/9007199254740993*9007199254740993", Fraction(1)),
        ("4.9406564584124654e-324/2", Fraction("4.9406564584124654e-324") / 2),  # a tie, to even
        ("1e-320+1e-320", Fraction("2e-320")),  # subnormal
    ]:
        lines.append((text, rounded(value), "point"))
    while len(lines) < 400:
        comma = rng.random() < 0.25
        text, value, precedence = expression(rng, rng.randint(1, 4), comma)
        if text is None or value is None or precedence == 3:  # a number alone, no arithmetic
            continue
        if abs(value) > Fraction(10) ** 300 or (value != 0 and abs(value) < Fraction(10) ** -300):
            continue
        lines.append((text, rounded(value), "comma" if comma else "point"))
    for text, value, locale in lines:
        print(f"{text}\t{value}\t{locale}")


if __name__ == "__main__":
    main()
