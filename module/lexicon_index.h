// An index of the loaded lexicon by the letters each entry matches, so that finding the
// first entry that fits a word costs a few probes per letter of the word instead of a walk
// through its whole bucket. The buckets stay the lexicon: the index holds offsets into
// them and is rebuilt from them after every load. Buckets whose letter strings no longer
// fit into the index are walked as before.
#pragma once
#include <cstdint>

#include "platform.h"

constexpr uint32_t LexIndexSlots = 32768;                 // a power of two
constexpr uint32_t LexIndexMaxStrings = LexIndexSlots / 4 * 3;  // kept at most 3/4 full

// Indexes the buckets of a finished load; ClearLexiconIndex when they are freed.
void BuildLexiconIndex();
void ClearLexiconIndex();

// For the word in NormWord (at least one letter) and `bucket`, the block of its first
// letter's bucket: 1 with the block offset of the first entry in file order that
// MatchAtCursor would accept at the start of the word, 0 when no entry matches, -1 when
// there is no index for the loaded buckets. The block is locked only once a candidate has
// to be read: *data is then its address, and the caller unlocks it; else *data stays null.
int16_t FindFirstLexMatch(platform::Block bucket, const uint8_t** data, uint32_t* offset);
