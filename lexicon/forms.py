"""Czech as it is written: the inflected forms of the ÚJČ list's words, and its names.

Debian's hunspell-cs dictionary gives, through hunspell's `unmunch`, the forms of every word
it knows: cases, numbers, genders, the negative ne-, and, from the comparative's own entry,
the superlative nej-. The ÚJČ list divides only the base form. A form takes the points it can
trust from its lemma's division:

- A point of the lemma carries over while the form keeps the lemma's letters on both sides
  of it, back to the previous nucleus and on to the next one, and has a nucleus at both ends
  of that group: the group of consonants between two syllables is divided by its letters
  alone, so `ses-tra` gives `ses-trou` but says nothing of `sester`. The same holds for the
  places between two nuclei where the lemma has no point: they are known not to be points.
- `ne` + a form of the lemma is `ne-` and that form's points; `nej` + a form of its
  comparative is `nej-` and those points (`nej-ús-pěš-něj-ší`, `nej-ne-pří-jem-něj-ší`).
- Everywhere else the form has no known point and no known place without one: it is
  scored only where something is known.

A comparative has its own dictionary entry (`úspěšnější`); it belongs to the adjective whose
stem it continues (`úspěšn-ý`). A form that the ÚJČ list holds itself is its base form there
and no form here. A form belongs to the lemmas it came from: it is held out when every one of
them is, and is otherwise a training form.

Names: the list's capitalised single words, lower-cased, with their forms from the
capitalised dictionary entries.

The result is cached under the build directory, keyed by the hash of its inputs.
"""
import hashlib
import multiprocessing
import os
import re
import subprocess
import tempfile

import words as W

HUNSPELL_DIC = "/usr/share/hunspell/cs_CZ.dic"
HUNSPELL_AFF = "/usr/share/hunspell/cs_CZ.aff"
VOWELS = frozenset("aeiouyáéěíóúůý")
SEPARATOR = "qqqxforms"  # a word of no flags between the lemmas' groups of entries
COMPARATIVE_ENDINGS = (("ý", "ější"), ("ý", "ejší"), ("ý", "ší"), ("ký", "čí"), ("í", "ější"),
                       ("í", "ejší"))


class Form:
    """A word with the places whose verdict is known: `known` marks them, `allowed` the
    points among them. `lemmas` are the base forms it came from; `superlative` says it is
    nej- + a comparative's form."""
    __slots__ = ("known", "allowed", "lemmas", "superlative")

    def __init__(self):
        self.known = self.allowed = 0
        self.lemmas = set()
        self.superlative = False


def is_nucleus(word, i):
    c = word[i]
    if c in VOWELS:
        return True
    if c in "lr" and 0 < i < len(word) - 1:
        return word[i - 1] in W.CZECH_LETTERS and word[i - 1] not in VOWELS and \
            word[i + 1] in W.CZECH_LETTERS and word[i + 1] not in VOWELS
    return False


def carried(lemma, points, form):
    """(known, allowed) of `form` from the division `points` of `lemma`, letter for letter."""
    known = allowed = 0
    nuclei = [i for i in range(len(lemma)) if is_nucleus(lemma, i)]
    # Before the first nucleus nothing is divided off; -1 stands for the word's start.
    for a, b in zip([-1] + nuclei, nuclei):
        if b >= len(form) or form[a + 1:b] != lemma[a + 1:b]:
            continue
        if not ((a < 0 or is_nucleus(form, a)) and is_nucleus(form, b)):
            continue
        if b == a + 1 and (form[a:b + 1] != lemma[a:b + 1] or (b + 1 == len(form)) != (b + 1 == len(lemma))):
            continue  # two vowels: whether they part depends on the vowels and the word's end
        places = sum(1 << i for i in range(a + 1, b + 1))
        known |= places
        allowed |= points & places
    return known, allowed


def shifted(prefix_points, n, known, allowed):
    """A prefix of n letters with its points, before a form's (known, allowed)."""
    places = (1 << (n + 1)) - 2  # the places after letters 1 .. n
    # The list never divides off a word's first letter, so what it says there of the rest
    # does not hold behind a prefix (ne-ú-pl-ný, though úpl-ný).
    known &= ~2
    return places | known << n, prefix_points | (allowed & known) << n


