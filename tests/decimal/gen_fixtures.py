#!/usr/bin/env python3
"""Writes fixtures/arith.txt, the reference cases of the 96-bit Decimal.

Each line is `op operand [operand] expected`. The expected text keeps the
result's scale; "overflow", "divzero" and "invalid" mean the operation fails.

The reference computes every exact result with Python's decimal module in a
60-digit context (divisions and rounding with exact fractions) and applies the
type's result-scale rules itself:

  add, sub  exact at max(s1, s2); on mantissa overflow the largest smaller
            scale that fits, rounded half to even
  mul       zero operand: 0; else exact at s1 + s2 when <= 28 and it fits,
            else the largest scale that fits, half to even
  div       exact at max(0, s1 - s2) if possible, else at the smallest exact
            scale <= 28 that fits, else half to even at the largest fitting one
  rem       sign of the dividend, scale max(s1, s2)
  parse     digits past 28 places or past the mantissa rounded half away
            from zero; an integer part that does not fit fails
  sqrt      exact roots at scale ceil(s / 2); other results of sqrt, ln, exp
  ln, exp   and of pow with a fractional exponent are rounded half to even at
  pow       the largest fitting scale, then trailing zeros are dropped;
            integral exponents follow repeated multiplication (n > 0, one
            rounding of the exact power) or 1 / x^|n| (n < 0, as div); a
            negative base needs an exponent p/q with an odd q (the sign is
            that of (-1)^p); zero to a negative power fails

A result of mul, div, an integral pow, exp or a fractional pow below 10^-10
that is not a multiple of 10^-28 keeps all its digits: it follows the wide
rule below instead of the rounding at 28 places (which would keep fewer than
19 significant digits), unless it lies past the wide form's exponent range,
where it rounds to zero at 28 places as before.

A result those rules cannot hold (an integer part past 96 bits), and every
result of an operand in the wide form (written 1.5e40, 2e-35), follows the
wide rule: the exact value when the fixed form holds it (trailing zeros
dropped), else the value rounded half to even to 28 significant digits,
written in the fixed form when that holds it and as d.ddde<exponent>
otherwise; past decimal exponent ±10000 the operation fails.

Run from anywhere: python3 tests/decimal/gen_fixtures.py
(--seed and --times write a larger or different set elsewhere with --out).
"""

import argparse
import decimal
import os
import random
from decimal import Decimal
from fractions import Fraction

MAX = 2**96 - 1
MAX_SCALE = 28
SEED = 20240513

CTX = decimal.Context(prec=60, rounding=decimal.ROUND_HALF_EVEN,
                      Emax=999999, Emin=-999999, traps=[decimal.InvalidOperation])
EXACT = CTX.copy()
EXACT.traps[decimal.Inexact] = True  # sums and products must be exact at 60 digits


class Num:
    """m × 10^-s with a signed integer mantissa."""

    def __init__(self, m, s):
        self.m, self.s = m, s
        self.wide = not (0 <= s <= MAX_SCALE and abs(m) <= MAX)
        if self.wide:
            # A value the fixed form holds is read into it.
            n = classic_exact(self.frac())
            if n is not None:
                self.m, self.s, self.wide = n.m, n.s, False

    def frac(self):
        return Fraction(self.m) * Fraction(10) ** -self.s

    def dec(self):
        return Decimal(self.m).scaleb(-self.s, CTX)

    def text(self):
        if self.wide:
            sign = "-" if self.m < 0 else ""
            return sign + str(abs(self.m)) + "e" + str(-self.s)
        digits = str(abs(self.m)).rjust(self.s + 1, "0")
        body = digits if self.s == 0 else digits[:-self.s] + "." + digits[-self.s:]
        return ("-" if self.m < 0 else "") + body


def round_int(v, mode):
    """Fraction v rounded to an integer, half to even or half away from zero."""
    neg = v < 0
    q, r = divmod(abs(v.numerator), v.denominator)
    twice = 2 * r
    if twice > v.denominator or (twice == v.denominator and (mode == "away" or q % 2 == 1)):
        q += 1
    return -q if neg else q


