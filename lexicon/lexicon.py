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
import forms as F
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


# The targets at minimums 2/2, on the held-out words; "TeX" stands for libhyphen's figure on
# the same words. Those marked False are aims the lexicon does not reach yet: shown, not gated.
TARGETS = (
    ("base forms", "bad %", "<=", 2.0, True),
    ("base forms", "bad %", "<=", 1.5, False),
    ("base forms", "words without a bad point %", ">=", 95.0, True),
    ("base forms", "words without a bad point %", ">=", 96.5, False),
    ("base forms", "missed %", "<=", "TeX", True),
    ("base forms", "good points kept against the rules alone %", ">=", 95.0, True),
    ("inflected forms", "bad %", "<=", 1.0, False),
    ("inflected forms", "missed %", "<=", "TeX", True),
    ("superlatives", "ne|j + vowel splits", "<=", 0, True),
)
SYSTEMS = ("rules alone", "rules + lexicon", "libhyphen + TeX patterns")


def held_out_sets():
    """[(name, words, allowed, known masks or None)]: the held-out base forms, inflected forms
    and names (see forms.py)."""
    lower, names, forms = F.load()
    base = sorted((w for w in lower if W.is_held_out(w)), key=W.czech_key)
    inflected = sorted((w for w, f in forms.items() if F.held_out_form(f)), key=W.czech_key)
    name_words = sorted((w for w in names if w not in lower and W.is_held_out(w)), key=W.czech_key)
    training = sum(1 for f in forms.values() if not F.held_out_form(f))
    print(f"held-out words: {len(base)} base forms of {len(lower)}, {len(inflected)} inflected forms of "
          f"{len(forms)} ({training} of training lemmas), {len(name_words)} names of {len(names)}")
    return [("base forms", base, lower, None),
            ("inflected forms", inflected, {w: forms[w].allowed for w in inflected},
             [forms[w].known for w in inflected]),
            ("names", name_words, names, None)], \
        [w for w in inflected if forms[w].superlative]


def split_ne_j(words, masks):
    """The superlatives divided ne|j before a vowel (the prefix is nej-)."""
    return [w for w, m in zip(words, masks) if w.startswith("nej") and w[3] in F.VOWELS and m >> 2 & 1]


def report(source, top, speed_too=True, targets=False):
    sets, superlatives = held_out_sets()
    out = os.environ.get("LEXICON_OUT", tempfile.mkdtemp())
    lex = compiled(source, os.path.join(out, "HYPLAM.LEX"))
    empty = empty_lexicon(os.path.join(out, "EMPTY.LEX"))
    everything = [w for _, words, _, _ in sets for w in words]
    tex = dict(zip(everything, W.tex_points(everything, os.environ["TEXHYPH"], os.environ["TEX_PATTERNS"])))
    results = {}
    for mb, ma in ((2, 2), (1, 2)):
        masks = {SYSTEMS[0]: dict(zip(everything, W.module_points(empty, everything, mb, ma))),
                 SYSTEMS[1]: dict(zip(everything, W.module_points(lex, everything, mb, ma))),
                 SYSTEMS[2]: tex}
        print(f"\nminimums {mb}/{ma}:")
        for name, words, allowed, known in sets:
            rows = [(system, W.figures([masks[system][w] for w in words], allowed, words, mb, ma, known))
                    for system in SYSTEMS]
            results[name, mb, ma] = dict(rows)
            print(f"\n{name} ({len(words)} words{', scored where the points are known' if known else ''}):\n")
            print(W.table(rows))
        split = {s: split_ne_j(superlatives, [masks[s][w] for w in superlatives]) for s in SYSTEMS}
        results["superlatives", mb, ma] = split
        print(f"\nsuperlatives ({len(superlatives)} words): divided ne|j before a vowel: " +
              ", ".join(f"{s} {len(split[s])}" for s in SYSTEMS) +
              (f" (e.g. {', '.join(split[SYSTEMS[1]][:5])})" if split[SYSTEMS[1]] else ""))
    running_text(lex, empty)
    lexf = results["base forms", 2, 2][SYSTEMS[1]]
    rules = results["base forms", 2, 2][SYSTEMS[0]]
    print(f"\ngood points kept against the rules alone (base forms, 2/2): {W.pct(lexf['good'], rules['good']):.1f} %")
    if top:
        merged = {key: sum((results[name, 2, 2][SYSTEMS[1]][key] for name, _, _, _ in sets),
                           collections.Counter()) for key in ("bad_breaks", "missed_breaks")}
        examples = {}
        for name, _, _, _ in sets:
            for k, v in results[name, 2, 2][SYSTEMS[1]]["examples"].items():
                examples.setdefault(k, v)
        bad = merged["bad_breaks"].most_common(top)
        missed = merged["missed_breaks"].most_common(top)
        print(f"\nthe {top} most frequent bad breaks and misses left (rules + lexicon, 2/2, all held-out words):")
        for i in range(max(len(bad), len(missed))):
            left = f"{bad[i][1]:5d}  {bad[i][0]:10s} {', '.join(examples[bad[i][0]][:2]):28.28s}" if i < len(bad) else " " * 46
            right = f"{missed[i][1]:5d}  {missed[i][0]:10s} {', '.join(examples[missed[i][0]][:2])}" if i < len(missed) else ""
            print(f"  {left}  {right}")
    print()
    check_sizes(source)
    if speed_too:
        speed(lex, empty, sets[0][1])
    if targets:
        return meets_targets(results)
    return 0