PREFIXES = (("nejne", 1 << 3 | 1 << 5, True), ("nej", 1 << 3, True), ("ne", 1 << 2, False))


def verdicts(lemma, points, form, forms_of_lemma):
    """(known, allowed, superlative?) of one form of the lemma."""
    for prefix, prefix_points, superlative in PREFIXES:
        rest = form[len(prefix):]
        if form.startswith(prefix) and rest in forms_of_lemma and not lemma.startswith(prefix) \
                and len(rest) >= 2:
            k, a = carried(lemma, points, rest)
            return (*shifted(prefix_points, len(prefix), k, a), superlative)
    return (*carried(lemma, points, form), False)


def read_ujc(path=W.DATA):
    """({word: points} of the lower-case words, {lower-cased name: points} of the names)."""
    lower = W.load_words(path)
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            word, _, divided = line.rstrip("\n").partition(";")
            if not word[:1].isupper() or divided.replace("-", "") != word:
                continue
            low = word.lower()
            if not 3 <= len(low) <= 63 or not all(c in W.CZECH_LETTERS for c in low) or word[1:] != low[1:]:
                continue
            names[low] = names.get(low, 0) | W.points_of(divided)
    return lower, names


def dictionary_groups(lower, names):
    """{lemma: [dictionary lines]}: the entries whose stem is the lemma, and comparatives."""
    groups = {}
    with open(HUNSPELL_DIC, encoding="utf-8") as f:
        next(f)  # the count
        for line in f:
            line = line.rstrip("\n")
            stem = line.split("/", 1)[0]
            low = stem.lower()
            if stem == low and low in lower:
                groups.setdefault(low, []).append(line)
            elif stem[:1].isupper() and stem[1:] == low[1:] and low in names:
                groups.setdefault(low, []).append(line.replace(stem, low, 1))
            elif stem == low and low not in lower:
                for end, comp in COMPARATIVE_ENDINGS:
                    if low.endswith(comp):
                        base = low[:-len(comp)] + end
                        if base in lower:
                            groups.setdefault(base, []).append(line)
                            break
    return groups


def unmunch(groups):
    """{lemma: set of forms} through hunspell's unmunch, lemma by lemma."""
    lemmas = sorted(groups)
    with tempfile.TemporaryDirectory() as tmp:
        dic = os.path.join(tmp, "forms.dic")
        with open(dic, "w", encoding="utf-8") as f:
            lines = []
            for lemma in lemmas:
                lines += groups[lemma]
                lines.append(SEPARATOR)
            f.write(f"{len(lines)}\n" + "\n".join(lines) + "\n")
        done = subprocess.run(["unmunch", dic, HUNSPELL_AFF], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True)
    out = {}
    it = iter(lemmas)
    current = set()
    for word in done.stdout.decode("utf-8").split("\n"):
        if word == SEPARATOR:
            out[next(it)] = current
            current = set()
        elif word:
            current.add(word.lower())
    return out


def _verdicts_of(part):
    """[(form, known, allowed, superlative, lemma)] for (lemma, points, forms) in `part`."""
    lemmas, out = _LEMMAS, []
    for lemma, points, found in part:
        for form in found:
            if form in lemmas or not 3 <= len(form) <= 63 or not all(c in W.CZECH_LETTERS for c in form):
                continue
            known, allowed, superlative = verdicts(lemma, points, form, found)
            if known:
                out.append((form, known, allowed, superlative, lemma))
    return out


_LEMMAS = {}


