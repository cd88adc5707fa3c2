// Division of the rest of the word into syllables, driven by syllable nuclei: the vowels,
// and an l or r between two consonants.
#pragma once
#include <cstdint>

int16_t IsConsonantAt(int16_t pos);
int16_t IsNucleusAt(int16_t pos);
// First nucleus at or after WordPos, or -1.
int16_t FindNucleus();
// Appends NormWord from WordPos on to Pattern, with '-' between syllables; leaves WordPos
// at the NUL. Never begins or ends its output with '-' and never writes two in a row.
void DivideSyllables();
