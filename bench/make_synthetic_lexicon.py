#!/usr/bin/env python3
"""Writes a large synthetic HYPLAM.LEX for the benchmark: COUNT distinct entries made
from the benchmark's own words, so that many of them match.

Each entry is the beginning of a word (3 to 8 letters, lower case, Windows-1250) with a
'-' behind some of its letters, or, for one word in four, the whole word with its
divisions and a closing '.'. Which letters and which form follow from a hash of the word,
so the file is the same on every run. Short beginnings of one word are often the start of
a longer entry of another, so "first match wins" is exercised in both orders.

usage: make_synthetic_lexicon.py WORDS_MODULE COUNT OUT
"""
import hashlib
import sys

HEADER = b"HYPLAM32 Czech  Hyphenation Lexicon, edition of 1994.\r\n"
assert len(HEADER) == 55


def entry_for(word):
    h = hashlib.sha1(word.encode("cp1250")).digest()
    whole = h[0] % 4 == 0 and len(word) <= 20
    letters = word if whole else word[: 3 + h[1] % 6]
    out = []
    for i, c in enumerate(letters):
        out.append(c)
        # a division behind roughly every second letter, never behind the last of a whole word
        if i + 1 < len(letters) and (h[2 + i % 16] & 3) == 0 or (not whole and i + 1 == len(letters) and h[18] & 1):
            out.append("-")
    return "".join(out) + ("." if whole else "")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    words_path, count, out_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(words_path, "rb") as f:
        words = [line.rstrip(b"\r\n").decode("cp1250").lower() for line in f]
    seen, body = set(), bytearray()
    for word in words:
        entry = entry_for(word)
        if entry in seen:
            continue
        seen.add(entry)
        body += entry.encode("cp1250") + b"\r\n"
        if len(seen) == count:
            break
    if len(seen) < count:
        sys.exit(f"make_synthetic_lexicon.py: only {len(seen)} distinct entries")
    with open(out_path, "wb") as f:
        f.write(HEADER + body)


if __name__ == "__main__":
    main()
