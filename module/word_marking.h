// The word service: a word from the host is checked, normalised, divided and written back
// with the byte 0x17 behind every letter after which the line may be broken.
#pragma once
#include <cstdint>

// What HyphenateWord reports.
enum WordStatus : int16_t {
    WordMarked = 0,     // the output holds the word with its markers
    WordNoLexicon = 2,  // no lexicon loaded, or another language: nothing written
    WordRefused = 4,    // 64 bytes or more, a byte that is no letter, or fewer than three
                        // letters: the output holds the word unmarked (nothing for 64 or more)
};
WordStatus HyphenateWord(int16_t language, const uint8_t* word, uint16_t length, uint8_t* out);
// Fills NormWord; returns the number of letters plus 1, or 0 when a byte is no letter.
int16_t NormaliseWord(const uint8_t* word);
