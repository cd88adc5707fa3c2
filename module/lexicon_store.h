// The lexicon: HYPLAM.LEX read once into 20 movable blocks, the buckets, chosen by an
// entry's first byte modulo 20. Bucket layout: the entries in file order, each followed by
// a NUL, and one more NUL closing the run. A null handle while a bucket is empty.
#pragma once
#include <cstdint>

#include "module_state.h"
#include "platform.h"

constexpr int LexiconPathSize = 264;
constexpr int LexMaxEntry = 126;  // longer runs can never match a word and are skipped
// The most bytes of the file one read asks for. Each read is a call into the system
// (about a microsecond under Wine), so the pieces are large; an unfinished entry, at most
// LexMaxEntry bytes, is moved to the buffer's start before the next read.
constexpr uint32_t LexReadPiece = 16384;
static_assert(LexReadPiece > LexMaxEntry, "an unfinished entry and one more byte fit a piece");
// The largest lexicon file, header included, that LoadLexicon accepts; a longer file (or
// one that never ends, such as a pipe) is refused after reading one byte past it. The
// shipped lexicon is about 130 KB; 4 MiB leaves it room to grow thirtyfold, yet even a
// costly file of that size (529,000 distinct short entries, most a path of the index)
// loads in about 0.15 s under Wine, and the loader, its blocks growing by doubling, holds
// at most twice the file meanwhile.
constexpr uint32_t LexiconFileLimit = 4u << 20;

// What LoadLexicon reports. On any failure nothing stays allocated or open.
enum LoadStatus : int16_t {
    LexiconLoaded = 0,       // loaded, or the loaded lexicon has one more user
    LexiconOutOfMemory = 1,  // a bucket block could not be allocated, grown or trimmed
    LexiconRefused = 2,      // another language, a header unreadable or different, a read error,
                             // or a file larger than LexiconFileLimit
    LexiconNotOpened = 3,    // the file cannot be opened
};
// What UnloadLexicon reports.
enum UnloadStatus : int16_t {
    LexiconUnloaded = 0,   // one user taken away; the last one frees the buckets
    LexiconNotLoaded = 2,  // nothing loaded, or another language: nothing changed
};

LoadStatus LoadLexicon(const char* path, int16_t language);
UnloadStatus UnloadLexicon(int16_t language);

inline int LexBucketOf(uint8_t first_byte) { return first_byte % LexBucketCount; }