def build_forms(lower, names, jobs=6):
    """{form: Form} for the forms that are no base form of the list."""
    global _LEMMAS
    lemmas = dict(names)
    for w, p in lower.items():
        lemmas[w] = lemmas.get(w, 0) | p
    _LEMMAS = lemmas
    work = [(lemma, lemmas[lemma], found) for lemma, found in unmunch(dictionary_groups(lower, names)).items()]
    parts = [work[i::jobs * 4] for i in range(jobs * 4)]
    with multiprocessing.get_context("fork").Pool(jobs) as pool:
        results = pool.map(_verdicts_of, parts)
    forms = {}
    conflicts = {}
    for form, known, allowed, superlative, lemma in (r for part in results for r in part):
        f = forms.get(form)
        if f is None:
            f = forms[form] = Form()
        else:
            # Where two lemmas say different things, nothing is known.
            conflicts[form] = conflicts.get(form, 0) | f.known & known & (f.allowed ^ allowed)
        f.known |= known
        f.allowed |= allowed
        f.lemmas.add(lemma)
        f.superlative |= superlative
    for form, bits in conflicts.items():
        f = forms[form]
        f.known &= ~bits
        f.allowed &= ~bits
    return {w: f for w, f in forms.items() if f.known}


FORTUNES = "/usr/share/games/fortunes/cs"
SLOVAK = frozenset(["klasik-sk"])  # the package's one file of Slovak sayings


def usage():
    """{word: times it occurs} in the Czech text of Debian's fortunes-cs: sayings, quotations
    and book excerpts, about 190,000 words of running text (GPL). The only Czech running
    text of size among the packages; what it says of a word is what a reader meets."""
    if not os.path.isdir(FORTUNES):
        raise SystemExit(f"lexicon: {FORTUNES} is missing: tools/setup.sh installs fortunes-cs")
    counts = {}
    for name in sorted(os.listdir(FORTUNES)):
        path = os.path.join(FORTUNES, name)
        if "." in name or name in SLOVAK or not os.path.isfile(path):
            continue  # .dat indexes, .u8 links to the same files
        with open(path, encoding="utf-8", errors="replace") as f:
            for word in re.findall(r"\w+", f.read().lower()):
                counts[word] = counts.get(word, 0) + 1
    return counts


def input_hash():
    h = hashlib.sha256()
    for path in (W.DATA, HUNSPELL_DIC, HUNSPELL_AFF, __file__, W.__file__):
        with open(path, "rb") as f:
            h.update(f.read())
    return h.hexdigest()[:16]


def cache_dir():
    return os.environ.get("LEXICON_OUT", os.path.join(W.ROOT, "build", "lexicon"))


def load(path=None):
    """(lower, names, forms): the list's words and names {word: points}, and {form: Form},
    computed once and then read from the cache."""
    lower, names = read_ujc()
    cache = path or os.path.join(cache_dir(), f"forms-{input_hash()}.txt")
    if os.path.exists(cache):
        forms = {}
        with open(cache, encoding="utf-8") as f:
            for line in f:
                word, known, allowed, sup, lem = line.rstrip("\n").split(" ")
                fo = forms[word] = Form()
                fo.known, fo.allowed, fo.superlative = int(known, 16), int(allowed, 16), sup == "1"
                fo.lemmas = set(lem.split(","))
        return lower, names, forms
    forms = build_forms(lower, names)
    os.makedirs(os.path.dirname(cache), exist_ok=True)
    tmp = cache + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        for word in sorted(forms):
            fo = forms[word]
            f.write(f"{word} {fo.known:x} {fo.allowed:x} {int(fo.superlative)} {','.join(sorted(fo.lemmas))}\n")
    os.replace(tmp, cache)
    if path is None:  # the caches of other inputs are stale
        for name in os.listdir(os.path.dirname(cache)):
            if name.startswith("forms-") and name.endswith(".txt") and name != os.path.basename(cache):
                os.remove(os.path.join(os.path.dirname(cache), name))
    return lower, names, forms


def divisions(excluded=lambda lemma: False):
    """({word: points}, {form: known places}) of the base forms, names and inflected forms of
    every lemma not `excluded`; a word missing from the second is known at every place."""
    lower, names, forms = load()
    allowed, known = {}, {}
    for w, p in names.items():
        if not excluded(w):
            allowed[w] = p
    for w, p in lower.items():
        if not excluded(w):
            allowed[w] = allowed.get(w, 0) | p
    for w, f in forms.items():
        if not all(excluded(lemma) for lemma in f.lemmas):
            allowed[w], known[w] = f.allowed, f.known
    return allowed, known


def held_out_form(form):
    return all(W.is_held_out(lemma) for lemma in form.lemmas)
