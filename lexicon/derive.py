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
stays when it is permissible in enough of them) and keeps the entry when, over all those
words and against what they get so far, it removes more bad points than it adds and gains
enough, or adds no bad point and wins many good ones (`--min-good-gain`: only a large
family or a frequent word is worth an entry of its own for that). Longer starts below it are weighed afterwards against its result, so an entry that
fixes a family but breaks a smaller family below it (černo- for černohlavý, černoch) is
followed by the entry that mends the smaller one, or not kept at all.

The training words are the base forms, names and inflected forms of the training lemmas
(forms.py), each scored only where its points are known. Words matched by a hand-written
entry are left to it: hand-written entries stand first in the file and win.
"""
import hashlib
import multiprocessing
import os
import sys
import tempfile

import compile as lexc
import forms as F
import words as W

MARK = "# ==== Derived entries: everything below is written by './hyplam lexicon build'. ===="
# Building weighs points at minimums 1/2: a superset of those counted at 2/2.
MIN_BEFORE, MIN_AFTER = 1, 2


def add_options(p):
    p.add_argument("--good-weight", type=float, default=0.4,
                   help="worth of a good point against a bad one (default 0.4)")
    p.add_argument("--min-gain", type=float, default=1.0,
                   help="least gain (bad points removed + weight x good points won) of an entry")
    p.add_argument("--min-good-gain", type=float, default=24.0,
                   help="least gain (weight x good points won) of an entry that removes no bad "
                        "point (default 24)")
    p.add_argument("--junction-groups", type=int, default=2,
                   help="an entry ends with a division point only when the words that have it go on "
                        "behind the entry in at least this many ways (default 2)")
    p.add_argument("--budget", type=int, default=16000, help="most derived entries (default 16000)")
    p.add_argument("--whole-words", type=int, default=200,
                   help="most whole-word ('.') entries for training words no start entry mends")
    p.add_argument("--read-words", type=int, default=1000,
                   help="most whole-word entries for words of running text that miss good points")
    p.add_argument("--no-usage", action="store_true",
                   help="weigh every word 1, leaving out how often it occurs in running text")
    p.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1),
                   help="processes that derive the families of different starts (default 6)")
    p.add_argument("--validate", action="store_true",
                   help="build from part of the training words and show the figures on the rest; "
                        "the source is not written (for choosing the options)")
    p.add_argument("--veto-parts", type=int, default=0,
                   help="derive on all but one of this many parts of the training lemmas, once per "
                        "part, and leave out the starts whose entries cost the left-out parts more "
                        "than they gain there (0: none; see --veto-start and --veto-final)")
    p.add_argument("--veto-start", type=float, default=None, metavar="WEIGHT",
                   help="with --veto-parts: a start gets no entry when on the left-out parts its entries "
                        "removed fewer bad points than WEIGHT x the good points they took away")
    p.add_argument("--veto-final", type=float, default=None, metavar="WEIGHT",
                   help="with --veto-parts: an entry ends without a point when on the left-out parts that "
                        "point removed fewer bad points than WEIGHT x the good points it took away")
    p.add_argument("--fold", default="0", choices="0123456789abcdef",
                   help="with --validate: the training lemmas shown are those whose reversed word's "
                        "SHA-256 ends in this hex digit (default 0)")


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
    """The training words with what they get so far and what each entry would give them.

    `known` (a mask a word, or None: every place) limits the scoring to the places whose
    verdict is known; `weights` (one a word, or None: 1) is what each word is worth. `tails`
    is one list a word (lexeval tails) or a flat array with each word's offset into it."""

    def __init__(self, words, allowed, rules, tails, good_weight, known=None, weights=None):
        self.words = words
        self.length = [len(w) for w in words]
        elig = [W.eligible(len(w), MIN_BEFORE, MIN_AFTER) for w in words]
        self.all_known = [True] * len(words)
        if known is not None:
            self.all_known = [e & k == e for e, k in zip(elig, known)]
            elig = [e & k for e, k in zip(elig, known)]
        self.good = [allowed[w] & e for w, e in zip(words, elig)]
        self.bad = [~allowed[w] & e for w, e in zip(words, elig)]
        if isinstance(tails, tuple):
            self.tail_flat, self.tail_at = tails
        else:
            self.tail_flat, self.tail_at = W.flatten_tails(tails)
        self.current = list(rules)
        self.weight = good_weight
        self.worth = weights or [1] * len(words)
        self.min_good_gain = float("inf")  # entries that only win good points: none
        self.junction_groups = 0
        self.screen = None  # keeps(letters): may the start have an entry; joins(letters): end with a point

    def cost(self, j, mask):
        return (mask & self.bad[j]).bit_count(), (mask & self.good[j]).bit_count()

    def given(self, j, k, mask):
        """The points word j gets from an entry of its first k letters with points `mask`."""
        if self.length[j] == k:
            return mask & ~(1 << k)  # the trailing '-' is dropped at the word's end
        return mask | self.tail_flat[self.tail_at[j] + k - 2]

    def ways_on(self, lo, hi, k):
        """In how many ways the words with a good point after their first k letters go on
        there: the consonants up to the next nucleus, or the word's end (counted up to
        `junction_groups`)."""
        seen = set()
        for j in range(lo, hi):
            if self.good[j] >> k & 1:
                w = self.words[j]
                e = k
                while e < len(w) and not F.is_nucleus(w, e):
                    e += 1
                seen.add(w[k:e] if e < len(w) else w[k:] + ".")
                if len(seen) >= self.junction_groups:
                    break
        return len(seen)

    def vote(self, lo, hi, k):
        """The entry's points: those worth more than they cost over these words. The point at
        its end stands before letters that a word the training never saw may change (aci-
        serves acidita, acidóza and splits acid|ní), so it must hold before consonant groups
        of more than one kind."""
        low = (1 << (k + 1)) - 2
        score = [0.0] * (k + 1)
        for j in range(lo, hi):
            w = self.worth[j]
            g = self.good[j] & low
            while g:
                bit = g & -g
                score[bit.bit_length() - 1] += self.weight * w
                g ^= bit
            b = self.bad[j] & low
            while b:
                bit = b & -b
                score[bit.bit_length() - 1] -= w
                b ^= bit
        mask = sum(1 << i for i in range(1, k + 1) if score[i] > 0)
        if mask >> k & 1 and self.ways_on(lo, hi, k) < self.junction_groups:
            mask &= ~(1 << k)
        if self.screen and not self.screen.joins(self.words[lo][:k]):
            mask &= ~(1 << k)
        return mask

    def weigh(self, lo, hi, k, mask):
        """(bad points removed, good points won) by the entry over words lo..hi-1, weighted."""
        removed = won = 0
        for j in range(lo, hi):
            cur, new, w = self.current[j], self.given(j, k, mask), self.worth[j]
            if cur == new:
                continue
            bad, good = self.bad[j], self.good[j]
            removed += w * (((cur & bad).bit_count()) - (new & bad).bit_count())
            won += w * ((new & good).bit_count() - (cur & good).bit_count())
        return removed, won

    def children(self, lo, hi, k):
        """The ranges of the words going on behind these k letters, by the next letter."""
        j = lo
        while j < hi and self.length[j] == k:
            j += 1
        while j < hi:
            c = self.words[j][k]
            e = j
            while e < hi and self.words[e][k] == c:
                e += 1
            yield j, e
            j = e

    @staticmethod
    def forbidden(letters):
        """Points no entry of these letters may have. A break after `ne` before `j` and a
        vowel (or at the end of the start) would split the prefix of every superlative whose
        comparative begins with those letters (ne|jús-pěš-něj-ší), also of lemmas the
        training never saw; the words of ne- + j… (ne-jas-ný) go without that point."""
        if letters.startswith("nej") and (len(letters) == 3 or letters[3] in F.VOWELS):
            return 1 << 2
        return 0

    def node(self, lo, hi, k, min_gain):
        """Weighs the entry of the start these words share; (letters, mask) when kept."""
        if k < 2:
            return None
        letters = self.words[lo][:k]
        if self.screen and not self.screen.keeps(letters):
            return None
        mask = self.vote(lo, hi, k) & ~self.forbidden(letters)
        if k + mask.bit_count() < 3:  # fewer bytes would let the prefixes run
            return None
        removed, won = self.weigh(lo, hi, k, mask)
        if removed > 0 and removed + self.weight * won >= min_gain or \
                removed == 0 and won > 0 and self.weight * won >= self.min_good_gain:
            for j in range(lo, hi):
                self.current[j] = self.given(j, k, mask)
            return letters, mask
        return None

    def derive_below(self, lo, hi, k, min_gain):
        """Top-down over the starts of words lo..hi-1 from k letters on."""
        entries = []
        stack = [(lo, hi, k)]
        while stack:
            lo, hi, k = stack.pop()
            found = self.node(lo, hi, k, min_gain)
            if found:
                entries.append(found)
            stack.extend((j, e, k + 1) for j, e in self.children(lo, hi, k))
        return entries

    def derive(self, min_gain, jobs=1):
        """Top-down over the starts of 2 letters and more; returns [(letters, mask)]. Words of
        different starts never meet, so large families are taken apart here and their parts
        derived in `jobs` processes."""
        if jobs <= 1:
            return self.derive_below(0, len(self.words), 0, min_gain)
        entries, parts = [], []
        share = len(self.words) // (jobs * 8) + 1
        stack = [(0, len(self.words), 0)]
        while stack:
            lo, hi, k = stack.pop()
            if hi - lo <= share and k >= 2:
                parts.append((lo, hi, k))
                continue
            found = self.node(lo, hi, k, min_gain)
            if found:
                entries.append(found)
            stack.extend((j, e, k + 1) for j, e in self.children(lo, hi, k))
        global _TRIE
        _TRIE = self
        parts.sort(key=lambda p: p[0] - p[1])
        with multiprocessing.get_context("fork").Pool(jobs) as pool:
            for (lo, hi, _), (found, current) in zip(parts, pool.imap(_derive_part, [p + (min_gain,) for p in parts])):
                entries += found
                self.current[lo:hi] = current
        return entries

    def whole_words(self, limit, min_gain, read_limit=0):
        """Whole-word entries for the words still worst off: at most `limit` for words with a
        bad point, and at most `read_limit` more for words met in running text (worth above 1)
        that miss good points. A whole word matches no other word, so these cost nothing
        elsewhere."""
        bad, missing = [], []
        for j, w in enumerate(self.words):
            if not self.all_known[j]:
                continue  # its entry would take away the points nobody knows of
            b0, g0 = self.cost(j, self.current[j])
            won = self.good[j].bit_count() - g0
            gain = self.worth[j] * (b0 + self.weight * won)
            if b0 > 0 and gain >= min_gain:
                bad.append((gain, j))
            elif b0 == 0 and won > 0 and self.worth[j] > 1:
                missing.append((gain, j))
        chosen = []
        for found, most in ((bad, limit), (missing, read_limit)):
            found.sort(key=lambda x: (-x[0], W.czech_key(self.words[x[1]])))
            for _, j in found[:most]:
                chosen.append((self.words[j], self.good[j]))
                self.current[j] = self.good[j]
        return chosen