def fit(v, max_scale, mode="even"):
    """The value at the largest scale <= max_scale whose rounded mantissa fits."""
    for t in range(max_scale, -1, -1):
        q = round_int(v * 10**t, mode)
        if abs(q) <= MAX:
            return Num(q, t)
    return None


def strip(n):
    m, s = n.m, n.s
    while s > 0 and m % 10 == 0:
        m //= 10
        s -= 1
    return Num(m, s)


def frac_of(d):
    return Fraction(d)


MAX_EXPONENT = 10000
WIDE = decimal.Context(prec=28, rounding=decimal.ROUND_HALF_EVEN,
                       Emax=10**9, Emin=-10**9, traps=[decimal.InvalidOperation])


def classic_exact(v):
    """The fixed form of Fraction v with trailing zeros dropped, or None."""
    for s in range(0, MAX_SCALE + 1):
        m = v * 10**s
        if m.denominator == 1:
            return Num(m.numerator, s) if abs(m.numerator) <= MAX else None
    return None


def wide(v):
    """The wide rule for an exact Fraction, or a Decimal carrying 60 digits."""
    if v == 0:
        return "0"
    if isinstance(v, Fraction):
        n = classic_exact(v)
        if n is not None:
            return n.text()
        d = WIDE.divide(Decimal(v.numerator), Decimal(v.denominator))
    else:
        d = WIDE.plus(v)
    if abs(d.adjusted()) > MAX_EXPONENT:
        return "overflow"
    n = classic_exact(Fraction(d))
    if n is not None:
        return n.text()
    sign, digits, _ = d.as_tuple()
    text = "".join(map(str, digits)).rstrip("0")
    body = text[0] + ("." + text[1:] if len(text) > 1 else "")
    return ("-" if sign else "") + body + "e" + str(d.adjusted())


SMALL = Fraction(1, 10**10)


def small_inexact(v):
    """Whether Fraction v lies below 10^-10 and is no multiple of 10^-28."""
    return (v != 0 and abs(v) < SMALL and (v * 10**MAX_SCALE).denominator != 1
            and wide(v) != "overflow")  # past the exponent range: zero as before


def show(n, failure="overflow", exact=None):
    """n's text; where the fixed form failed, the wide rule for `exact`."""
    if n is None:
        return wide(exact) if exact is not None else failure
    return n.text()


# ---- reference operations -------------------------------------------------

def ref_add(a, b):
    if a.wide or b.wide:
        return wide(a.frac() + b.frac())
    exact = EXACT.add(a.dec(), b.dec())
    return show(fit(frac_of(exact), max(a.s, b.s)), exact=frac_of(exact))


def ref_sub(a, b):
    if a.wide or b.wide:
        return wide(a.frac() - b.frac())
    exact = EXACT.subtract(a.dec(), b.dec())
    return show(fit(frac_of(exact), max(a.s, b.s)), exact=frac_of(exact))


def ref_mul(a, b):
    if a.m == 0 or b.m == 0:
        return "0"
    if a.wide or b.wide:
        return wide(a.frac() * b.frac())
    exact = EXACT.multiply(a.dec(), b.dec())
    if small_inexact(frac_of(exact)):
        return wide(frac_of(exact))
    return show(fit(frac_of(exact), min(MAX_SCALE, a.s + b.s)), exact=frac_of(exact))


def quotient(v, min_scale):
    for t in range(min_scale, MAX_SCALE + 1):
        q = v * 10**t
        if q.denominator == 1:
            if abs(q.numerator) <= MAX:
                return Num(q.numerator, t)
            break  # exact but too wide: wider scales are wider still
    return fit(v, MAX_SCALE)


def ref_div(a, b):
    if b.m == 0:
        return "divzero"
    if a.m == 0:
        return "0"
    if a.wide or b.wide:
        return wide(a.frac() / b.frac())
    v = a.frac() / b.frac()
    if small_inexact(v):
        return wide(v)
    return show(quotient(v, max(0, a.s - b.s)), exact=v)


