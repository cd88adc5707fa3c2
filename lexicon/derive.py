"""Derives lexicon entries from the training words and writes them into the source.

The module takes, for a word, the first entry of its bucket that matches the word's start;
the derived entries are written so that every entry stands before the shorter entries whose
letters begin it, so the first match is the longest. An entry of k letters that contributes
at least 3 bytes replaces the prefixes and the syllable rules for the first k letters; from
letter k on the rules divide the rest (`lexeval tails`), and the junction is a point only when
the entry ends with '-'. So the effect of any entry on any word is known without running the
module per entry.

The derivation walks the trie of the training words' starts from the shortest starts down.
At each start it chooses the entry's points by vote over the words beginning with it (a point
stays when it is permissible in enough of them) and keeps the entry only when, over all those
words and against what they get so far, it removes more bad points than it adds and gains
enough. Longer starts below it are weighed afterwards against its result, so an entry that
fixes a family but breaks a smaller family below it (černo- for černohlavý, černoch) is
followed by the entry that mends the smaller one, or not kept at all.

Words matched by a hand-written entry are left to it: hand-written entries stand first in
the file and win.
"""
import os
import sys
import tempfile

import compile as lexc
import words as W

MARK = "# ==== Derived entries: everything below is written by './hyplam lexicon build'. ===="
# Building weighs points at minimums 1/2: a superset of those counted at 2/2.
MIN_BEFORE, MIN_AFTER = 1, 2


def add_options(p):
    p.add_argument("--good-weight", type=float, default=0.25,
                   help="worth of a good point against a bad one (default 0.25)")
    p.add_argument("--min-gain", type=float, default=1.0,
                   help="least gain (bad points removed + weight x good points won) of an entry")
    p.add_argument("--budget", type=int, default=8000, help="most derived entries")
    p.add_argument("--whole-words", type=int, default=200,
                   help="most whole-word ('.') entries for training words no start entry mends")
    p.add_argument("--validate", action="store_true",
                   help="build from part of the training words and show the figures on the rest; "
                        "the source is not written (for choosing the options)")


def entry_text(letters, mask, whole=False):
    out = []
    for i, c in enumerate(letters, 1):
        out.append(c)
        if mask >> i & 1:
            out.append("-")
    return "".join(out) + ("." if whole else "")


def hand_part(lines):
    for i, line in enumerate(lines):
        if line.strip() == MARK:
            return lines[:i]
    return lines


def hand_matchers(lines):
    starts, whole = set(), set()
    for _, text in lexc.source_entries(lines):
        if lexc.entry_problem(text):
            continue
        letters = text.rstrip(".").replace("-", "")
        (whole if text.endswith(".") else starts).add(letters)
    return starts, whole


def left_to_hand(word, starts, whole):
    return word in whole or any(word[:n] in starts for n in range(1, len(word) + 1))


