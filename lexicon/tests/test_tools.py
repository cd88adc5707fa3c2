"""Tests of the lexicon compiler, the native word-path tool and the derivation.
Run by tests/extra/lexicon_tools.sh with LEXEVAL set to the built tool."""
import array
import os
import re
import subprocess
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import compile as lexc  # noqa: E402
import derive as D  # noqa: E402
import forms  # noqa: E402
import lexformat as F  # noqa: E402
import words as W  # noqa: E402


def compile_text(source_text):
    """(exit status, stderr, bytes written or None) of compile.py on this source."""
    with tempfile.TemporaryDirectory() as d:
        src, out = os.path.join(d, "src.txt"), os.path.join(d, "OUT.LEX")
        with open(src, "w", encoding="utf-8") as f:
            f.write(source_text)
        done = subprocess.run([sys.executable, os.path.join(HERE, "..", "compile.py"), src, out],
                              stderr=subprocess.PIPE)
        data = None
        if os.path.exists(out):
            with open(out, "rb") as f:
                data = f.read()
        return done.returncode, done.stderr.decode("utf-8"), data


def lexicon_file(d, entries):
    path = os.path.join(d, "HYPLAM.LEX")
    with open(path, "wb") as f:
        f.write(F.file_bytes([e.encode("cp1250") for e in entries]))
    return path


def divided(word, mask):
    return D.entry_text(word, mask)


class Compiler(unittest.TestCase):
    def test_bytes_of_a_small_source(self):
        rc, err, data = compile_text(
            "# header comment\n\nčer-noch.  # a whole word\n  pa-ra-\nžá-\n")
        self.assertEqual(rc, 0, err)
        self.assertEqual(data[:55], b"HYPLAM32 Czech  Hyphenation Lexicon, edition of 1994.\r\n")
        self.assertEqual(data[55:], b"\xe8er-noch.\r\npa-ra-\r\n\x9e\xe1-\r\n")

    def test_an_empty_source_gives_the_header_alone(self):
        rc, err, data = compile_text("# nothing\n")
        self.assertEqual((rc, data), (0, F.HEADER), err)

    def test_entries_that_can_never_match_are_refused(self):
        cases = [
            ("Abc", "not a lower-case letter"),
            ("ab1", "not a lower-case letter"),
            ("a--bc", "holds '--'"),
            ("-abc", "begins with '-'"),
            ("ab.c", "'.' stands before the end"),
            ("ab.", "fewer than 3 letters"),
            ("ab c", "holds a blank"),
            ("abc€", "not a lower-case letter"),
            ("ab\u0107\u0151\u4e00", "not representable in Windows-1250"),
            ("a" * 64, "more than 63 letters"),
            ("a-" * 63 + "a", "longer than 126 bytes"),
        ]
        for entry, message in cases:
            with self.subTest(entry=entry):
                rc, err, data = compile_text(f"abc-\n{entry}\n")
                self.assertNotEqual(rc, 0)
                self.assertIn(":2:", err)
                self.assertIn(message, err)
                self.assertIsNone(data, "nothing is written when an entry is refused")


