#!/usr/bin/env python3
"""Tests of the two generators of the medium: make_dictionary.py and make_readme.py.
Run: python3 medium/test_generators.py"""
import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_dictionary  # noqa: E402
import make_readme  # noqa: E402


def rtf_text(rtf):
    """The text an RTF reader shows: \\'xx decoded as Windows-1250, \\par a line end,
    \\tab a tab, other control words dropped, the font table skipped."""
    s = rtf.decode("ascii")
    s = re.sub(r"\{\\fonttbl(\{[^{}]*\})*\}", "", s)
    out, i = [], 0
    while i < len(s):
        c = s[i]
        if c == "\\":
            nxt = s[i + 1]
            if nxt in "\\{}":
                out.append(nxt)
                i += 2
            elif nxt == "'":
                out.append(bytes([int(s[i + 2:i + 4], 16)]).decode("cp1250"))
                i += 4
            else:
                m = re.match(r"\\([a-z]+)(-?\d+)? ?", s[i:])
                word = m.group(1)
                out.append({"par": "\n", "tab": "\t", "bullet": "\u2022"}.get(word, ""))
                i += m.end()
        elif c in "{}\r\n":
            i += 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


class DictionaryEntries(unittest.TestCase):
    def test_form_of_entries(self):
        cases = [
            ("na-dě-je", None),
            ("ideál", None),
            ("zpro-střed-ko-vat", None),
            ("Na-dě-je", "lower-case"),
            ("na--dě-je", "two in a row"),
            ("-na-dě-je", "two in a row"),
            ("na-dě-je-", "two in a row"),
            ("o-kres", "one letter"),
            ("ok-re-s", "one letter"),
            ("na1-dě", "lower-case"),
            ("αβ-γδ", "Windows-1250"),
            ("ab-" + "c" * 62, "63 bytes"),
        ]
        for entry, want in cases:
            with self.subTest(entry=entry):
                got = make_dictionary.entry_error(entry)
                if want is None:
                    self.assertIsNone(got)
                else:
                    self.assertIsNotNone(got)
                    self.assertIn(want, got)

    def test_longest_word_accepted(self):
        self.assertIsNone(make_dictionary.entry_error("ab-" + "c" * 61))

    def read(self, text):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
            f.write(text)
        try:
            return make_dictionary.read_source(f.name)
        finally:
            os.unlink(f.name)

    def test_source_comments_blank_lines_and_duplicates(self):
        entries, errors = self.read("# comment\n\nna-dě-je  # trailing\nro-zum\nnadě-je\n")
        self.assertEqual([d for _, d in entries], ["na-dě-je", "ro-zum"])
        self.assertEqual(len(errors), 1)
        self.assertIn(":5:", errors[0])
        self.assertIn("already on line 3", errors[0])

    def test_check_against_permitted_divisions(self):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", delete=False) as f:
            f.write("naděje;na-dě-je\nabstinence;ab-s-ti-nen-ce\n")
        try:
            entries = [(1, "na-dě-je"), (2, "abs-ti-nen-ce"), (3, "ab-sti-nen-ce"), (4, "nad-ě-je"),
                       (5, "ro-zum")]
            errors = make_dictionary.check_against(entries, f.name, "src")
        finally:
            os.unlink(f.name)
        self.assertEqual(len(errors), 2, errors)
        self.assertIn("src:4: nad-ě-je: a break", errors[0])
        self.assertIn("src:5: ro-zum: not in", errors[1])


