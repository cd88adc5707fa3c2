#!/usr/bin/env python3
"""Writes HYPHUSER.DIC from its readable source (hyphuser.txt).

Source: UTF-8, one word a line, '-' at every permissible break, '#' comments, blank lines.
Output: Windows-1250, one word a line ended by CR LF, in Czech alphabetical order.

Every word is checked: lower-case letters of Windows-1250 with single '-' between them, no
part of one letter (a lone letter is never left at a line end or start), at most 63 bytes
(the longest word the host hands over), no word twice. With --check FILE (lines
"word;di-vi-sion" listing every permissible break), each word must be listed there and each
of its breaks must be one that the list permits.
"""
import argparse
import sys
import unicodedata

MAX_WORD = 63

# Czech order: ch is a letter of its own after h; č ř š ž sort as letters of their own, the
# other accents only decide between words that are otherwise equal.
PRIMARY = ["a", "b", "c", "č", "d", "e", "f", "g", "h", "ch", "i", "j", "k", "l", "m", "n",
           "o", "p", "q", "r", "ř", "s", "š", "t", "u", "v", "w", "x", "y", "z", "ž"]
OWN_LETTERS = set("čřšž")


def sort_key(word):
    primary, secondary = [], []
    i = 0
    while i < len(word):
        if word.startswith("ch", i):
            primary.append(PRIMARY.index("ch"))
            secondary.append(0)
            i += 2
            continue
        c = word[i]
        base = c if c in OWN_LETTERS else unicodedata.normalize("NFD", c)[0]
        primary.append(PRIMARY.index(base) if base in PRIMARY else len(PRIMARY) + ord(base))
        secondary.append(0 if base == c else ord(c))
        i += 1
    return primary, secondary, word


def breaks(division):
    """The letter counts before each '-'."""
    points, letters = set(), 0
    for c in division:
        if c == "-":
            points.add(letters)
        else:
            letters += 1
    return points


def entry_error(division):
    word = division.replace("-", "")
    if not word:
        return "empty word"
    if not all(c.isalpha() and c == c.lower() for c in word):
        return "only lower-case letters and '-'"
    try:
        encoded = word.encode("cp1250")
    except UnicodeEncodeError:
        return "not representable in Windows-1250"
    if len(encoded) > MAX_WORD:
        return f"longer than {MAX_WORD} bytes"
    parts = division.split("-")
    if any(len(p) == 0 for p in parts):
        return "a '-' only between two letters, never two in a row"
    if any(len(p) == 1 for p in parts) and len(parts) > 1:
        return "a part of one letter"
    return None


def read_source(path):
    entries, seen, errors = [], {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f.read().splitlines(), 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            error = entry_error(text)
            word = text.replace("-", "")
            if error is None and word in seen:
                error = f"already on line {seen[word]}"
            if error:
                errors.append(f"{path}:{number}: {text}: {error}")
                continue
            seen[word] = number
            entries.append((number, text))
    return entries, errors


def check_against(entries, path, source):
    permitted = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            word, sep, division = line.rstrip("\n").partition(";")
            if sep and division.replace("-", "") == word:
                permitted[word] = breaks(division)
    errors = []
    for number, division in entries:
        word = division.replace("-", "")
        if word not in permitted:
            errors.append(f"{source}:{number}: {division}: not in {path}")
        elif not breaks(division) <= permitted[word]:
            errors.append(f"{source}:{number}: {division}: a break that {path} does not permit")
    return errors


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("source")
    ap.add_argument("output")
    ap.add_argument("--check", metavar="FILE", help="list of permissible divisions to check against")
    args = ap.parse_args()
    entries, errors = read_source(args.source)
    if args.check and not errors:
        errors = check_against(entries, args.check, args.source)
    if errors:
        sys.exit("\n".join(errors))
    lines = sorted((d for _, d in entries), key=lambda d: sort_key(d.replace("-", "")))
    with open(args.output, "wb") as f:
        f.write(b"".join(d.encode("cp1250") + b"\r\n" for d in lines))


if __name__ == "__main__":
    main()
