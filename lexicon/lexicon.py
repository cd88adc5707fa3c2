#!/usr/bin/env python3
"""The lexicon's tools: check, build, report (run through lexicon.sh, which builds the native
tools first). See README.md."""
import argparse
import collections
import os
import sys
import tempfile

import compile as lexc
import derive
import words as W

SOURCE = os.path.join(W.HERE, "hyplam-lexicon.txt")
BUCKETS = 20


# ---------------------------------------------------------------- check

def parse_entry(text):
    """(letters, whole word?) of a valid entry."""
    whole = text.endswith(".")
    return text.rstrip(".").replace("-", ""), whole


def bucket_of(text):
    return text.encode("cp1250")[0] % BUCKETS


def check(source):
    lines = lexc.read_source(source)
    entries = list(lexc.source_entries(lines))
    problems = 0
    seen = {}
    open_starts = {}  # letters of earlier entries that match every word beginning with them
    whole_words = {}
    sizes = [[0, 0, collections.Counter()] for _ in range(BUCKETS)]
    for number, text in entries:
        where = f"{source}:{number}: {text!r}"
        problem = lexc.entry_problem(text)
        if problem:
            print(f"{where}: never matches: {problem}")
            problems += 1
            continue
        b = bucket_of(text)
        sizes[b][0] += 1
        sizes[b][1] += len(text.encode("cp1250")) + 1
        sizes[b][2][text[0]] += 1
        if text in seen:
            print(f"{where}: duplicate of line {seen[text]}")
            problems += 1
            continue
        seen[text] = number
        letters, whole = parse_entry(text)
        shadow = next((open_starts[letters[:n]] for n in range(1, len(letters) + 1)
                       if letters[:n] in open_starts), None)
        if shadow is None and whole:
            shadow = whole_words.get(letters)
        if shadow is not None:
            print(f"{where}: never used: line {shadow[0]} ({shadow[1]!r}) matches every word it does")
            problems += 1
        if whole:
            whole_words.setdefault(letters, (number, text))
        else:
            open_starts.setdefault(letters, (number, text))
    print(f"{len(entries)} entries; bucket: entries, bytes (first letters)")
    for b, (count, size, firsts) in enumerate(sizes):
        letters = " ".join(f"{c}:{n}" for c, n in sorted(firsts.items(), key=lambda x: W.czech_key(x[0])))
        print(f"  {b:2d}: {count:5d} {size + 1 if count else 0:6d}  {letters}")
    print(f"{problems} problem(s)")
    return 1 if problems else 0


# ---------------------------------------------------------------- figures

def compiled(source, into):
    lexc.compile_lexicon(source, into)
    return into


def empty_lexicon(into):
    with open(into, "wb") as f:
        f.write(lexc.HEADER)
    return into


# At minimums 2/2: most bad points (%), least words without a bad point (%), least good
# points kept against the rules alone (%).
TARGETS = (2.0, 95.0, 95.0)


def report(source, top, speed_too=True, targets=False):
    allowed = W.load_words()
    training, held_out = W.split(allowed)
    out = os.environ.get("LEXICON_OUT", tempfile.mkdtemp())
    lex = compiled(source, os.path.join(out, "HYPLAM.LEX"))
    empty = empty_lexicon(os.path.join(out, "EMPTY.LEX"))
    tex = W.tex_points(held_out, os.environ["TEXHYPH"], os.environ["TEX_PATTERNS"])
    print(f"held-out words: {len(held_out)} of {len(allowed)} (training: {len(training)})")
    with_lexicon = rules_22 = None
    for mb, ma in ((2, 2), (1, 2)):
        rules = W.figures(W.module_points(empty, held_out, mb, ma), allowed, held_out, mb, ma)
        lexf = W.figures(W.module_points(lex, held_out, mb, ma), allowed, held_out, mb, ma)
        texf = W.figures(tex, allowed, held_out, mb, ma)
        print(f"\nminimums {mb}/{ma}:\n")
        print(W.table([("rules alone", rules), ("rules + lexicon", lexf), ("libhyphen + TeX patterns", texf)]))
        print(f"\ngood points kept against the rules alone: {W.pct(lexf['good'], rules['good']):.1f} %")
        if (mb, ma) == (2, 2):
            with_lexicon, rules_22 = lexf, rules
    print(f"\nthe {top} most frequent bad breaks left (rules + lexicon, 2/2):")
    for key, n in with_lexicon["bad_breaks"].most_common(top):
        print(f"  {n:4d}  {key:12s} {', '.join(with_lexicon['examples'][key])}")
    print()
    check_sizes(source)
    if speed_too:
        speed(lex, empty, held_out)
    if targets:
        return meets_targets(with_lexicon, rules_22)
    return 0


