#!/usr/bin/env python3
"""Whole-process document benchmark: a document of mixed lines (the corpus of
bench/corpus.h with its currency lines left out, variables, running totals and
comments) through `ravix-cli -f`, at two sizes. Prints lines per second (best
of the runs) and the peak resident memory (/usr/bin/time -f %M) of each size:
memory that grows with the document would show as a larger figure for the
larger one.

    bench/document_bench.py [--cli build/release/cli/ravix-cli] [--lines 100000 200000] [--runs 3]

Exits non-zero only when something is broken (a missing program, a wrong
number of output lines), never because of a figure.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def corpus_lines():
    text = open(os.path.join(HERE, "corpus.h"), encoding="utf-8").read()
    lines = []
    for family, expr in re.findall(r'\{"(\w+)", "((?:[^"\\]|\\.)*)"', text):
        if family == "currency":
            continue  # the rates are not downloaded here
        lines.extend(expr.encode().decode("unicode_escape").encode("latin-1").decode("utf-8").split("\n"))
    return lines


def document(count):
    """`count` lines: corpus lines with an assignment, a use of it, a comment,
    a blank line and the running totals mixed in."""
    extra = ["subtotal = 12.5 * 4", "subtotal + 7", "# groceries", "", "sum", "prev * 2", "avg", "cnt"]
    pool = corpus_lines() + extra
    return [pool[i % len(pool)] for i in range(count)]


def run(cli, path, count):
    env = dict(os.environ, RAVIX_RATES_URL="", RAVIX_CRYPTO_URL="", RAVIX_LOCALES_URL="")
    with tempfile.NamedTemporaryFile() as mem:
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-o", mem.name, "-f", "%M", cli, "-q", "-f", path],
                              stdout=subprocess.PIPE, env=env, check=False)
        elapsed = time.perf_counter() - start
        peak_kib = int(open(mem.name).read().split()[-1])
    produced = done.stdout.count(b"\n")
    if done.returncode != 0 or produced != count:
        sys.exit(f"document_bench: {count} lines gave status {done.returncode} and {produced} output lines")
    return elapsed, peak_kib


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "release", "cli", "ravix-cli"))
    parser.add_argument("--lines", type=int, nargs="+", default=[100_000, 200_000])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        for count in args.lines:
            path = os.path.join(work, f"doc{count}.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(document(count)) + "\n")
            results = [run(args.cli, path, count) for _ in range(args.runs)]
            best = min(r[0] for r in results)
            peak = max(r[1] for r in results)
            print(f"{count} lines: {count / best:,.0f} lines/s (best of {args.runs}: {best:.3f} s), "
                  f"peak memory {peak / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