class Trie:
    """The training words with what they get so far and what each entry would give them."""

    def __init__(self, words, allowed, rules, tails, good_weight):
        self.words = words
        self.length = [len(w) for w in words]
        elig = [W.eligible(len(w), MIN_BEFORE, MIN_AFTER) for w in words]
        self.good = [allowed[w] & e for w, e in zip(words, elig)]
        self.bad = [~allowed[w] & e for w, e in zip(words, elig)]
        self.tails = tails
        self.current = list(rules)
        self.weight = good_weight

    def cost(self, j, mask):
        return W.popcount(mask & self.bad[j]), W.popcount(mask & self.good[j])

    def given(self, j, k, mask):
        """The points word j gets from an entry of its first k letters with points `mask`."""
        if self.length[j] == k:
            return mask & ~(1 << k)  # the trailing '-' is dropped at the word's end
        return mask | self.tails[j][k - 2]

    def vote(self, lo, hi, k):
        mask = 0
        for i in range(1, k + 1):
            bit = 1 << i
            score = 0.0
            for j in range(lo, hi):
                if self.good[j] & bit:
                    score += self.weight
                elif self.bad[j] & bit:
                    score -= 1
            if score > 0:
                mask |= bit
        return mask

    def weigh(self, lo, hi, k, mask):
        """(bad points removed, good points won) by the entry over words lo..hi-1."""
        removed = won = 0
        for j in range(lo, hi):
            b0, g0 = self.cost(j, self.current[j])
            b1, g1 = self.cost(j, self.given(j, k, mask))
            removed += b0 - b1
            won += g1 - g0
        return removed, won

    def derive(self, min_gain):
        """Top-down over the starts of 2 letters and more; returns [(letters, mask)]."""
        entries = []
        stack = [(0, len(self.words), 0)]
        while stack:
            lo, hi, k = stack.pop()
            if k >= 2:
                letters = self.words[lo][:k]
                mask = self.vote(lo, hi, k)
                if k + W.popcount(mask) >= 3:  # fewer bytes would let the prefixes run
                    removed, won = self.weigh(lo, hi, k, mask)
                    if removed > 0 and removed + self.weight * won >= min_gain:
                        entries.append((letters, mask))
                        for j in range(lo, hi):
                            self.current[j] = self.given(j, k, mask)
            # Children: the words going on behind these k letters, grouped by the next letter.
            j = lo
            while j < hi and self.length[j] == k:
                j += 1
            while j < hi:
                c = self.words[j][k]
                e = j
                while e < hi and self.words[e][k] == c:
                    e += 1
                stack.append((j, e, k + 1))
                j = e
        return entries

    def whole_words(self, limit, min_gain):
        """Whole-word entries for the words still worst off, at most `limit` of them."""
        found = []
        for j, w in enumerate(self.words):
            b0, g0 = self.cost(j, self.current[j])
            target = self.good[j]
            gain = b0 + self.weight * (W.popcount(target) - g0)
            if b0 > 0 and gain >= min_gain:
                found.append((gain, j))
        found.sort(key=lambda x: (-x[0], W.czech_key(self.words[x[1]])))
        chosen = []
        for _, j in found[:limit]:
            chosen.append((self.words[j], self.good[j]))
            self.current[j] = self.good[j]
        return chosen


def sort_key(text):
    """Alphabetical, except that an entry comes after every entry its letters begin (so the
    longest start matches first), and a whole word before the start of the same letters."""
    letters = text.rstrip(".").replace("-", "")
    return W.czech_key(letters) + [1000 if text.endswith(".") else 1001]


def write_source(path, hand, derived, stats):
    lines = list(hand)
    while lines and not lines[-1].strip():
        lines.pop()
    lines += ["", MARK]
    lines += [f"# {s}" for s in stats]
    by_letter = {}
    for text in derived:
        by_letter.setdefault(text[0], []).append(text)
    for first in sorted(by_letter, key=W.czech_key):
        group = sorted(by_letter[first], key=sort_key)
        lines += ["", f"# {first}: {len(group)} {'entry' if len(group) == 1 else 'entries'}"]
        lines += group
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def first_hand_entry(word, hand):
    for _, text in lexc.source_entries(hand):
        letters = text.rstrip(".").replace("-", "")
        if word == letters or (not text.endswith(".") and word.startswith(letters)):
            return text
    return None


