// The lexicon: HYPLAM.LEX read once into 20 movable blocks, the buckets, chosen by an
// entry's first byte modulo 20. Bucket layout: the entries in file order, each followed by
// a NUL, and one more NUL closing the run. A null handle while a bucket is empty.
#pragma once
#include <cstdint>

#include "platform.h"

constexpr int LexBucketCount = 20;
constexpr int16_t LexiconLanguage = 1029;
constexpr int LexiconPathSize = 264;
constexpr int LexMaxEntry = 126;  // longer runs can never match a word and are skipped
// The largest lexicon file, header included, that LoadLexicon accepts; a longer file (or
// one that never ends, such as a pipe) is refused after reading one byte past it. The
// shipped lexicon is 64 KB and one with every inflected form a few MB; 16 MiB is far above
// both, yet a file of that size loads in about a quarter of a second under Wine and, its
// blocks growing by doubling, holds at most twice its size while it loads.
constexpr uint32_t LexiconFileLimit = 16u << 20;

extern platform::Block LexBuckets[LexBucketCount];
extern uint16_t LexiconUsers;  // successful loads not yet matched by an unload

// 0 loaded (or one more user); 1 out of memory; 2 wrong language, bad header, read error
// or a file larger than LexiconFileLimit; 3 the file cannot be opened. On any failure
// nothing stays allocated or open.
int16_t LoadLexicon(const char* path, int16_t language);
// 0 one user taken away (the last one frees the buckets); 2 nothing loaded or wrong language.
int16_t UnloadLexicon(int16_t language);

inline int LexBucketOf(uint8_t first_byte) { return first_byte % LexBucketCount; }
