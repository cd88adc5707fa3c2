"""The ÚJČ division list as training and held-out words, and the native tools that divide them.

A word's division points are a bit mask: bit i set means a break after letter i.
"""
import array
import collections
import hashlib
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DATA = os.environ.get("LEXICON_DATA", os.path.join(HERE, "data", "ujc-deleni.txt"))
# The list as it came (data/README.md): every figure and derived entry was made from these bytes.
DATA_SHA256 = "304cd82e88b0420d218d05ddd83b6f79cdc5c6937671a5e7a536245cd5c46872"

CZECH_LETTERS = frozenset("abcdefghijklmnopqrstuvwxyzáčďéěíňóřšťúůýž")
CZECH_ORDER = {c: i for i, c in enumerate("aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž")}


def czech_key(text):
    return [CZECH_ORDER.get(c, 100 + ord(c)) for c in text]


def is_held_out(word, digit="0"):
    """The fixed split: about one word in sixteen is held out, never used for building (the
    other digits make the validation's splits of the training words)."""
    return hashlib.sha256(word.encode("utf-8")).hexdigest()[-1] == digit


def points_of(divided):
    """'ab-s-ti' -> mask of the points after each letter followed by '-'."""
    mask, letters = 0, 0
    for c in divided:
        if c == "-":
            if letters:
                mask |= 1 << letters
        else:
            letters += 1
    return mask


def checked_data():
    """DATA, once its bytes are those of the list; otherwise the tool stops with one line."""
    try:
        with open(DATA, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
    except OSError as e:
        raise SystemExit(f"lexicon: cannot read the division list {DATA}: {e.strerror}")
    if digest != DATA_SHA256:
        raise SystemExit(f"lexicon: the division list {DATA} has changed: its SHA-256 is {digest}, "
                         f"not {DATA_SHA256}")
    return DATA


def load_words(path=DATA):
    """{word: mask of permissible points} for the single lower-case Czech words of 3 to 63
    letters (the list is checked first). A word listed twice with different divisions allows
    the points of both."""
    if path == DATA:
        checked_data()
    words = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            word, _, divided = line.rstrip("\n").partition(";")
            if not 3 <= len(word) <= 63 or not all(c in CZECH_LETTERS for c in word):
                continue
            if divided.replace("-", "") != word:
                continue
            words[word] = words.get(word, 0) | points_of(divided)
    return words


def split(words):
    training = sorted((w for w in words if not is_held_out(w)), key=czech_key)
    held_out = sorted((w for w in words if is_held_out(w)), key=czech_key)
    return training, held_out


def eligible(length, min_before, min_after):
    """Mask of the points a word of `length` letters may have under the minimums."""
    return sum(1 << i for i in range(min_before, length - min_after + 1))


def popcount(x):
    return bin(x).count("1")


def _run(args, lines, encoding):
    text = "".join(line + "\n" for line in lines).encode(encoding)
    done = subprocess.run(args, input=text, stdout=subprocess.PIPE, check=True)
    out = done.stdout.decode(encoding).split("\n")
    if len(out) < len(lines):
        raise SystemExit(f"lexicon: {args[0]} answered {len(out)} of {len(lines)} lines")
    return out[: len(lines)]


def lexeval():
    return os.environ.get("LEXEVAL") or os.path.join(
        os.environ.get("LEXICON_OUT", os.path.join(ROOT, "build", "lexicon")), "lexeval")


def module_points(lex_path, words, min_before, min_after):
    """The points the module marks in each word through its exports, with this lexicon."""
    out = _run([lexeval(), "hyphenate", lex_path, str(min_before), str(min_after)], words, "cp1250")
    masks = []
    for word, line in zip(words, out):
        if line.startswith("!") or line.replace("-", "") != word:
            raise SystemExit(f"lexicon: the module refused {word!r}")
        masks.append(points_of(line))
    return masks


def tail_points(words):
    """For each word, the syllable rules' points from letter k on, for k = 2 .. length - 1."""
    out = _run([lexeval(), "tails"], words, "cp1250")
    return [[int(x, 16) for x in line.split()] for line in out]


def flatten_tails(tails):
    """(flat array of every word's tails, each word's offset into it)."""
    flat, at = array.array("Q"), array.array("l")
    for t in tails:
        at.append(len(flat))
        flat.extend(t)
    return flat, at


def tail_points_flat(words):
    """tail_points as flatten_tails gives them, without the lists between."""
    flat, at = array.array("Q"), array.array("l")
    for line in _run([lexeval(), "tails"], words, "cp1250"):
        at.append(len(flat))
        flat.extend(int(x, 16) for x in line.split())
    return flat, at


def tex_points(words, texhyph, patterns):
    """libhyphen's points with the TeX patterns (minimums 1/1; the caller applies its own)."""
    masks = []
    for word, line in zip(words, _run([texhyph, patterns], words, "iso8859-2")):
        masks.append(points_of(line) if line.replace("-", "") == word else 0)
    return masks


def break_key(word, i):
    """'ad|re' for the place after letter i; '.' marks the word's start or end nearby."""
    return ("." if i <= 2 else "") + word[max(0, i - 2):i] + "|" + word[i:i + 2] + \
        ("." if i + 2 >= len(word) else "")


def figures(masks, allowed, words, min_before, min_after, known=None, weights=None):
    """Points, good, bad, missed and words without a bad point. `known` (a mask a word, or
    None for all places) limits the scoring to the places whose verdict is known; `weights`
    (a count a word, or None for 1) counts a word that many times."""
    pts = good = permissible = clean = 0
    bad_breaks = collections.Counter()
    missed_breaks = collections.Counter()
    examples = collections.defaultdict(list)
    for n, (word, mask) in enumerate(zip(words, masks)):
        elig = eligible(len(word), min_before, min_after)
        if known is not None:
            elig &= known[n]
        times = 1 if weights is None else weights[n]
        m, a = mask & elig, allowed[word] & elig
        pts += times * popcount(m)
        good += times * popcount(m & a)
        permissible += times * popcount(a)
        bad = m & ~a
        if not bad:
            clean += times
        for bits, counter in ((bad, bad_breaks), (a & ~m, missed_breaks)):
            for i in range(1, len(word)):
                if bits >> i & 1:
                    key = break_key(word, i)
                    counter[key] += times
                    if len(examples[key]) < 3:
                        examples[key].append(word)
    return dict(points=pts, good=good, bad=pts - good, missed=permissible - good,
                permissible=permissible, clean=clean, words=len(words) if weights is None else sum(weights),
                bad_breaks=bad_breaks, missed_breaks=missed_breaks, examples=examples)


def pct(a, b):
    return 100.0 * a / b if b else 0.0


def table(rows):
    out = ["| system | points | good | bad | bad % | missed % | words without a bad point % |",
           "|---|---:|---:|---:|---:|---:|---:|"]
    for name, f in rows:
        out.append(f"| {name} | {f['points']} | {f['good']} | {f['bad']} | {pct(f['bad'], f['points']):.2f} "
                   f"| {pct(f['missed'], f['permissible']):.2f} | {pct(f['clean'], f['words']):.2f} |")
    return "\n".join(out)


if __name__ == "__main__":
    print(checked_data())  # for the shell scripts that need the list
