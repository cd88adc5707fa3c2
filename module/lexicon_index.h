// An index of the loaded lexicon that answers, for a word, which entry of its bucket
// MatchAtCursor would take first at the word's start, and what that entry copies: the
// letters it takes and the division points behind them. It is a trie of the entries'
// letter strings in one hash table of 8-byte slots, each node keyed by its parent and its
// letter and placed by a hash of its whole string, with a tag byte a slot beside the table,
// so a word's answer costs one probe per letter, the probes not waiting for each other,
// and never reads a bucket. The table is
// sized to the lexicon when it is built, and built once more, larger, when the guess was
// short. The buckets stay the lexicon; the index is built from them after a load, in
// blocks of its own, and freed with them.
#pragma once
#include <cstdint>

#include "platform.h"

enum LexMatchResult : int16_t {
    LexNoMatch = 0,  // no entry of the word's bucket fits the word's start
    LexMatched = 1,  // *start holds what the first fitting entry copies
};

// What an entry copies into Pattern at the start of a word.
struct LexStart {
    uint64_t breaks;  // bit i: a '-' behind the word's letter i
    uint8_t letters;  // letters of the word the entry takes
};

// Indexes `buckets` (LexBucketCount handles, null for an empty bucket) of a finished load,
// which holds `entries` entries of `bytes` bytes with their NULs (the buckets' closing NULs
// not counted), as the load counted them while it stored them.
// False when a block of the index cannot be allocated: then nothing of it stays allocated.
bool BuildLexiconIndex(const platform::Block* buckets, uint32_t entries, uint32_t bytes);
// Frees the index; before its buckets are freed.
void ClearLexiconIndex();
// Blocks the index holds, 0 or 2 (the entries' matches and the trie). They stay locked
// while they exist, so that no word has to lock them.
int LexiconIndexBlocks();
// Bytes of the index's blocks.
uint32_t LexiconIndexBytes();
// Block requests (allocations) of the last build, failed or not: 2, and 1 when the trie's
// table was built again, larger.
uint32_t LexiconIndexRequests();

// For the NUL-ended letters `word` (lower case as LetterMap gives them, at most 63): the
// first entry in file order of the word's bucket that fits the word's start.
LexMatchResult FindFirstLexMatch(const uint8_t* word, LexStart* start);