def ref_rem(a, b):
    if b.m == 0:
        return "divzero"
    if a.wide or b.wide:
        x, y = a.frac(), b.frac()
        r = abs(x) - abs(y) * (abs(x) // abs(y))
        return wide(-r if x < 0 else r)
    s = max(a.s, b.s)
    x, y = a.m * 10**(s - a.s), b.m * 10**(s - b.s)
    r = abs(x) % abs(y)
    return Num(-r if x < 0 else r, s).text()


def ref_parse(text):
    body = text[1:] if text[:1] in "+-" else text
    neg = text[:1] == "-"
    ok = body != "" and all(c in "0123456789._" for c in body) and body.count(".") <= 1
    for i, c in enumerate(body):
        between_digits = 0 < i < len(body) - 1 and body[i - 1].isdigit() and body[i + 1].isdigit()
        if c == "_" and not between_digits:
            ok = False
    digits = body.replace("_", "")
    int_part, _, frac_part = digits.partition(".")
    if not ok or int_part + frac_part == "":
        return "invalid"
    v = Fraction(int(int_part + frac_part or "0"), 10**len(frac_part))
    v = -v if neg else v
    if abs(v.numerator) // v.denominator > MAX:
        return wide(v)
    return show(fit(v, min(len(frac_part), MAX_SCALE), "away"))


def transcendental(d, negative=False, wide_operand=False, small_wide=False):
    """A 60-digit result rounded to the type and stripped of trailing zeros;
    past the fixed form (or of a wide operand) the wide rule, and below
    10^-10 too when `small_wide`."""
    if d.is_infinite():
        return "overflow"
    if wide_operand or (small_wide and d != 0 and abs(d) < Decimal("1e-10")
                        and wide(-d if negative else d) != "overflow"):
        return wide(-d if negative else d)
    if abs(d) < Decimal("1e-40"):
        return "0"  # below half a unit of the 28th place
    v = frac_of(d)
    n = fit(-v if negative else v, MAX_SCALE)
    if n is None:
        return wide(-d if negative else d)
    return strip(n).text()


def ref_sqrt(a):
    if a.m < 0:
        return "invalid"
    if a.m == 0:
        return "0"
    if a.wide:
        d = CTX.sqrt(a.dec())
        return wide(Fraction(d) if Fraction(d) ** 2 == a.frac() else d)
    m, s = (a.m * 10, a.s + 1) if a.s % 2 else (a.m, a.s)
    root = int(Decimal(m).sqrt(decimal.Context(prec=80)))
    for r in (root - 1, root, root + 1):
        if r * r == m:
            return Num(r, s // 2).text()
    return transcendental(CTX.sqrt(a.dec()))


def ref_ln(a):
    if a.m <= 0:
        return "invalid"
    if a.frac() == 1:
        return "0"
    return transcendental(CTX.ln(a.dec()))


def ref_log10(a):
    if a.m <= 0:
        return "invalid"
    d = CTX.log10(a.dec())
    if d == d.to_integral_value():
        return str(int(d))
    return transcendental(d)


def ref_exp(a):
    if a.m == 0:
        return "1"
    return transcendental(CTX.exp(a.dec()), small_wide=True)


def ref_pow(a, b):
    if b.m == 0:
        return "1"
    if a.m == 0:
        return "divzero" if b.m < 0 else "0"
    if a.frac() == 1:
        return "1"
    if b.frac() == 1:
        return a.text()
    if b.frac().denominator == 1:
        n = b.frac().numerator
        if abs(n) >= 2**32:
            return "overflow"
        if a.wide or small_inexact(a.frac() ** n):
            return wide(a.frac() ** n)
        if n > 0:
            return show(fit(a.frac() ** n, min(MAX_SCALE, a.s * n)), exact=a.frac() ** n)
        return show(quotient(1 / a.frac() ** -n, 0), exact=1 / a.frac() ** -n)
    if a.m < 0 and b.frac().denominator % 2 == 0:
        return "invalid"  # no real root
    magnitude = CTX.power(abs(a.dec()), b.dec())
    return transcendental(magnitude, negative=a.m < 0 and b.frac().numerator % 2 == 1,
                          wide_operand=a.wide, small_wide=True)


# ---- operand generation ---------------------------------------------------

def mantissa(rng):
    kind = rng.random()
    if kind < 0.2:
        return rng.randint(0, 999)
    if kind < 0.45:
        return rng.randint(0, 10**rng.randint(3, 16))
    if kind < 0.75:
        return rng.getrandbits(rng.randint(50, 96))
    if kind < 0.87:
        return MAX - rng.randint(0, 10**rng.randint(0, 8))
    return rng.choice([1, 2, 4, 5, 8, 25, 125]) * 10**rng.randint(0, 26)


def operand(rng, max_scale=MAX_SCALE):
    m = min(mantissa(rng), MAX)
    return Num(-m if rng.random() < 0.4 else m, rng.randint(0, max_scale))


def small_operand(rng, digits=6, max_scale=MAX_SCALE):
    m = rng.randint(1, 10**digits)
    return Num(-m if rng.random() < 0.3 else m, rng.randint(0, min(max_scale, digits + 2)))


def tie_cases(rng, op):
    """Operands whose exact result ends exactly on half a unit of the kept digit."""
    cases = []
    for _ in range(40):
        if op in ("add", "sub"):
            # Near-maximal sums at scale 1 ending in 5: reduced to scale 0 on a tie.
            a = rng.randint(MAX // 2, MAX) // 10 * 10 + 2
            b = rng.randint(MAX // 4, MAX // 2) // 10 * 10 + 3
            a, b = Num(a, 1), Num(b if op == "add" else -b, 1)
        elif op == "mul":
            # A 28-place operand ending in 5 times a one-place whole number.
            a = Num(rng.randint(1, 10**rng.randint(1, 27)) * 10 + 5, 28)
            b = Num(10 * rng.randint(1, 9), 1)
        elif op == "div":
            # Odd 28-place dividend halved: exact only at 29 places.
            a = Num(2 * rng.randint(0, 10**rng.randint(1, 20)) + 1, 28)
            b = Num(rng.choice([2, -2, 20, 200]), rng.randint(0, 2) if rng.random() < 0.5 else 0)
            if rng.random() < 0.3:
                a, b = Num(MAX - 2 * rng.randint(0, 1000), 0), Num(2, 0)  # tie at scale 0
        else:
            break
        cases.append((a, b))
    return cases


def exact_div_cases(rng):
    """Quotients that are exact at some scale: b × c / b."""
    cases = []
    for _ in range(120):
        b = small_operand(rng, 8)
        c = small_operand(rng, 10)
        a_frac = b.frac() * c.frac()
        s = rng.randint(0, 28)
        m = a_frac * 10**s
        if m.denominator == 1 and abs(m.numerator) <= MAX:
            cases.append((Num(m.numerator, s), b))
    return cases


def parse_texts(rng, count):
    texts = []
    for _ in range(count):
        int_digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 31)))
        frac_digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 34)))
        if rng.random() < 0.15 and frac_digits:
            frac_digits = frac_digits[:rng.randint(28, 30)].ljust(29, "0")[:28] + "5"  # ties
        point = rng.random() < 0.75 or not int_digits
        text = int_digits + ("." if point else "") + (frac_digits if point else "")
        if rng.random() < 0.15 and len(text) > 2:
            i = rng.randint(1, len(text) - 1)
            text = text[:i] + "_" + text[i:]
        if rng.random() < 0.3:
            text = rng.choice("+-") + text
        if rng.random() < 0.08:
            i = rng.randint(0, len(text))
            text = text[:i] + rng.choice([".", "__", "x", "_"]) + text[i:]
        if text:
            texts.append(text)
    return texts


