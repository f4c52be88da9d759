#!/usr/bin/env python3
"""The correctly rounded extended cosines of the cosine test's angles.

Reads the rows of tests/calc/cosine_test.cpp (name, angle in radians as a
hexadecimal double, the cosine's sign-and-exponent field and significand),
works out cos(angle) exactly enough with integers alone and rounds it once to
the 80-bit extended format (64-bit significand, to nearest, ties to even).

    scripts/cosine_reference.py tests/calc/cosine_test.cpp           # prints the rows
    scripts/cosine_reference.py --check tests/calc/cosine_test.cpp   # exit 1 on any difference

Every value is fixed-point with PRECISION fraction bits: pi from Machin's
formula, the angle reduced by the nearest multiple of pi/2, the rest's cosine
or sine from its Taylor series. A rounding too close to call at that
precision stops the script instead of guessing.
"""

import re
import sys

PRECISION = 1200  # fraction bits; the angle reaches 2^53, the answer needs ~2^-130
GUARD = 64  # error allowance, in units of the last fixed-point bit
BIAS = 16383

ROW = re.compile(
    r'TCosineRow\{"(?P<name>\w+)",\s*(?P<radians>-?0x[0-9a-fA-F.]+p[+-]?\d+),\s*'
    r"(?P<exponent>0x[0-9A-Fa-f]{4}),\s*(?P<significand>0x[0-9A-Fa-f]{16})\}"
)


def arctangent_of_inverse(n):
    """atan(1/n) in fixed point, by its series."""
    one = 1 << PRECISION
    total = 0
    power = one // n  # 1 / n^(2k+1)
    k = 0
    while power != 0:
        term = power // (2 * k + 1)
        total += -term if k % 2 else term
        power //= n * n
        k += 1
    return total


PI = 16 * arctangent_of_inverse(5) - 4 * arctangent_of_inverse(239)
HALF_PI = PI // 2


def series(x, start):
    """sum over k of (-1)^k x^(2k+start) / (2k+start)! in fixed point."""
    one = 1 << PRECISION
    term = one if start == 0 else x
    total = 0
    k = 0
    while term != 0:
        total += term
        k += 1
        # next term: times -x^2 / ((2k+start-1)(2k+start))
        term = -(term * x // one * x // one) // ((2 * k + start - 1) * (2 * k + start))
    return total


def cosine_fixed(radians):
    """cos(radians) in fixed point, within GUARD units of the last bit."""
    if radians == 0:
        return 1 << PRECISION  # exact: the cosine of any other double is transcendental
    mantissa, exponent = float(radians).as_integer_ratio()
    # radians = mantissa / exponent exactly (exponent a power of two)
    x = (abs(mantissa) << PRECISION) // exponent
    quarter = (x + HALF_PI // 2) // HALF_PI
    rest = x - quarter * HALF_PI
    quadrant = quarter % 4
    if quadrant % 2 == 0:
        value = series(rest, 0)
    else:
        value = series(rest, 1)
    return value if quadrant in (0, 3) else -value


def round_to_extended(value):
    """The fixed-point value rounded once to extended: (sign-exponent, significand)."""
    if value == 0:
        raise SystemExit("a zero cosine cannot be told from rounding noise")
    sign = 0x8000 if value < 0 else 0
    magnitude = abs(value)
    top = magnitude.bit_length() - 1  # value's leading bit is 2^(top - PRECISION)
    drop = top - 63
    if drop < GUARD.bit_length() + 8:
        raise SystemExit("not enough fixed-point bits below the significand")
    significand = magnitude >> drop
    rest = magnitude - (significand << drop)
    half = 1 << (drop - 1)
    exact = magnitude == 1 << top
    if not exact and (abs(rest - half) <= GUARD or rest <= GUARD or (1 << drop) - rest <= GUARD):
        raise SystemExit("too close to a rounding boundary at this precision")
    if rest > half:
        significand += 1
        if significand == 1 << 64:
            significand >>= 1
            top += 1
    return sign | (top - PRECISION + BIAS), significand


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv[1:] if a != "--check"]
    if len(paths) != 1:
        raise SystemExit(__doc__)
    with open(paths[0], encoding="utf-8") as source:
        rows = [m.groupdict() for m in ROW.finditer(source.read())]
    if not rows:
        raise SystemExit(f"no cosine rows in {paths[0]}")
    differences = 0
    for row in rows:
        radians = float.fromhex(row["radians"])
        exponent, significand = round_to_extended(cosine_fixed(radians))
        computed = (f'TCosineRow{{"{row["name"]}", {row["radians"]}, 0x{exponent:04X}, '
                    f"0x{significand:016X}}}")
        committed = (int(row["exponent"], 16), int(row["significand"], 16))
        if check:
            if committed != (exponent, significand):
                differences += 1
                print(f"{row['name']}: committed {row['exponent']} {row['significand']}, "
                      f"computed 0x{exponent:04X} 0x{significand:016X}")
        else:
            print(computed + ",")
    if check:
        print(f"{len(rows)} cosine rows checked, {differences} differ")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
