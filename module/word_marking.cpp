#include "word_marking.h"

#include <cstring>

#include "exports.h"
#include "lexicon_store.h"
#include "module_state.h"
#include "tables/letter_map.h"
#include "word_start.h"

int16_t NormaliseWord(const uint8_t* word) {
    uint8_t* into = NormWord;
    for (;; ++word) {
        const uint8_t letter = LetterMap.to_lower[*word];
        if (letter == 0) {  // the end, a byte that is no letter, or 0x16, which is skipped
            if (*word == WordExchangeKeep) continue;
            *into++ = 0;
            break;
        }
        *into++ = letter;
    }
    return *word == 0 ? int16_t(into - NormWord) : 0;
}

namespace {

// The division points the marking keeps: at least `min_before` letters before each and
// `min_after` behind it, of a word of `letters` letters (at most 63), as bits of letters.
uint64_t EligiblePoints(uint64_t breaks, int16_t letters, int16_t min_before, int16_t min_after) {
    const int16_t first = int16_t(min_before - 1), last = int16_t(letters - min_after - 1);
    if (last < first) return 0;
    const uint64_t up_to_last = (uint64_t(2) << last) - 1;
    return breaks & up_to_last & ~((uint64_t(1) << first) - 1);
}

// Writes the word with a marker behind each letter of `points`, the first `budget` of them.
// Without a 0x16 in the word, letter i is byte i: the bytes between two markers are copied
// in one run. With one, each byte is looked at.
void WriteMarked(const uint8_t* word, uint16_t length, int16_t letters, uint64_t points, int16_t budget,
                 uint8_t* out) {
    if (budget < letters) {  // the points behind the first `budget` are dropped
        uint64_t dropped = points;
        for (int16_t kept = 0; kept < budget && dropped != 0; ++kept) dropped &= dropped - 1;
        points ^= dropped;
    }
    if (letters == int16_t(length)) {
        int16_t copied = 0;  // bytes of the word written so far
        for (; points != 0; points &= points - 1) {
            const int16_t behind = int16_t(__builtin_ctzll(points));
            while (copied <= behind) *out++ = word[copied++];
            *out++ = WordExchangeBreak;
        }
        while (copied < int16_t(length)) *out++ = word[copied++];
    } else {
        int16_t letter = 0;  // letters of the word written so far
        for (uint16_t i = 0; i < length; ++i) {
            const uint8_t b = word[i];
            *out++ = b;
            if (b == WordExchangeKeep) continue;
            if ((points >> letter) & 1) *out++ = WordExchangeBreak;
            ++letter;
        }
    }
    *out = 0;
}

// Bytes before the NUL in the input half of the host's buffer, WordExchangeHalf when it has
// none. Eight bytes at a time: a word's NUL is found in its first or second look.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte read is the lowest");
uint16_t InputLength(const uint8_t* exchange) {
    constexpr uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
    for (uint16_t at = 0; at < WordExchangeHalf; at += 8) {
        uint64_t bytes;
        std::memcpy(&bytes, exchange + at, sizeof bytes);
        const uint64_t zero = (bytes - Ones) & ~bytes & Highs;  // lowest set bit: the first NUL
        if (zero != 0) return uint16_t(at + __builtin_ctzll(zero) / 8);
    }
    return uint16_t(WordExchangeHalf);
}

}  // namespace

WordStatus HyphenateWord(int16_t language, const uint8_t* word, uint16_t length, uint8_t* out) {
    if (LexiconState.LexiconUsers == 0 || language != LexiconLanguage) return WordNoLexicon;
    // A word of 64 bytes or more reaches into the output half itself: leave that half be.
    if (length >= WordExchangeHalf) return WordRefused;
    const int16_t count = NormaliseWord(word);
    if (count <= 3) {  // refused: the output is the word as it came
        std::memcpy(out, word, length + 1u);
        return WordRefused;
    }

    PatternLen = 0;
    WordPos = 0;
    PatternBreaks = 0;
    BuildPattern();
    // A division point behind the last letter (from an entry or a prefix) is none.
    // It can only stand at Pattern's end: no division follows it.
    const int16_t letters = int16_t(count - 1);
    const uint64_t behind_last = uint64_t(1) << (letters - 1);
    if (PatternBreaks & behind_last) Pattern[PatternLen - 1] = 0;
    const uint64_t breaks = PatternBreaks & ~behind_last;

    WriteMarked(word, length, letters, EligiblePoints(breaks, letters, ModuleState.MinBefore, ModuleState.MinAfter), int16_t(63 - length),
                out);
    return WordMarked;
}

extern "C" int32_t VPHYPH_Hyphenate(uint8_t* exchange) {
    if (!ModuleState.ModuleReady || ModuleState.LanguageHandle == 0) return 0;
    return HyphenateWord(LexiconLanguage, exchange, InputLength(exchange), exchange + WordExchangeHalf) == WordMarked ? 1 : 0;
}