def wide_operand(rng, lo=-400, hi=400):
    """m × 10^e in the wide form: at most 28 digits, no trailing zeros,
    past 2^96 or below 10^-28."""
    while True:
        m = rng.randint(1, 10**rng.randint(1, 28) - 1)
        while m % 10 == 0:
            m //= 10
        e = rng.randint(lo, hi)
        n = Num(-m if rng.random() < 0.35 else m, -e)
        if n.wide:
            return n


def edge_operand(rng):
    """Near the ends of the exponent range."""
    m = rng.randint(1, 10**rng.randint(1, 28) - 1)
    while m % 10 == 0:
        m //= 10
    digits = len(str(m))
    top = MAX_EXPONENT - digits + 1
    e = rng.choice([top - rng.randint(0, 3), -MAX_EXPONENT + rng.randint(0, 3)])
    return Num(m, -e)


def mixed_pair(rng):
    kind = rng.random()
    if kind < 0.45:
        return wide_operand(rng), wide_operand(rng)
    if kind < 0.65:
        return wide_operand(rng), operand(rng)
    if kind < 0.8:
        return operand(rng), wide_operand(rng)
    if kind < 0.9:
        a = wide_operand(rng, -60, 60)
        return a, Num(a.m + rng.choice([-1, 1]) * rng.randint(1, 999), a.s)  # near cancellation
    return edge_operand(rng), (edge_operand(rng) if rng.random() < 0.5 else operand(rng))


