// Division of the word's beginning: the first fitting lexicon entry of the word's bucket,
// then the built-in prefixes, then syllable division of the rest.
#pragma once
#include <cstdint>

// Tests a pattern ("pa-ra-", "pa-ra.") against NormWord at WordPos; on a match copies it
// with its hyphens into Pattern (and PatternBreaks), advances the cursors and returns 1,
// else changes nothing.
int16_t MatchAtCursor(const uint8_t* pattern);
// The word's start: the first fitting lexicon entry of the word's bucket, then the prefix
// passes, copied into Pattern and PatternBreaks (cursors and PatternBreaks at 0 before).
void MatchWordStart();
// Fills Pattern and PatternBreaks for the word in NormWord (cursors and PatternBreaks at 0):
// MatchWordStart, then DivideSyllables for the rest.
void BuildPattern();
