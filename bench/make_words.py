#!/usr/bin/env python3
"""Builds the benchmark's word list from hunspell word forms (unmunch output, UTF-8).

Keeps words of letters only, 3 to 63 of them, that both Windows-1250 and the libhyphen
dictionary's charset can hold; drops duplicates; takes a deterministic sample ordered by
a hash of each word (a fixed pseudo-random order, the same on every machine and Python).

Writes two files with the same words line for line:
  WORDS_MODULE  the words as a host would pass them, in Windows-1250, case kept;
  WORDS_HYPH    the same words lower-cased in the dictionary's charset, as libhyphen's
                callers pass them (libhyphen does not fold case itself).

usage: make_words.py FORMS DICT_CHARSET COUNT WORDS_MODULE WORDS_HYPH
"""
import codecs
import hashlib
import sys


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    forms, charset, count, out_module, out_hyph = sys.argv[1:]
    codecs.lookup(charset)  # fails early on a charset Python does not know
    kept = set()
    with open(forms, encoding="utf-8", errors="replace") as f:
        for line in f:
            word = line.strip()
            if not (3 <= len(word) <= 63 and word.isalpha()):
                continue
            try:
                word.encode("cp1250")
                word.lower().encode(charset)
            except UnicodeEncodeError:
                continue
            kept.add(word)
    words = sorted(kept, key=lambda w: (hashlib.sha1(w.encode("utf-8")).digest(), w))
    words = words[: int(count)]
    if len(words) < int(count):
        sys.exit(f"make_words.py: only {len(words)} words qualify, {count} wanted")
    with open(out_module, "wb") as f:
        f.write(b"".join(w.encode("cp1250") + b"\n" for w in words))
    with open(out_hyph, "wb") as f:
        f.write(b"".join(w.lower().encode(charset) + b"\n" for w in words))
    print(f"make_words.py: {len(kept)} distinct word forms qualify, {len(words)} sampled")


if __name__ == "__main__":
    main()