def wide_lines(rng, k):
    """Cases across the wide range, with their own header line."""
    lines = []
    binary = {"add": ref_add, "sub": ref_sub, "mul": ref_mul, "div": ref_div, "rem": ref_rem}
    for op, ref in binary.items():
        pairs = [mixed_pair(rng) for _ in range(120 * k)]
        if op == "rem":
            # A dividend within a few dozen orders of the divisor.
            pairs = [(wide_operand(rng, -60, 60), Num(rng.randint(1, 10**9), rng.randint(0, 6)))
                     for _ in range(60 * k)]
            pairs += [(wide_operand(rng, 25, 60), wide_operand(rng, 29, 35)) for _ in range(30 * k)]
        lines += [f"{op} {a.text()} {b.text()} {ref(a, b)}" for a, b in pairs]
    for _ in range(80 * k):
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 45)))
        e = rng.randint(-10050, 10050) if rng.random() < 0.15 else rng.randint(-80, 80)
        text = digits[:1] + ("." + digits[1:] if len(digits) > 1 else "") + "e" + str(e)
        if rng.random() < 0.3:
            text = "-" + text
        lines.append(f"parse_scientific {text} {ref_parse_scientific(text)}")
    for _ in range(40 * k):
        digits = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(rng.randint(29, 60)))
        lines.append(f"parse {digits} {ref_parse(digits)}")
    unary = {"sqrt": ref_sqrt, "ln": ref_ln, "log10": ref_log10}
    for op, ref in unary.items():
        args = [wide_operand(rng, -9000, 9000) for _ in range(40 * k)]
        if op != "sqrt":
            args = [Num(abs(a.m), a.s) for a in args]
            args += [Num(1, -rng.randint(-9000, 9000)) for _ in range(10 * k)]
        else:
            args = [Num(abs(a.m), a.s) for a in args]
            args += [Num(rng.randint(1, 10**14) ** 2, -2 * rng.randint(15, 4000)) for _ in range(10 * k)]
        lines += [f"{op} {a.text()} {ref(a)}" for a in args]
    args = [Num(rng.randint(67 * 10**6, 23000 * 10**6), 6) for _ in range(40 * k)]
    args += [Num(rng.randint(67, 23025), 0) for _ in range(10 * k)]
    args.append(Num(23027, 0))  # past the range
    lines += [f"exp {a.text()} {ref_exp(a)}" for a in args]
    pow_cases = [(Num(rng.randint(2, 999), 0), Num(rng.randint(30, 3000), 0)) for _ in range(40 * k)]
    pow_cases += [(Num(rng.randint(2, 999), 0), Num(-rng.randint(30, 3000), 0)) for _ in range(20 * k)]
    pow_cases += [(wide_operand(rng, -200, 200), Num(rng.randint(-40, 40), 0)) for _ in range(30 * k)]
    pow_cases += [(Num(abs(a.m), a.s), small_operand(rng, 4, 3))
                  for a in (wide_operand(rng, -200, 200) for _ in range(30 * k))]
    pow_cases += [(small_operand(rng, 5), Num(rng.choice([1, 2, 3, 4, 6, 7, 8, 9]) * rng.choice([1, -1]), 1))
                  for _ in range(40 * k)]  # tenths: odd denominators (fifths) and even ones
    pow_cases += [(Num(2, 0), Num(10**10, 0)), (Num(10, 0), Num(10001, 0)), (Num(10, 0), Num(-10001, 0))]
    lines += [f"pow {a.text()} {b.text()} {ref_pow(a, b)}" for a, b in pow_cases]
    return lines


