#!/usr/bin/env python3
"""Compiles the lexicon source (UTF-8, one entry a line, '#' comments) into HYPLAM.LEX:
the loader's 55-byte header, then the entries in Windows-1250, CR LF after each."""
import sys

HEADER = b"HYPLAM32 Czech  Hyphenation Lexicon, edition of 1994.\r\n"
assert len(HEADER) == 55


def entries(lines):
    for number, line in enumerate(lines, 1):
        text = line.split("#", 1)[0].strip()
        if text:
            yield number, text


def compile_lexicon(source_path, out_path):
    with open(source_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    body = bytearray()
    for number, text in entries(lines):
        if any(c.isspace() for c in text):
            sys.exit(f"{source_path}:{number}: an entry holds no blanks: {text!r}")
        try:
            encoded = text.encode("cp1250")
        except UnicodeEncodeError:
            sys.exit(f"{source_path}:{number}: not representable in Windows-1250: {text!r}")
        if len(encoded) > 126:
            sys.exit(f"{source_path}:{number}: longer than 126 bytes")
        body += encoded + b"\r\n"
    with open(out_path, "wb") as f:
        f.write(HEADER + body)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: compile.py SOURCE HYPLAM.LEX")
    compile_lexicon(sys.argv[1], sys.argv[2])
