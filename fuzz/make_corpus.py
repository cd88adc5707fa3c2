#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/<target>/ (committed; rerun after changing the
input layout of a target). Each seed is a small, meaningful input in the target's layout."""
import hashlib
import itertools
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lexicon"))
import compile as lexc  # noqa: E402
from lexformat import EDITION, HEADER, MAX_ENTRY_BYTES, bucket_of  # noqa: E402

KEEP = b"\x16"


def cp(text):
    return text.encode("cp1250")


def lexicon_entries(limit=60):
    """The first entries of the project's lexicon source, in Windows-1250."""
    lines = lexc.read_source(os.path.join(HERE, "..", "lexicon", "hyplam-lexicon.txt"))
    return [cp(text) for _, text in itertools.islice(lexc.source_entries(lines), limit)]


# lexicon_loader: flags, fault point, piece count, piece sizes, file.
HEAD, OEM, FAULT, IN_READ, PIECES_FROM_HEADER, WRONG_LANGUAGE, TWICE = 1, 2, 4, 8, 16, 32, 64


def loader(flags, body, pieces=(), fault=0):
    return bytes([flags, fault, len(pieces)] + [p - 1 for p in pieces]) + body


def loader_seeds():
    long126, long127 = b"k" * MAX_ENTRY_BYTES, b"k" * (MAX_ENTRY_BYTES + 1)
    yield "two_lines_crlf", loader(HEAD, b"ab cd\r\nef gh\r\n")
    yield "same_bucket", loader(HEAD, b"ab u-x")
    yield "high_bytes", loader(HEAD, b"\xe8a p \xf8a \x9aa \x9ea b \xa0x")
    yield "no_final_separator", loader(HEAD, b"ab\ncd")
    yield "separators", loader(HEAD, b"\n" * 300 + b"ab" + b"\0" * 200 + b"\t\x1f cd" + b" " * 100)
    yield "empty_body", loader(HEAD, b"")
    yield "entry_126", loader(HEAD, b"a " + long126 + b" b", pieces=(7, 126, 1))
    yield "run_127", loader(HEAD, b"a " + long127 + b" b", pieces=(127,))
    yield "long_run_at_end", loader(HEAD, b"a " + b"z" * 400)
    yield "project_lexicon", loader(HEAD, b"\r\n".join(lexicon_entries()) + b"\r\n", pieces=(13, 1, 64))
    yield "edition_1998", loader(0, HEADER[:EDITION.start] + b"1998" + HEADER[EDITION.stop:] + b"ab")
    yield "header_lower_c", loader(0, HEADER.replace(b"Czech", b"czech") + b"ab")
    yield "header_lf_only", loader(0, HEADER[:-2] + b"\n" + b"ab")
    yield "short_file", loader(0, HEADER[:54])
    yield "header_in_pieces", loader(HEAD | PIECES_FROM_HEADER, b"ab cd", pieces=(54, 1))
    yield "third_block_fails", loader(HEAD | FAULT, b"ab cd ef gh", fault=3)
    yield "second_read_fails", loader(HEAD | FAULT | IN_READ, b"ab cd", pieces=(2,), fault=2)
    yield "oem_twice_wrong_language", loader(HEAD | OEM | TWICE | WRONG_LANGUAGE, b"ab cd")
    yield "hash_collision_across_buckets", loader(HEAD, collision_body())


