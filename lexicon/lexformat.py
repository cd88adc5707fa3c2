"""The format of HYPLAM.LEX as the module's loader reads it, for every script that writes or
reads a lexicon file: the compiler, the benchmark's and the fuzzer's writers, the tests.

A file is the 55-byte HEADER, whose bytes 48 to 51 (the edition) may hold anything, then
the body: entries, each a run of 1 to MAX_ENTRY_BYTES bytes above 0x20, between any number
of separators (bytes 0x00 to 0x20). The loader keeps the entries in file order, in BUCKETS
buckets chosen by an entry's first byte (bucket_of), and refuses a file longer than
MAX_FILE_BYTES. The module's side of the same facts: module/tables/lexicon_header.h,
module/lexicon_store.h, module/module_state.h.
"""

HEADER = b"HYPLAM32 Czech  Hyphenation Lexicon, edition of 1994.\r\n"
EDITION = slice(48, 52)
assert len(HEADER) == 55 and HEADER[EDITION] == b"1994"

MAX_ENTRY_BYTES = 126  # the loader's read buffer holds no longer run; it skips one
MAX_FILE_BYTES = 4 << 20  # header included
BUCKETS = 20
LINE_END = b"\r\n"  # what the writers put behind each entry; any separator would do

# The lower-case letters LetterMap produces (Windows-1250): only these can match a word.
ALPHABET = frozenset(
    bytes(list(range(0x61, 0x7B))
          + [0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xB3, 0xB9, 0xBA, 0xBE, 0xBF, 0xDF]
          + list(range(0xE0, 0xF7)) + list(range(0xF8, 0xFF))).decode("cp1250"))


def is_separator(byte):
    return byte <= 0x20


def bucket_of(entry):
    """The bucket of an entry (bytes), or of its first byte (int)."""
    return (entry if isinstance(entry, int) else entry[0]) % BUCKETS


def file_bytes(entries):
    """A whole lexicon file: the header, then each entry (bytes) with LINE_END behind it."""
    return HEADER + b"".join(e + LINE_END for e in entries)
