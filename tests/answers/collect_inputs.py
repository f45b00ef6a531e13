#!/usr/bin/env python3
"""Collects the expressions of the end-to-end tables (the first string of
each `{"expression", "answer"…}` row in tests/cli) into inputs.jsonl, one
JSON string per line. The answer dump computes them beside the benchmark
corpus; run this again when tables gain rows, then refresh the answers."""
import json
import pathlib
import re

here = pathlib.Path(__file__).resolve().parent
row = re.compile(rb'\{\s*"((?:[^"\\]|\\.)*)"\s*,\s*"')
simple = {b'n': 10, b't': 9, b'r': 13, b'a': 7, b'b': 8, b'f': 12, b'v': 11, b'0': 0,
          b'\\': 92, b'"': 34, b"'": 39, b'?': 63}


def unescape(raw: bytes) -> bytes:
    out = bytearray()
    i = 0
    while i < len(raw):
        c = raw[i:i + 1]
        if c != b'\\':
            out += c
            i += 1
            continue
        e = raw[i + 1:i + 2]
        if e == b'x':
            m = re.match(rb'[0-9a-fA-F]+', raw[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif e.isdigit() and e != b'0' or (e == b'0' and raw[i + 2:i + 3].isdigit()):
            m = re.match(rb'[0-7]{1,3}', raw[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        elif e in (b'u', b'U'):
            n = 4 if e == b'u' else 8
            out += chr(int(raw[i + 2:i + 2 + n], 16)).encode('utf-8')
            i += 2 + n
        else:
            out.append(simple[e])
            i += 2
    return bytes(out)


seen = set()
inputs = []
for path in sorted((here.parent / 'cli').glob('*_test.cpp')):
    for m in row.finditer(path.read_bytes()):
        try:
            text = unescape(m.group(1)).decode('utf-8')
        except UnicodeDecodeError:
            continue  # invalid bytes: JSON cannot carry them
        if text and text not in seen:
            seen.add(text)
            inputs.append(text)
with open(here / 'inputs.jsonl', 'w', encoding='utf-8') as f:
    for text in inputs:
        f.write(json.dumps(text) + '\n')
print(f'{len(inputs)} inputs')