def running_text(lex, empty):
    """Points over the words of fortunes-cs as a reader meets them, each occurrence counted,
    where the list or a form's lemma knows them. Most are training words: this shows what
    the lexicon does for text, not how it does on words it never saw."""
    counts = F.usage()
    allowed, known = F.divisions()
    words = sorted(w for w in counts if w in allowed)
    systems = {SYSTEMS[0]: W.module_points(empty, words, 2, 2), SYSTEMS[1]: W.module_points(lex, words, 2, 2),
               SYSTEMS[2]: W.tex_points(words, os.environ["TEXHYPH"], os.environ["TEX_PATTERNS"])}
    print(f"\nrunning text (fortunes-cs, 2/2: {sum(counts[w] for w in words)} occurrences of {len(words)} "
          f"words the list knows, each occurrence counted):\n")
    occurrences = [counts[w] for w in words]
    rows = [(system, W.figures(masks, allowed, words, 2, 2, [known.get(w, -1) for w in words], occurrences))
            for system, masks in systems.items()]
    print(W.table(rows))


def target_value(results, name, measure):
    if name == "superlatives":
        return {s: len(results[name, 2, 2][s]) for s in SYSTEMS}
    rows = results[name, 2, 2]
    if measure.startswith("good points kept"):
        return {SYSTEMS[1]: W.pct(rows[SYSTEMS[1]]["good"], rows[SYSTEMS[0]]["good"])}
    f = {"bad %": lambda r: W.pct(r["bad"], r["points"]),
         "missed %": lambda r: W.pct(r["missed"], r["permissible"]),
         "words without a bad point %": lambda r: W.pct(r["clean"], r["words"])}[measure]
    return {s: f(r) for s, r in rows.items()}


def meets_targets(results):
    ok = True
    for name, measure, op, limit, gated in TARGETS:
        values = target_value(results, name, measure)
        got = values[SYSTEMS[1]]
        bound = values[SYSTEMS[2]] if limit == "TeX" else limit
        met = got <= bound if op == "<=" else got >= bound
        if gated:
            ok &= met
        tex = f"; TeX {values[SYSTEMS[2]]:.2f}" if SYSTEMS[2] in values else ""
        shown = f"{got:.3f}" if got != bound and f"{got:.2f}" == f"{bound:.2f}" else f"{got:.2f}"  # 1.005 is no 1.00
        print(f"{'target' if gated else 'aim (not gated)'} {name}, {measure} {op} {limit}: {shown}{tex}: "
              f"{'met' if met else 'MISSED'}")
    print(f"targets at 2/2 on the held-out words: {'met' if ok else 'MISSED'}")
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