_TRIE = None


def _derive_part(part):
    lo, hi, k, min_gain = part
    return _TRIE.derive_below(lo, hi, k, min_gain), _TRIE.current[lo:hi]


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


def weigh_hand(training, hand, rules_lex, out):
    """What each hand-written entry does to the training words it takes, against the rules."""
    words, allowed, known, _ = training
    starts, whole = hand_matchers(hand)
    theirs = [w for w in words if left_to_hand(w, starts, whole)]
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
        e = W.eligible(len(w), 2, 2) & known.get(w, -1)
        row = per_entry.setdefault(first_hand_entry(w, hand), [0, 0, 0])
        row[0] += 1
        row[1] += (r & e & ~allowed[w]).bit_count()
        row[2] += (h & e & ~allowed[w]).bit_count()
    for text, (n, before, after) in per_entry.items():
        print(f"lexicon build: hand-written {text!r}: {n} training words, bad points at 2/2 "
              f"{before} with the rules alone, {after} with it", file=sys.stderr)


def training_set(excluded=W.is_held_out, by_usage=True):
    """The training words: the base forms, names and inflected forms of every lemma that is
    not `excluded`. (words, {word: points}, {word: known places}, {word: worth}). A word is
    worth 1, so that a lemma is worth the number of its forms, and 1 more for every time it
    occurs in running text (forms.usage)."""
    allowed, known = F.divisions(excluded)
    words = sorted(allowed, key=W.czech_key)
    counts = F.usage() if by_usage else {}
    return words, allowed, known, {w: 1 + counts.get(w, 0) for w in words}