def collision_body():
    """Two letter strings of equal length and equal 32-bit FNV-1a hash whose first letters lie
    in different buckets (d: 0, h: 4), the first far into a large bucket, the second alone."""
    assert (bucket_of(b"d"), bucket_of(b"h")) == (0, 4)
    fill = b"".join(b"dz" + bytes([97 + i % 26, 97 + (i // 26) % 26]) + b"-ka\r\n" for i in range(400))
    return fill + b"dldodqf\r\nhvbvnmw\r\nhvbv-nm-w.\r\n"


# word_path: flags, MinBefore, MinAfter (int32 LE), the 128-byte exchange, lexicon body.
FROM_INPUT, SAMPLES, LIMITS, WRONG_HANDLE = 1, 2, 4, 8


def exchange(word):
    assert len(word) <= 127
    ex = bytearray(b"\xaa" * 128)  # the output half prefilled, so that untouched bytes show
    ex[: len(word)] = word
    if len(word) < 128:
        ex[len(word)] = 0
    return bytes(ex)


def word(flags, w, before=1, after=2, body=b""):
    return bytes([flags]) + struct.pack("<ii", before, after) + exchange(w) + body


def word_seeds():
    plain = ["Rozum", "Nenávidět", "NENÁVIDĚT", "pod", "xyz", "kniha", "dítě", "schéma", "auto",
             "neutron", "teorie", "situace", "idea", "kakao", "sestra", "ochrana", "lodžie", "podzim",
             "fotografie", "potvora", "kostmi", "kostnatější", "burleska", "částka", "pomstlivý",
             "mastnostmi", "čeština", "trpělivý", "čtvrtek", "psst", "mäso", "rozrvat", "neurčitý",
             "nejnebezpečný", "bezesný", "předevčírem", "nananana", "opodál"]
    for w in plain:
        yield "w_" + hashlib.sha1(cp(w)).hexdigest()[:8], word(SAMPLES, cp(w))
    yield "refused_two_letters", word(0, b"ab")
    yield "refused_hyphen", word(0, b"abc-def")
    yield "refused_times", word(0, b"Ab\xd7c")
    yield "keep_bytes", word(0, b"ne" + KEEP + b"na" + KEEP + b"na")
    yield "keep_first", word(0, KEEP + b"nenana")
    yield "budget_30", word(0, b"na" * 30)
    yield "budget_31", word(0, b"na" * 31)
    yield "budget_31_keep", word(0, b"na" * 31 + KEEP)
    yield "refused_64", word(0, b"na" * 32)
    yield "refused_127", word(0, b"na" * 63 + b"n")
    yield "limits_3_3", word(LIMITS, cp("Nenávidět"), 3, 3)
    yield "limits_out_of_range", word(LIMITS, cp("Nenávidět"), 0, 9)
    yield "limits_negative", word(LIMITS, cp("nejnejlepší"), -5, 3)
    yield "limits_extreme", word(LIMITS, cp("rozestavět"), -2**31, 2**31 - 1)
    yield "wrong_handle", word(WRONG_HANDLE | LIMITS, cp("parapet"), 50007 + 65536, 1)
    yield "lexicon_para", word(FROM_INPUT, b"parapet", body=b"pa-ra- pa-ra.")
    yield "lexicon_whole_word", word(FROM_INPUT, b"para", body=b"pa-ra.")
    yield "lexicon_o", word(FROM_INPUT, cp("opodál"), body=b"o-\r\n")
    yield "lexicon_op", word(FROM_INPUT, cp("opodál"), body=b"op o-")
    yield "lexicon_bad_entries", word(FROM_INPUT, b"abc", body=b"a--bc -abc Abc")
    yield "lexicon_long_entry", word(FROM_INPUT, b"a" * 63, body=b"-".join([b"a"] * 63))
    yield "lexicon_project", word(FROM_INPUT | SAMPLES, cp("doktorand"), body=b"\r\n".join(lexicon_entries()))


# word_start_diff: flags, seed, word length (3 + byte % 61), word bytes, lexicon body.
FEW, STARTS, WHOLE = 1, 2, 4


def diff(flags, w, body=b"", seed=0):
    return bytes([flags, seed, (len(w) - 3) % 61]) + w + body


def diff_seeds():
    yield "prefixes_only", diff(0, cp("nejnebezpečný"))
    yield "prefix_restart", diff(0, cp("nejnejlepší"))
    yield "nananana", diff(0, b"nananana")
    yield "first_entry_wins", diff(0, b"parapet", b"pa- pa-ra-")
    yield "whole_word", diff(0, b"para", b"pa-ra. pa-ra")
    yield "two_bytes_then_prefix", diff(0, cp("opodál"), b"o-")
    yield "op_then_od", diff(0, cp("opodál"), b"op o-")
    yield "never_match", diff(0, b"abc", b"a--bc -abc Abc")
    yield "same_bucket_other_letter", diff(0, b"ukolem", b"a- u-ko- uk")
    yield "word_starts", diff(STARTS | WHOLE, cp("rozestavět"), seed=7)
    yield "few_letters", diff(FEW | STARTS, bytes(range(40)), b"ne- na-de- ro-z", seed=3)
    yield "hash_collision_across_buckets", diff(0, b"hvbvnmw", collision_body())


# project_lexicon_diff: mode (0 letters, 1 an entry then letters, 2 an entry changed and cut),
# then bytes.
def project_seeds():
    yield "letters", bytes([0]) + cp("doktorand")
    for pick in (0, 1, 100, 1000, 3000, 6000):
        yield "entry_%d" % pick, bytes([1, pick & 255, pick >> 8]) + cp("ování")
        yield "changed_%d" % pick, bytes([2, pick & 255, pick >> 8, 2, ord("a"), 4]) + b"ka"


# export_sequence: opcodes 0 Init, 1 Capabilities, 2 InitLanguage (which, before, after),
# 3 Hyphenate (word), 4 Terminate, 5 SpellCheck, 6 lexicon file (kind; kind 4 with a module
# name: two bytes adding up to its length - 1, its bytes), 7 fault (arg).
def sequence_seeds():
    yield "host_order", bytes([0, 1, 2, 0, 1, 2, 3, 0, 3, 3, 3, 4])
    yield "caps_first", bytes([1, 0, 1, 1, 4, 4])
    yield "missing_then_back", bytes([6, 1, 0, 1, 2, 0, 1, 2, 1, 3, 0, 6, 0, 1, 2, 0, 3, 3, 4])
    yield "bad_header", bytes([6, 2, 1, 3, 0, 4])
    yield "no_module_name", bytes([6, 3, 1, 2, 1, 0, 0, 6, 0, 1, 4])
    yield "fault_then_retry", bytes([7, 2, 1, 1, 7, 1, 1, 1, 3, 0, 4, 1, 4])
    yield "limits_kept", bytes([0, 1, 2, 0, 3, 3, 4, 0, 1, 3, 1, 4, 5])
    for name, module in (("named_e_host", b"E:\\HOST\\HYPLAM32.VPH"), ("named_drive_only", b"D:HYPLAM32.VPH"),
                         ("named_bare", b"HYPLAM32.VPH"), ("named_deep_fits", b"C:\\" + b"d" * 248 + b"\\X.VPH"),
                         ("named_deep_too_long", b"C:\\" + b"d" * 250 + b"\\X.VPH")):
        yield name, bytes([6, 4, min(len(module) - 1, 255), max(len(module) - 256, 0)]) + module + bytes([0, 1, 2, 0, 1, 2, 3, 0, 4, 1, 4])
    yield "other_handles", bytes([0, 1, 2, 2, 1, 1, 2, 3, 0x57, 0xC3, 0, 0, 9, 9, 2, 1, 2, 2, 4])


def main():
    for target, seeds in (("lexicon_loader", loader_seeds()), ("word_path", word_seeds()),
                          ("export_sequence", sequence_seeds()),
                          ("word_start_diff", diff_seeds()),
                          ("project_lexicon_diff", project_seeds())):
        d = os.path.join(HERE, "corpus", target)
        os.makedirs(d, exist_ok=True)
        for name in os.listdir(d):
            os.remove(os.path.join(d, name))
        for name, data in seeds:
            with open(os.path.join(d, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