def weigh_hand(training, allowed, hand, rules_lex, out):
    """What each hand-written entry does to the training words it takes, against the rules."""
    starts, whole = hand_matchers(hand)
    theirs = [w for w in training if left_to_hand(w, starts, whole)]
    if not theirs:
        return
    path = os.path.join(out, "hand.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(hand) + "\n")
    lex = os.path.join(out, "HAND.LEX")
    lexc.compile_lexicon(path, lex)
    per_entry = {}
    rules = W.module_points(rules_lex, theirs, 2, 2)
    hand_points = W.module_points(lex, theirs, 2, 2)
    for w, r, h in zip(theirs, rules, hand_points):
        e = W.eligible(len(w), 2, 2)
        row = per_entry.setdefault(first_hand_entry(w, hand), [0, 0, 0])
        row[0] += 1
        row[1] += W.popcount(r & e & ~allowed[w])
        row[2] += W.popcount(h & e & ~allowed[w])
    for text, (n, before, after) in per_entry.items():
        print(f"lexicon build: hand-written {text!r}: {n} training words, bad points at 2/2 "
              f"{before} with the rules alone, {after} with it", file=sys.stderr)


def derive_entries(training, allowed, hand, opts, rules_lex):
    starts, whole = hand_matchers(hand)
    mine = [w for w in training if not left_to_hand(w, starts, whole)]
    rules = W.module_points(rules_lex, mine, 1, 1)
    tails = W.tail_points(mine)
    gain = opts.min_gain
    step = max(opts.good_weight, 0.05)  # gains are sums of 1 and the good weight
    while True:
        trie = Trie(mine, allowed, rules, tails, opts.good_weight)
        entries = trie.derive(gain)
        if len(entries) <= opts.budget:
            break
        print(f"lexicon build: {len(entries)} entries at least gain {gain:g}: over the budget", file=sys.stderr)
        gain += step
    texts = [entry_text(letters, mask) for letters, mask in entries]
    room = min(opts.whole_words, opts.budget - len(texts))
    whole_entries = trie.whole_words(room, gain) if room > 0 else []
    texts += [entry_text(w, mask, True) for w, mask in whole_entries]
    predicted = dict(zip(mine, trie.current))
    return texts, gain, predicted, len(entries), len(whole_entries)


def training_figures(source, words, allowed, out):
    lex = os.path.join(out, "BUILD.LEX")
    lexc.compile_lexicon(source, lex)
    return {mins: W.figures(W.module_points(lex, words, *mins), allowed, words, *mins)
            for mins in ((2, 2), (1, 2))}


def build(opts):
    allowed = W.load_words()
    training, _ = W.split(allowed)
    out = os.environ.get("LEXICON_OUT") or tempfile.mkdtemp()
    hand = hand_part(lexc.read_source(opts.source))
    rules_lex = os.path.join(out, "EMPTY.LEX")
    with open(rules_lex, "wb") as f:
        f.write(lexc.HEADER)
    if opts.validate:
        # The held-out words stay out of this too: a second split of the training words.
        fit = [w for w in training if not W.is_held_out(w[::-1])]
        check = [w for w in training if W.is_held_out(w[::-1])]
        texts, gain, _, n_start, n_whole = derive_entries(fit, allowed, hand, opts, rules_lex)
        trial = os.path.join(out, "validate.txt")
        write_source(trial, hand, texts, [])
        before = training_figures(rules_lex_source(out), check, allowed, out)
        after = training_figures(trial, check, allowed, out)
        print(f"validation words: {len(check)}; entries: {n_start} starts + {n_whole} whole words (gain {gain:g})")
        for mins in ((2, 2), (1, 2)):
            print(f"\nminimums {mins[0]}/{mins[1]}:\n")
            print(W.table([("rules alone", before[mins]), ("rules + lexicon", after[mins])]))
            print(f"good points kept: {W.pct(after[mins]['good'], before[mins]['good']):.1f} %")
        return 0
    weigh_hand(training, allowed, hand, rules_lex, out)
    texts, gain, predicted, n_start, n_whole = derive_entries(training, allowed, hand, opts, rules_lex)
    stats = [f"{n_start} word starts and {n_whole} whole words from {len(training)} training words "
             f"(SHA-256 of the word not ending in 0);",
             f"options: --good-weight {opts.good_weight:g} --min-gain {gain:g} --budget {opts.budget} "
             f"--whole-words {opts.whole_words}"]
    write_source(opts.source, hand, texts, stats)
    # The module itself must agree with what the derivation expected of it.
    lex = os.path.join(out, "BUILD.LEX")
    lexc.compile_lexicon(opts.source, lex)
    mine = list(predicted)
    real = W.module_points(lex, mine, 1, 1)
    differ = [w for w, m in zip(mine, real) if m != predicted[w] and len(w) < 32]
    if differ:
        print(f"lexicon build: the module differs from the derivation on {len(differ)} words, "
              f"e.g. {differ[:5]}", file=sys.stderr)
        return 1
    fig = training_figures(opts.source, training, allowed, out)
    f22 = fig[(2, 2)]
    print(f"lexicon build: wrote {n_start + n_whole} derived entries to {opts.source}; on the training "
          f"words at 2/2: bad {W.pct(f22['bad'], f22['points']):.2f} %, words without a bad point "
          f"{W.pct(f22['clean'], f22['words']):.1f} %")
    return 0


def rules_lex_source(out):
    path = os.path.join(out, "empty.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("# no entries\n")
    return path
