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

With --at-limit it writes instead the costliest lexicon the module still loads: exactly
lexformat.MAX_FILE_BYTES bytes of 100-letter entries, all in one bucket, so that one block
grows through every size up to the whole body; separators fill the bytes behind the last.
With --many-short it writes a file of the same size that is costly for the lexicon index:
distinct entries of 3 to 8 letters a to z chosen by a hash, over all buckets, most of them
a way of their own down the index's trie.

usage: make_synthetic_lexicon.py synthetic|words WORDS COUNT OUT
       make_synthetic_lexicon.py --at-limit|--many-short OUT
"""
import hashlib
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lexicon"))
import lexformat  # noqa: E402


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


def at_limit():
    entry = b"a" * 100
    data = lexformat.file_bytes([entry] * ((lexformat.MAX_FILE_BYTES - len(lexformat.HEADER)) // 102))
    return data + b"\n" * (lexformat.MAX_FILE_BYTES - len(data))


def many_short():
    seen, entries, size = set(), [], len(lexformat.file_bytes([]))
    for i in range(lexformat.MAX_FILE_BYTES):
        h = hashlib.sha1(str(i).encode()).digest()
        entry = bytes(b"abcdefghijklmnopqrstuvwxyz"[c % 26] for c in h[1 : 4 + h[0] % 6])
        if entry in seen:
            continue
        if size + len(entry) + len(lexformat.LINE_END) > lexformat.MAX_FILE_BYTES:
            break
        seen.add(entry)
        entries.append(entry)
        size += len(entry) + len(lexformat.LINE_END)
    return lexformat.file_bytes(entries)


def main():
    if len(sys.argv) == 3 and sys.argv[1] in ("--at-limit", "--many-short"):
        with open(sys.argv[2], "wb") as f:
            f.write(at_limit() if sys.argv[1] == "--at-limit" else many_short())
        return
    if len(sys.argv) != 5 or sys.argv[1] not in ("synthetic", "words"):
        sys.exit(__doc__)
    kind, words_path, count, out_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    with open(words_path, "rb") as f:
        words = [line.rstrip(b"\r\n").decode("cp1250").lower() for line in f]
    seen, entries = set(), []
    for word in words:
        entry = entry_for(word, kind)
        if entry in seen:
            continue
        seen.add(entry)
        entries.append(entry.encode("cp1250"))
        if len(seen) == count:
            break
    if len(seen) < count:
        sys.exit(f"make_synthetic_lexicon.py: only {len(seen)} distinct entries")
    with open(out_path, "wb") as f:
        f.write(lexformat.file_bytes(entries))


if __name__ == "__main__":
    main()
