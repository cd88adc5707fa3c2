#!/usr/bin/env python3
"""Writes CITAJ_MA.WRI from its readable source (citaj_ma.md).

The output is RTF with the Windows-1250 code page declared (\\ansicpg1250, fonts of the
Central European character set 238) and every byte above 0x7F written as a \\'xx escape,
so that the file itself is plain ASCII. WordPad recognises RTF by its content whatever the
file's name, and WRITE.EXE starts WordPad, so the readme opens as formatted text with its
diacritics intact.

The source is a small subset of Markdown, UTF-8:
  # Title            the document's title
  ## Heading         a section heading
  - item             a bulleted paragraph
  1. item            a numbered paragraph (the number is kept as written)
  text lines         a paragraph; consecutive lines are joined with a blank
  blank line         ends a paragraph or an item
  `text`             inline: in a fixed-pitch font
  **text**           inline: bold
A line that continues an item is indented by at least two blanks.
"""
import re
import sys

FONTS = r"{\fonttbl{\f0\fswiss\fcharset238 Arial;}{\f1\fmodern\fcharset238 Courier New;}}"
BODY = r"\fs20"
PARA = r"\pard\sa120" + BODY + " "
ITEM = r"\pard\sa60\fi-280\li560\tx560" + BODY + " "
TITLE = r"\pard\qc\sa240\b\fs32 "
HEADING = r"\pard\sb200\sa120\b\fs24 "


class SourceError(Exception):
    pass


def escape(text, where):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
            continue
        try:
            b = ch.encode("cp1250")
        except UnicodeEncodeError:
            raise SourceError(f"{where}: {ch!r} is not in Windows-1250")
        if b[0] < 0x20:
            raise SourceError(f"{where}: control character {ch!r}")
        out.append(ch if b[0] < 0x80 else "\\'%02x" % b[0])
    return "".join(out)


INLINE = re.compile(r"`([^`]+)`|\*\*([^*]+)\*\*")


def inline(text, where):
    out, pos = [], 0
    for m in INLINE.finditer(text):
        out.append(escape(text[pos:m.start()], where))
        if m.group(1) is not None:
            out.append(r"{\f1 " + escape(m.group(1), where) + "}")
        else:
            out.append(r"{\b " + escape(m.group(2), where) + "}")
        pos = m.end()
    rest = text[pos:]
    if "`" in rest or "**" in rest:
        raise SourceError(f"{where}: unclosed ` or **")
    out.append(escape(rest, where))
    return "".join(out)


def blocks(lines, path):
    """Yields (kind, marker, text, line number) for every block of the source."""
    current = None
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        where = f"{path}:{number}"
        if not line:
            if current:
                yield current
            current = None
            continue
        m = re.match(r"(#{1,2}) (.+)$", line)
        if m:
            if current:
                yield current
            yield ("title" if m.group(1) == "#" else "heading", "", m.group(2), where)
            current = None
            continue
        m = re.match(r"(- |\d+\. )(.+)$", line)
        if m:
            if current:
                yield current
            marker = r"\bullet" if m.group(1) == "- " else m.group(1).strip()
            current = ("item", marker, m.group(2), where)
            continue
        if current and current[0] == "item" and not raw.startswith("  "):
            raise SourceError(f"{where}: a line that continues an item is indented")
        if current:
            current = (current[0], current[1], current[2] + " " + line.strip(), current[3])
        else:
            current = ("para", "", line.strip(), where)
    if current:
        yield current


def to_rtf(source, path="source"):
    parts = [r"{\rtf1\ansi\ansicpg1250\deff0", FONTS, r"\viewkind4\uc1", "\n"]
    for kind, marker, text, where in blocks(source.splitlines(), path):
        body = inline(text, where)
        if kind == "title":
            parts.append(TITLE + body + r"\b0\par" + "\n")
        elif kind == "heading":
            parts.append(HEADING + body + r"\b0\par" + "\n")
        elif kind == "item":
            parts.append(ITEM + marker + r"\tab " + body + r"\par" + "\n")
        else:
            parts.append(PARA + body + r"\par" + "\n")
    parts.append("}\n")
    return "".join(parts).encode("ascii")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_readme.py citaj_ma.md CITAJ_MA.WRI")
    with open(sys.argv[1], encoding="utf-8") as f:
        source = f.read()
    try:
        rtf = to_rtf(source, sys.argv[1])
    except SourceError as e:
        sys.exit(str(e))
    with open(sys.argv[2], "wb") as f:
        f.write(rtf)


if __name__ == "__main__":
    main()
