#!/usr/bin/env python3
"""Writes COUNT words made from the benchmark's words for the identical-output check, in
five kinds, one after another, the same on every run: words cut to one to three letters;
words with bytes 0x16 put in; words joined to 40 to 63 bytes (a few to 64 to 70, which the
module refuses); words with one byte that is no letter; words with capitals.

usage: make_mutated_words.py WORDS_MODULE COUNT OUT
"""
import random
import sys

# Bytes that are no letters; no line ends, which would split a word.
NON_LETTERS = b"0123456789 -.,'\x01\x09\x17\x7f\xa0\xd7\xf7"


def capitals(word, rng):
    text = word.decode("cp1250")
    how = rng.randrange(3)
    if how == 0:
        text = text.upper()
    elif how == 1:
        text = text[:1].upper() + text[1:]
    else:
        text = "".join(c.upper() if rng.randrange(2) else c for c in text)
    return text.encode("cp1250", errors="replace")


def mutate(kind, word, words, rng):
    if kind == 0:
        return word[: rng.randint(1, 3)]
    if kind == 1:
        out = bytearray(word)
        for _ in range(rng.randint(1, 3)):
            out.insert(rng.randint(0, len(out)), 0x16)
        return bytes(out)
    if kind == 2:
        want = rng.randint(64, 70) if rng.randrange(10) == 0 else rng.randint(40, 63)
        out = word
        while len(out) < want:
            out += rng.choice(words)
        return out[:want]
    if kind == 3:
        at = rng.randrange(len(word))
        return word[:at] + bytes([rng.choice(NON_LETTERS)]) + word[at + 1 :]
    return capitals(word, rng)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        words = [line.rstrip(b"\r\n") for line in f if line.strip()]
    count = int(sys.argv[2])
    rng = random.Random(17)
    kinds = 5
    out = []
    for i in range(count):
        out.append(mutate(i * kinds // count, rng.choice(words), words, rng))
    with open(sys.argv[3], "wb") as f:
        f.write(b"".join(w + b"\n" for w in out))


if __name__ == "__main__":
    main()