class Format(unittest.TestCase):
    MODULE = os.path.join(HERE, "..", "..", "module")

    def constant(self, header, name):
        with open(os.path.join(self.MODULE, header), encoding="utf-8") as f:
            m = re.search(r"constexpr \w+ %s(\[\])? = ([^;]+);" % name, f.read())
        self.assertIsNotNone(m, f"{name} in {header}")
        value = m.group(2)
        if value.startswith('"'):
            return value[1:-1].encode("latin-1").decode("unicode_escape").encode("latin-1")
        return eval(value.replace("u", ""))  # integer literals and shifts only

    def test_the_module_reads_the_format_these_scripts_write(self):
        self.assertEqual(self.constant("tables/lexicon_header.h", "LexiconHeader"), F.HEADER)
        self.assertEqual(self.constant("tables/lexicon_header.h", "LexiconEditionAt"), F.EDITION.start)
        self.assertEqual(self.constant("lexicon_store.h", "LexMaxEntry"), F.MAX_ENTRY_BYTES)
        self.assertEqual(self.constant("lexicon_store.h", "LexiconFileLimit"), F.MAX_FILE_BYTES)
        self.assertEqual(self.constant("module_state.h", "LexBucketCount"), F.BUCKETS)

    def test_letters_above_0x7f_go_to_the_bucket_of_their_byte_value(self):
        for letter, bucket in (("a", 17), ("č", 12), ("p", 12), ("ř", 8), ("š", 14), ("ž", 18), ("\xa0", 0)):
            with self.subTest(letter=letter):
                self.assertEqual(F.bucket_of(letter.encode("cp1250")), bucket)

    def test_a_lexicon_over_the_module_limit_is_refused(self):
        entry = "pa-" * 30  # 90 bytes and CR LF in the file
        rc, err, data = compile_text((entry + "\n") * (F.MAX_FILE_BYTES // 92 + 1))
        self.assertNotEqual(rc, 0)
        self.assertIn("at most", err)
        self.assertIsNone(data)


@unittest.skipUnless(os.environ.get("LEXEVAL"), "needs LEXEVAL, the native tool")
class WordPath(unittest.TestCase):
    def test_words_through_the_exports_with_a_lexicon(self):
        with tempfile.TemporaryDirectory() as d:
            lex = lexicon_file(d, ["dok-to", "pa-ra.", "ab-"])
            cases = [  # (word, minimums, expected)
                ("doktorka", (1, 2), "dok-torka"),    # no '-' at its end: no point at the junction
                ("para", (1, 2), "pa-ra"),
                ("abeceda", (1, 2), "ab-e-ce-da"),    # 3 bytes: no prefixes, the rules from e on
                ("abeceda", (2, 2), "ab-e-ce-da"),
                ("abeceda", (3, 2), "abe-ce-da"),
                ("Doktorka", (1, 2), "Dok-torka"),    # the host's capitals stay
                ("abc-def", (1, 2), "!abc-def"),      # refused: not a word
            ]
            for word, mins, expected in cases:
                with self.subTest(word=word, mins=mins):
                    out = subprocess.run([os.environ["LEXEVAL"], "hyphenate", lex, *map(str, mins)],
                                         input=(word + "\n").encode("cp1250"), stdout=subprocess.PIPE,
                                         check=True).stdout.decode("cp1250").strip()
                    self.assertEqual(out, expected)

    def test_tails_are_what_follows_an_entry_of_k_letters(self):
        # The derivation's model: an entry of the first k letters ending in '-' gives its
        # junction point and then exactly the tail the tool reports for k.
        words = ["černohlavý", "nejnebezpečnější", "rozestavět", "abstinence", "nananana"]
        tails = W.tail_points(words)
        with tempfile.TemporaryDirectory() as d:
            for word, word_tails in zip(words, tails):
                self.assertEqual(len(word_tails), len(word) - 2)
                for k in range(2, len(word)):
                    lex = lexicon_file(d, [word[:k] + "-"])
                    got = W.module_points(lex, [word], 1, 1)[0]
                    with self.subTest(word=word, k=k):
                        self.assertEqual(got, (1 << k) | word_tails[k - 2])


class FormPoints(unittest.TestCase):
    """What a form may take over from its lemma's division; '·' marks a place known to be no
    point, '-' a known point, nothing an unknown place."""

    @staticmethod
    def shown(word, known, allowed):
        out = []
        for i, c in enumerate(word, 1):
            out.append(c)
            if i < len(word) and known >> i & 1:
                out.append("-" if allowed >> i & 1 else "·")
        return "".join(out)

    CASES = (  # lemma as the list divides it, its forms, a form, what the form is known to have
        ("se-s-t-ra", ["sestra", "sestrou", "sester"], "sestrou", "s·e-s-t-r·ou"),  # o|u: no group of the lemma
        ("se-s-t-ra", ["sestra", "sestrou", "sester"], "sester", "s·ester"),  # the group st|r is gone
        ("úspě-š-ný", ["úspěšný", "úspěšnější"], "úspěšnější", "ú·s·p·ě-š-n·ější"),
        ("úspě-š-ný", ["úspěšný", "úspěšnější"], "nejúspěšnější", "n·e·j-ús·p·ě-š-n·ější"),
        ("úspě-š-ný", ["úspěšný", "úspěšnější"], "nejneúspěšnější", "n·e·j-n·e-ús·p·ě-š-n·ější"),
        ("úpl-ný", ["úplný"], "neúplný", "n·e-úp·l-n·ý"),  # behind ne- the first letter may part
        ("ne-jas-ný", ["nejasný", "nejasná"], "nejasná", "n·e-j·a·s-n·á"),  # no nej- in ne-jas-ný
        ("ka-kao", ["kakao", "kakaa"], "kakaa", "k·a-k·aa"),  # vowel pair at the word's end: unknown
    )

    def test_carried_points(self):
        for divided_lemma, found, form, expected in self.CASES:
            lemma = divided_lemma.replace("-", "")
            with self.subTest(form=form):
                known, allowed, _ = forms.verdicts(lemma, W.points_of(divided_lemma), form, set(found))
                self.assertEqual(self.shown(form, known, allowed), expected)

    def test_superlatives_are_marked(self):
        found = {"úspěšný", "úspěšnější", "nejúspěšnější"}
        self.assertTrue(forms.verdicts("úspěšný", W.points_of("úspě-š-ný"), "nejúspěšnější", found)[2])
        self.assertFalse(forms.verdicts("úspěšný", W.points_of("úspě-š-ný"), "úspěšnější", found)[2])


class EntryEnd(unittest.TestCase):
    """The point at an entry's end stays only when the words that have it go on behind the
    entry in two ways at least (aci- before d alone would split an unseen acid|ní)."""
    CASES = (  # the list's divisions of words of one start, the start, its entry without / with the rule
        (("aci-di-ta", "aci-do-fil-ní", "aci-dó-za"), "aci", "aci-", "aci"),  # only d behind aci
        (("nad-ho-dit", "nad-zved-nout"), "nad", "nad-", "nad-"),  # h and zv
        (("pře-dat", "pře-o-rat"), "pře", "pře-", "pře-"),  # d, or a vowel at once
    )

    def test_the_vote_on_the_final_point(self):
        for divisions, start, without, with_rule in self.CASES:
            allowed = {d.replace("-", ""): W.points_of(d) for d in divisions}
            words = sorted(allowed, key=W.czech_key)
            tails = (array.array("Q"), array.array("l", [0] * len(words)))
            trie = D.Trie(words, allowed, [0] * len(words), tails, 0.4)
            for groups, expected in ((0, without), (2, with_rule)):
                trie.junction_groups = groups
                with self.subTest(start=start, groups=groups):
                    self.assertEqual(D.entry_text(start, trie.vote(0, len(words), len(start))), expected)


class UnseenScores(unittest.TestCase):
    """An entry is charged with what it does to words it was not derived from, against the
    next shorter entry the word matches (or the rules), and its final point against the same
    entry without it."""
    ENTRIES = [("aci", W.points_of("aci-")), ("acido", W.points_of("aci-do-"))]
    WORDS = (  # an unseen word: the list's division, the rules' division
        ("acidní", "acid-ní", "a-cid-ní"),         # aci- splits aci|d and takes a-cid's good point
        ("acidofil", "aci-do-fil", "a-ci-do-fil"),  # acido- wins do|fil against aci- alone
        ("akt", "akt", "akt"),                      # no entry matches
    )
    EXPECTED = {  # start: (bad removed, good won, by its final point: bad removed, good won)
        "aci": (0, -1, -1, 0),
        "acido": (0, 1, 0, 1),
    }

    def scores(self):
        allowed = {w: W.points_of(d) for w, d, _ in self.WORDS}
        words = sorted(allowed, key=W.czech_key)
        rules = {w: W.points_of(r) for w, _, r in self.WORDS}
        # No points of the rules behind an entry: what a word gets is the entry's alone.
        tails = (array.array("Q", [0] * 16), array.array("l", [0] * len(words)))
        trie = D.Trie(words, allowed, [rules[w] for w in words], tails, 0.4)
        unseen = D.Unseen()
        unseen.add(self.ENTRIES, trie)
        return unseen

    def test_each_start_is_charged_with_its_own_effect(self):
        unseen = self.scores()
        for start, expected in self.EXPECTED.items():
            with self.subTest(start=start):
                got = (unseen.removed.get(start, 0), unseen.won.get(start, 0),
                       unseen.final_removed.get(start, 0), unseen.final_won.get(start, 0))
                self.assertEqual(got, expected)
                self.assertEqual((unseen.derived[start], unseen.joined[start]), (1, 1))

    def test_the_veto_follows_the_sign_of_the_net(self):
        unseen = self.scores()
        cases = (  # start weight, final weight, start: (keeps, joins)
            (0.4, None, {"aci": (False, True), "acido": (True, True)}),
            (0.0, None, {"aci": (True, True), "acido": (True, True)}),  # aci- adds no bad point
            (None, 0.4, {"aci": (True, False), "acido": (True, True)}),
            (None, None, {"aci": (True, True), "acido": (True, True)}),
        )
        for start_weight, final_weight, expected in cases:
            veto = D.Veto(unseen, start_weight, final_weight)
            for start, (keeps, joins) in expected.items():
                with self.subTest(start=start, start_weight=start_weight, final_weight=final_weight):
                    self.assertEqual((veto.keeps(start), veto.joins(start)), (keeps, joins))

    def test_veto_options_that_do_not_fit_are_refused(self):
        cases = (  # --veto-parts, --veto-start, --veto-final, refused
            (0, None, None, False),
            (3, 0.0, None, False),
            (3, None, 0.4, False),
            (3, None, None, True),   # parts scored and nothing vetoed
            (1, 0.0, None, True),    # one part leaves nothing to derive it from
            (0, 0.0, None, True),    # a weight without parts
        )
        for parts, start, final, refused in cases:
            opts = types.SimpleNamespace(veto_parts=parts, veto_start=start, veto_final=final)
            with self.subTest(parts=parts, start=start, final=final):
                self.assertEqual(D.veto_problem(opts) is not None, refused)


@unittest.skipUnless(os.environ.get("LEXEVAL"), "needs LEXEVAL, the native tool")
class Derivation(unittest.TestCase):
    FAMILY = {  # the list's divisions: černo- is a seam in one family and not in the other
        "černohlavý": "čer-no-hla-vý", "černohlavá": "čer-no-hla-vá", "černohlavec": "čer-no-hla-vec",
        "černohorský": "čer-no-hor-ský", "černohorec": "čer-no-ho-rec",
        "černoch": "čer-noch", "černocha": "čer-no-cha", "černochovi": "čer-no-cho-vi",
        "černoška": "čer-noš-ka", "doktor": "dok-tor", "doktorka": "dok-tor-ka",
    }

    def derive(self, hand_lines=(), screen=None):
        allowed = {w: W.points_of(d) for w, d in self.FAMILY.items()}
        words = sorted(allowed, key=W.czech_key)
        starts, whole = D.hand_matchers(list(hand_lines))
        words = [w for w in words if not D.left_to_hand(w, starts, whole)]
        with tempfile.TemporaryDirectory() as d:
            rules = W.module_points(lexicon_file(d, []), words, 1, 1)
        trie = D.Trie(words, allowed, rules, W.tail_points(words), 0.25)
        trie.screen = screen
        return trie, trie.derive(1.0), allowed

    def test_no_word_is_left_worse_and_the_bad_points_go(self):
        trie, entries, allowed = self.derive()
        self.assertTrue(entries)
        for j, word in enumerate(trie.words):
            with self.subTest(word=word):
                self.assertEqual(trie.current[j] & trie.bad[j], 0, divided(word, trie.current[j]))

    def test_written_source_has_every_entry_before_the_shorter_ones_it_extends(self):
        trie, entries, _ = self.derive()
        texts = [D.entry_text(letters, mask) for letters, mask in entries]
        self.assertTrue(any(t.startswith("čer-no") for t in texts))
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "derived.txt")
            D.write_source(path, ["# hand-written: none"], texts, ["fixture"])
            done = subprocess.run([sys.executable, os.path.join(HERE, "..", "lexicon.py"), "check", path],
                                  stdout=subprocess.PIPE)
            self.assertEqual(done.returncode, 0, done.stdout.decode())
            # Through the module itself the words get exactly what the derivation expected.
            lex = os.path.join(d, "DERIVED.LEX")
            lexc.compile_lexicon(path, lex)
            got = W.module_points(lex, trie.words, 1, 1)
        for word, g, expected in zip(trie.words, got, trie.current):
            with self.subTest(word=word):
                self.assertEqual(divided(word, g), divided(word, expected))

    def test_hand_written_entries_keep_their_words(self):
        trie, entries, _ = self.derive(["dok-to"])
        self.assertNotIn("doktor", trie.words)
        self.assertFalse(any(letters.startswith("dok") for letters, _ in entries))

    def test_a_screened_start_gets_no_entry_or_no_final_point(self):
        class Screen:  # černo gets no entry; dok's entry no final point
            def keeps(self, letters):
                return letters != "černo"

            def joins(self, letters):
                return letters != "dok"
        _, plain, _ = self.derive()
        _, screened, _ = self.derive(screen=Screen())
        self.assertIn(("černo", W.points_of("čer-no")), plain)
        self.assertIn(("dok", W.points_of("dok-")), plain)
        self.assertNotIn("černo", [letters for letters, _ in screened])
        self.assertFalse(any(letters == "dok" and mask >> 3 & 1 for letters, mask in screened), screened)

if __name__ == "__main__":
    unittest.main()
