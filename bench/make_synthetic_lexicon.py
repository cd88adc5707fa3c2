#!/usr/bin/env python3
"""Writes a large HYPLAM.LEX for the benchmark: COUNT distinct entries made from word forms
(the benchmark's own words come first in WORDS, so that many entries match them).

synthetic: each entry is the beginning of a word (3 to 8 letters, lower case,
  Windows-1250) with a '-' behind some of its letters, or, for one word in four, the
  whole word with its divisions and a closing '.'. Short beginnings of one word are often
  the start of a longer entry of another, so "first match wins" is exercised in both orders.
words: each entry is a whole word with its divisions and a closing '.', as a lexicon of
  inflected forms holds them: long letter strings that share their beginnings.
Which letters and which divisions follow from a hash of the word, so the file is the same
on every run.

usage: make_synthetic_lexicon.py synthetic|words WORDS COUNT OUT
"""
import hashlib
import sys

HEADER = b"HYPLAM32 Czech  Hyphenation Lexicon, edition of 1994.\r\n"
assert len(HEADER) == 55


def entry_for(word, kind):
    h = hashlib.sha1(word.encode("cp1250")).digest()
    whole = kind == "words" or (h[0] % 4 == 0 and len(word) <= 20)
    letters = word if whole else word[: 3 + h[1] % 6]
    out = []
    for i, c in enumerate(letters):
        out.append(c)
        # a division behind roughly every second letter, never behind the last of a whole word
        if i + 1 < len(letters) and (h[2 + i % 16] & 3) == 0 or (not whole and i + 1 == len(letters) and h[18] & 1):
            out.append("-")
    return "".join(out) + ("." if whole else "")


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("synthetic", "words"):
        sys.exit(__doc__)
    kind, words_path, count, out_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    with open(words_path, "rb") as f:
        words = [line.rstrip(b"\r\n").decode("cp1250").lower() for line in f]
    seen, body = set(), bytearray()
    for word in words:
        entry = entry_for(word, kind)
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
