#!/usr/bin/env python3
"""Compiles the lexicon source into HYPLAM.LEX.

Source: UTF-8, one entry a line, '#' starts a comment, blank lines ignored.
Output: the loader's 55-byte header, then the entries in Windows-1250, CR LF after each
(lexformat.py).

An entry is lower-case letters of the module's alphabet, a '-' behind a letter after which the
word may be divided, and optionally a final '.' that makes it a whole word. Entries that the
module could never match are refused here, so that none is shipped by mistake.
"""
import sys

from lexformat import ALPHABET, MAX_ENTRY_BYTES, MAX_FILE_BYTES, file_bytes
from lexformat import HEADER  # noqa: F401  derive.py and lexicon.py take it from here

MAX_WORD_LETTERS = 63  # the module refuses longer words


def entry_problem(text):
    """Why the entry can never match a word, or None when it can."""
    if any(c.isspace() for c in text):
        return "holds a blank"
    try:
        text.encode("cp1250")
    except UnicodeEncodeError:
        return "not representable in Windows-1250"
    if len(text.encode("cp1250")) > MAX_ENTRY_BYTES:
        return f"longer than {MAX_ENTRY_BYTES} bytes"
    body = text[:-1] if text.endswith(".") else text
    if "." in body:
        return "'.' stands before the end"
    for c in body:
        if c not in ALPHABET and c != "-":
            return f"{c!r} is not a lower-case letter of the module's alphabet"
    if body.startswith("-"):
        return "begins with '-'"
    if "--" in body:
        return "holds '--'"
    letters = body.replace("-", "")
    if not letters:
        return "holds no letter"
    if len(letters) > MAX_WORD_LETTERS:
        return f"more than {MAX_WORD_LETTERS} letters"
    if text.endswith(".") and len(letters) < 3:
        return "a whole word of fewer than 3 letters"
    return None


def source_entries(lines):
    """(line number, entry text) of every entry line."""
    for number, line in enumerate(lines, 1):
        text = line.split("#", 1)[0].strip()
        if text:
            yield number, text


def read_source(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def compile_lexicon(source_path, out_path):
    entries = []
    errors = []
    for number, text in source_entries(read_source(source_path)):
        problem = entry_problem(text)
        if problem:
            errors.append(f"{source_path}:{number}: {text!r}: {problem}")
            continue
        entries.append(text.encode("cp1250"))
    data = file_bytes(entries)
    if len(data) > MAX_FILE_BYTES:
        errors.append(f"{source_path}: the lexicon would be {len(data)} bytes, the module loads at most {MAX_FILE_BYTES}")
    if errors:
        sys.exit("\n".join(errors))
    with open(out_path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: compile.py SOURCE HYPLAM.LEX")
    compile_lexicon(sys.argv[1], sys.argv[2])