def ref_parse_scientific(text):
    mantissa, _, exp = text.partition("e")
    v = Fraction(Decimal(mantissa)) * Fraction(10) ** int(exp)
    neg = mantissa.startswith("-")
    body = mantissa.lstrip("-")
    int_part, _, frac_part = body.partition(".")
    # The fixed form when the mantissa read as a plain literal, shifted by the
    # exponent, is exact there; else the wide rule for all the digits.
    plain = ref_parse(body)
    if plain not in ("overflow", "invalid") and "e" not in plain:
        m = int(plain.replace(".", ""))
        s = (len(plain) - plain.index(".") - 1 if "." in plain else 0) - int(exp)
        if 0 <= s <= MAX_SCALE:
            return Num(-m if neg else m, s).text()
        if s < 0 and m * 10**-s <= MAX:
            return Num(-m * 10**-s if neg else m * 10**-s, 0).text()
    if abs(int(exp)) > 4 * MAX_EXPONENT:
        return "overflow"
    return wide(v)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=SEED)
    parser.add_argument("--times", type=int, default=1, help="multiplies the random case counts")
    parser.add_argument("--out", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "fixtures", "arith.txt"))
    opts = parser.parse_args()
    rng = random.Random(opts.seed)
    k = opts.times
    lines = []
    binary = {"add": ref_add, "sub": ref_sub, "mul": ref_mul, "div": ref_div, "rem": ref_rem}
    for op, ref in binary.items():
        pairs = [(operand(rng), operand(rng)) for _ in range(500 * k)]
        pairs += [(operand(rng), Num(0, rng.randint(0, 3))) for _ in range(5 * k)]
        pairs += [(small_operand(rng), small_operand(rng)) for _ in range(100 * k)]
        pairs += tie_cases(rng, op)
        if op in ("div", "rem"):
            pairs += exact_div_cases(rng)
        lines += [f"{op} {a.text()} {b.text()} {ref(a, b)}" for a, b in pairs]

    lines += [f"parse {t} {ref_parse(t)}" for t in parse_texts(rng, 600 * k)]
    printed = [operand(rng).text() for _ in range(100 * k)]
    lines += [f"parse {t} {ref_parse(t)}" for t in printed]

    unary = {"sqrt": ref_sqrt, "ln": ref_ln, "exp": ref_exp}
    for op, ref in unary.items():
        args = [operand(rng) for _ in range(100 * k)]
        args += [small_operand(rng) for _ in range(100 * k)]
        if op == "sqrt":
            roots = [rng.randint(1, 10**14) for _ in range(40 * k)]
            args += [Num(r * r, 2 * rng.randint(0, 14)) for r in roots]
        if op == "exp":
            args += [Num(rng.randint(-80 * 10**6, 68 * 10**6), 6) for _ in range(100 * k)]
        lines += [f"{op} {a.text()} {ref(a)}" for a in args]

    pow_cases = [(small_operand(rng, 4), Num(rng.randint(-12, 12), 0)) for _ in range(100 * k)]
    pow_cases += [(operand(rng), Num(rng.randint(-3, 3), 0)) for _ in range(30 * k)]
    pow_cases += [(small_operand(rng, 5), small_operand(rng, 4, 3)) for _ in range(170 * k)]
    lines += [f"pow {a.text()} {b.text()} {ref_pow(a, b)}" for a, b in pow_cases]
    # The wide range from a random stream of its own: the cases above stay
    # as they were.
    lines += wide_lines(random.Random(opts.seed + 1), k)

    with open(opts.out, "w") as f:
        f.write("# Generated by gen_fixtures.py (seed %d); do not edit.\n" % opts.seed)
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