def meets_targets(lexf, rules):
    bad, clean, kept = W.pct(lexf["bad"], lexf["points"]), W.pct(lexf["clean"], lexf["words"]), \
        W.pct(lexf["good"], rules["good"])
    ok = bad <= TARGETS[0] and clean >= TARGETS[1] and kept >= TARGETS[2]
    print(f"targets at 2/2 (bad <= {TARGETS[0]} %, clean >= {TARGETS[1]} %, good kept >= {TARGETS[2]} %): "
          f"{'met' if ok else 'MISSED'} ({bad:.2f} %, {clean:.2f} %, {kept:.2f} %)")
    return 0 if ok else 1


def check_sizes(source):
    entries = [t for _, t in lexc.source_entries(lexc.read_source(source))]
    per_bucket = collections.Counter(bucket_of(t) for t in entries)
    size = sum(len(t.encode("cp1250")) + 2 for t in entries) + len(lexc.HEADER)
    if per_bucket:
        b, n = per_bucket.most_common(1)[0]
        print(f"lexicon: {len(entries)} entries, {size} bytes; largest bucket {b} with {n} entries")


def speed(lex, empty, sample):
    """Rough words/s of the module's word path natively (-O2), for orientation only."""
    import subprocess
    text = "".join(w + "\n" for w in sample).encode("cp1250")
    for name, path in (("rules alone", empty), ("rules + lexicon", lex)):
        done = subprocess.run([W.lexeval(), "bench", path], input=text, stdout=subprocess.PIPE, check=True)
        print(f"words/s, {name}: {done.stdout.decode().strip()}")
    tex_text = "".join(w + "\n" for w in sample).encode("iso8859-2")
    done = subprocess.run([os.environ["TEXHYPH"], os.environ["TEX_PATTERNS"], "bench"], input=tex_text,
                          stdout=subprocess.PIPE, check=True)
    print(f"words/s, libhyphen + TeX patterns: {done.stdout.decode().strip()}")


# ---------------------------------------------------------------- main

def main():
    p = argparse.ArgumentParser(prog="lexicon")
    sub = p.add_subparsers(dest="cmd", required=True)
    c = sub.add_parser("check", help="entries that never match or are never used; bucket sizes")
    c.add_argument("source", nargs="?", default=SOURCE)
    b = sub.add_parser("build", help="derive entries from the training words into the source")
    b.add_argument("source", nargs="?", default=SOURCE)
    derive.add_options(b)
    r = sub.add_parser("report", help="held-out figures of the three systems")
    r.add_argument("source", nargs="?", default=SOURCE)
    r.add_argument("--top", type=int, default=30)
    r.add_argument("--no-speed", action="store_true", help="leave out the rough words/s")
    r.add_argument("--targets", action="store_true", help="exit 1 when the targets at 2/2 are missed")
    args = p.parse_args()
    if args.cmd == "check":
        return check(args.source)
    if args.cmd == "build":
        return derive.build(args)
    return report(args.source, args.top, not args.no_speed, args.targets)


if __name__ == "__main__":
    sys.exit(main())