def derive_starts(training, hand, opts, rules_lex, screen=None):
    """(trie, start entries [(letters, mask)], least gain) derived from these words."""
    words, allowed, known, worth = training
    starts, whole = hand_matchers(hand)
    mine = [w for w in words if not left_to_hand(w, starts, whole)]
    rules = W.module_points(rules_lex, mine, 1, 1)
    tails = W.tail_points_flat(mine)
    known_of = [known.get(w, -1) for w in mine]
    worth_of = [worth[w] for w in mine]
    gain = opts.min_gain
    step = max(opts.good_weight, 0.05)  # gains are sums of 1 and the good weight
    while True:
        trie = Trie(mine, allowed, rules, tails, opts.good_weight, known_of, worth_of)
        trie.min_good_gain = opts.min_good_gain
        trie.junction_groups = opts.junction_groups
        trie.screen = screen
        entries = trie.derive(gain, opts.jobs)
        if len(entries) <= opts.budget:
            return trie, entries, gain
        print(f"lexicon build: {len(entries)} entries at least gain {gain:g}: over the budget", file=sys.stderr)
        gain += step * max(1, (len(entries) - opts.budget) // 500)


def derive_entries(training, hand, opts, rules_lex, screen=None):
    trie, entries, gain = derive_starts(training, hand, opts, rules_lex, screen)
    texts = [entry_text(letters, mask) for letters, mask in entries]
    room = max(0, opts.budget - len(texts))
    whole_entries = trie.whole_words(min(opts.whole_words, room), gain,
                                     min(opts.read_words, max(0, room - opts.whole_words)))
    texts += [entry_text(w, mask, True) for w, mask in whole_entries]
    predicted = dict(zip(trie.words, trie.current))
    return texts, gain, predicted, len(entries), len(whole_entries)


def part_of(lemma, parts):
    """The part of the training lemmas a lemma falls in for the out-of-part scoring: digits of
    its reversed word's SHA-256 that neither the held-out split nor the folds use."""
    return int(hashlib.sha256(lemma[::-1].encode("utf-8")).hexdigest()[-9:-1], 16) % parts


class Unseen:
    """What start entries do to words they were not derived from, entry by entry: for each
    start, the parts it was derived in, those where its entry ended with a point, and over the
    words of the left-out part that it is the longest match of, the bad points it removed and
    the good points it won against the next shorter entry or the rules (the same for its final
    point alone, against the entry without it). Weights 1: an unseen relative is a word."""

    def __init__(self):
        self.derived, self.joined = {}, {}
        self.removed, self.won = {}, {}
        self.final_removed, self.final_won = {}, {}

    def add(self, entries, trie):
        by_letters = dict(entries)
        for letters, mask in entries:
            self.derived[letters] = self.derived.get(letters, 0) + 1
            if mask >> len(letters) & 1:
                self.joined[letters] = self.joined.get(letters, 0) + 1
        for j, w in enumerate(trie.words):
            chain = [k for k in range(2, len(w) + 1) if w[:k] in by_letters]
            if not chain:
                continue
            k = chain[-1]
            letters, mask = w[:k], by_letters[w[:k]]
            before = trie.given(j, chain[-2], by_letters[w[:chain[-2]]]) if len(chain) > 1 else trie.current[j]
            self._count(self.removed, self.won, letters, j, trie, before, trie.given(j, k, mask))
            if mask >> k & 1 and len(w) > k:
                self._count(self.final_removed, self.final_won, letters, j, trie,
                            trie.given(j, k, mask & ~(1 << k)), trie.given(j, k, mask))

    @staticmethod
    def _count(removed, won, letters, j, trie, before, after):
        if before == after:
            return
        b0, g0 = trie.cost(j, before)
        b1, g1 = trie.cost(j, after)
        removed[letters] = removed.get(letters, 0) + b0 - b1
        won[letters] = won.get(letters, 0) + g1 - g0

    def net(self, letters, weight):
        return self.removed.get(letters, 0) + weight * self.won.get(letters, 0)

    def final_net(self, letters, weight):
        return self.final_removed.get(letters, 0) + weight * self.final_won.get(letters, 0)


class Veto:
    """The screen of a derivation from unseen figures: a start whose entries cost the words
    they were not derived from more than they gained there (bad points removed plus the weight
    times good points won, below 0) gets no entry, or its entry no final point. A weight of
    None leaves that side alone."""

    def __init__(self, unseen, start_weight=None, final_weight=None):
        self.unseen, self.start_weight, self.final_weight = unseen, start_weight, final_weight

    def keeps(self, letters):
        return self.start_weight is None or self.unseen.net(letters, self.start_weight) >= 0

    def joins(self, letters):
        return self.final_weight is None or self.unseen.final_net(letters, self.final_weight) >= 0


def veto_problem(opts):
    """Why the veto options do not fit together, or None."""
    weights = opts.veto_start is not None or opts.veto_final is not None
    if opts.veto_parts and (opts.veto_parts < 2 or not weights):
        return "--veto-parts needs 2 parts or more and --veto-start or --veto-final"
    if weights and not opts.veto_parts:
        return "--veto-start and --veto-final need --veto-parts"
    return None


def screen_of(excluded, hand, opts, rules_lex):
    """The Veto that the options ask for, from the lemmas not `excluded`, or None."""
    if not opts.veto_parts:
        return None
    return Veto(unseen_scores(excluded, hand, opts, rules_lex), opts.veto_start, opts.veto_final)


def unseen_scores(excluded, hand, opts, rules_lex):
    """Unseen figures of the starts derived on all but one of `opts.veto_parts` parts of the
    lemmas not `excluded`, once for every part."""
    scores = Unseen()
    starts, whole = hand_matchers(hand)
    for p in range(opts.veto_parts):
        def inside(lemma, p=p):
            return part_of(lemma, opts.veto_parts) == p
        fit = training_set(lambda w: excluded(w) or inside(w), not opts.no_usage)
        _, entries, _ = derive_starts(fit, hand, opts, rules_lex)
        words, allowed, known, _ = training_set(lambda w: excluded(w) or not inside(w), False)
        mine = [w for w in words if not left_to_hand(w, starts, whole)]
        trie = Trie(mine, allowed, W.module_points(rules_lex, mine, 1, 1), W.tail_points_flat(mine),
                    opts.good_weight, [known.get(w, -1) for w in mine])
        scores.add(entries, trie)
        print(f"lexicon build: part {p + 1} of {opts.veto_parts}: {len(entries)} starts from "
              f"{len(fit[0])} words, scored on {len(mine)}", file=sys.stderr)
    return scores


def training_figures(source, training, out):
    words, allowed, known, _ = training
    lex = os.path.join(out, "BUILD.LEX")
    lexc.compile_lexicon(source, lex)
    known_of = [known.get(w, -1) for w in words]
    return {mins: W.figures(W.module_points(lex, words, *mins), allowed, words, *mins, known_of)
            for mins in ((2, 2), (1, 2))}


def build(opts):
    problem = veto_problem(opts)
    if problem:
        print(f"lexicon build: {problem}", file=sys.stderr)
        return 2
    out = os.environ.get("LEXICON_OUT") or tempfile.mkdtemp()
    hand = hand_part(lexc.read_source(opts.source))
    rules_lex = os.path.join(out, "EMPTY.LEX")
    with open(rules_lex, "wb") as f:
        f.write(lexc.HEADER)
    if opts.validate:
        # The held-out lemmas stay out of this too: a second split of the training lemmas.
        def checked(w):
            return W.is_held_out(w[::-1], opts.fold)
        fit = training_set(lambda w: W.is_held_out(w) or checked(w), not opts.no_usage)
        check = training_set(lambda w: W.is_held_out(w) or not checked(w), False)
        screen = screen_of(lambda w: W.is_held_out(w) or checked(w), hand, opts, rules_lex)
        texts, gain, _, n_start, n_whole = derive_entries(fit, hand, opts, rules_lex, screen)
        trial = os.path.join(out, "validate.txt")
        write_source(trial, hand, texts, [])
        print(f"validation words: {len(check[0])}; entries: {n_start} starts + {n_whole} whole words (gain {gain:g})")
        words, allowed, known, worth = check
        for name, part in (("base forms and names", [w for w in words if w not in known]),
                           ("inflected forms", [w for w in words if w in known])):
            subset = (part, allowed, known, worth)
            before = training_figures(rules_lex_source(out), subset, out)
            after = training_figures(trial, subset, out)
            tex = W.tex_points(part, os.environ["TEXHYPH"], os.environ["TEX_PATTERNS"])
            known_of = [known.get(w, -1) for w in part]
            for mins in ((2, 2), (1, 2)):
                print(f"\n{name}, minimums {mins[0]}/{mins[1]}:\n")
                print(W.table([("rules alone", before[mins]), ("rules + lexicon", after[mins]),
                               ("libhyphen + TeX patterns", W.figures(tex, allowed, part, *mins, known_of))]))
                print(f"good points kept: {W.pct(after[mins]['good'], before[mins]['good']):.1f} %")
        return 0
    training = training_set(by_usage=not opts.no_usage)
    weigh_hand(training, hand, rules_lex, out)
    screen = screen_of(W.is_held_out, hand, opts, rules_lex)
    texts, gain, predicted, n_start, n_whole = derive_entries(training, hand, opts, rules_lex, screen)
    stats = [f"{n_start} word starts and {n_whole} whole words from {len(training[0])} training words: the base",
             "forms, names and inflected forms of the lemmas whose SHA-256 does not end in 0;",
             f"options: --good-weight {opts.good_weight:g} --min-gain {gain:g} --min-good-gain {opts.min_good_gain:g} "
             f"--junction-groups {opts.junction_groups} --budget {opts.budget} "
             f"--whole-words {opts.whole_words} --read-words {opts.read_words}" + veto_text(opts, screen)]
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
    fig = training_figures(opts.source, training, out)
    f22 = fig[(2, 2)]
    print(f"lexicon build: wrote {n_start + n_whole} derived entries to {opts.source}; on the training "
          f"words at 2/2: bad {W.pct(f22['bad'], f22['points']):.2f} %, words without a bad point "
          f"{W.pct(f22['clean'], f22['words']):.1f} %")
    return 0


def veto_text(opts, screen):
    if screen is None:
        return ""
    return f" --veto-parts {opts.veto_parts}" + "".join(
        f" --veto-{side} {weight:g}" for side, weight in (("start", opts.veto_start), ("final", opts.veto_final))
        if weight is not None)


def rules_lex_source(out):
    path = os.path.join(out, "empty.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("# no entries\n")
    return path