class DictionaryOutput(unittest.TestCase):
    def test_czech_order(self):
        words = ["ihned", "chata", "hora", "čas", "cesta", "řeka", "rok", "dan", "dáma", "dal",
                 "šok", "sud", "žal", "zub"]
        got = sorted(words, key=make_dictionary.sort_key)
        self.assertEqual(got, ["cesta", "čas", "dal", "dáma", "dan", "hora", "chata", "ihned",
                               "rok", "řeka", "sud", "šok", "zub", "žal"])

    def test_written_file(self):
        with tempfile.TemporaryDirectory() as d:
            src, out = os.path.join(d, "s.txt"), os.path.join(d, "HYPHUSER.DIC")
            with open(src, "w", encoding="utf-8") as f:
                f.write("# x\nře-ka\nna-dě-je\nchy-ba\n")
            sys.argv = ["make_dictionary.py", src, out]
            make_dictionary.main()
            with open(out, "rb") as f:
                data = f.read()
        self.assertEqual(data, b"chy-ba\r\nna-d\xec-je\r\n\xf8e-ka\r\n")

    def test_shipped_source_is_valid(self):
        entries, errors = make_dictionary.read_source(os.path.join(HERE, "hyphuser.txt"))
        self.assertEqual(errors, [])
        self.assertGreaterEqual(len(entries), 50)


class Readme(unittest.TestCase):
    def test_header_declares_windows_1250(self):
        rtf = make_readme.to_rtf("# Čítaj\n")
        self.assertTrue(rtf.startswith(b"{\\rtf1\\ansi\\ansicpg1250"))
        self.assertIn(b"\\fcharset238", rtf)
        self.assertTrue(rtf.rstrip().endswith(b"}"))

    def test_letters_above_0x7f_are_escaped_as_windows_1250(self):
        rtf = make_readme.to_rtf("čťľž ĽŤ ô – „x“ ™\n")
        self.assertIn(b"\\'e8\\'9d\\'be\\'9e \\'bc\\'8d \\'f4 \\'96 \\'84x\\'93 \\'99", rtf)
        self.assertTrue(all(b < 0x80 for b in rtf))

    def test_rtf_control_characters_are_escaped(self):
        rtf = make_readme.to_rtf("A:\\HYPLASET.EXE {x}\n")
        self.assertIn(b"A:\\\\HYPLASET.EXE \\{x\\}", rtf)

    def test_refused_sources(self):
        cases = [("snehuliak \u2603\n", "not in Windows-1250"),
                 ("`neuzavretý kód\n", "unclosed"),
                 ("- položka\npokračovanie\n", "indented")]
        for source, want in cases:
            with self.subTest(source=source):
                with self.assertRaises(make_readme.SourceError) as e:
                    make_readme.to_rtf(source, "src")
                self.assertIn(want, str(e.exception))

    def test_blocks_and_inline_marks(self):
        source = ("# Titul\n\n## Časť\n\nPrvý riadok\ndruhý riadok.\n\n- bod `KÓD.EXE`\n"
                  "  pokračuje\n1. krok **Voľba**\n")
        text = rtf_text(make_readme.to_rtf(source))
        self.assertEqual(text, "Titul\nČasť\nPrvý riadok druhý riadok.\n"
                               "\u2022\tbod KÓD.EXE pokračuje\n1.\tkrok Voľba\n")
        rtf = make_readme.to_rtf(source)
        self.assertIn(b"{\\f1 K\\'d3D.EXE}", rtf)
        self.assertIn(b"{\\b Vo\\'beba}", rtf)

    def test_shipped_readme_keeps_all_its_text(self):
        with open(os.path.join(HERE, "citaj_ma.md"), encoding="utf-8") as f:
            source = f.read()
        text = rtf_text(make_readme.to_rtf(source))
        self.assertEqual(text.split(), self.words_with_markers(source))
        for needed in ["HYPHUSER.DI_", "BRIMOS32.VPH", "55 bajtov", "1 až 4", "Odinštaluj!"]:
            self.assertIn(needed, text)

    @staticmethod
    def words_with_markers(source):
        """The words of the source without its marks, bullets as the bullet sign."""
        words = []
        for line in source.splitlines():
            m = re.match(r"(#+ |- |\d+\. )?(.*)$", line)
            marker = (m.group(1) or "").strip()
            if marker == "-":
                words.append("\u2022")
            elif marker and not marker.startswith("#"):
                words.append(marker)
            words.extend(m.group(2).replace("`", "").replace("**", "").split())
        return words


if __name__ == "__main__":
    unittest.main(verbosity=1)
