#include "word_marking.h"

#include <cstring>

#include "exports.h"
#include "lexicon_store.h"
#include "module_state.h"
#include "tables/letter_map.h"
#include "word_start.h"

int16_t NormaliseWord(const uint8_t* word) {
    int16_t count = 0;
    for (;; ++word) {
        if (*word == KeepByte) continue;
        uint8_t letter = LetterMap.to_lower[*word];
        NormWord[count++] = letter;
        if (letter == 0) break;
    }
    return *word == 0 ? count : 0;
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
    int16_t markers = 0;
    if (letters == int16_t(length)) {
        int16_t copied = 0;  // bytes of the word written so far
        while (points != 0 && markers < budget) {
            const int16_t behind = int16_t(__builtin_ctzll(points));
            while (copied <= behind) *out++ = word[copied++];
            *out++ = BreakMarker;
            ++markers;
            points &= points - 1;
        }
        while (copied < int16_t(length)) *out++ = word[copied++];
    } else {
        int16_t letter = 0;  // letters of the word written so far
        for (uint16_t i = 0; i < length; ++i) {
            const uint8_t b = word[i];
            *out++ = b;
            if (b == KeepByte) continue;
            if (((points >> letter) & 1) && markers < budget) {
                *out++ = BreakMarker;
                ++markers;
            }
            ++letter;
        }
    }
    *out = 0;
}

}  // namespace

int16_t HyphenateWord(int16_t language, const uint8_t* word, uint16_t length, uint8_t* out) {
    if (LexiconUsers == 0 || language != LexiconLanguage) return 2;
    // A word of 64 bytes or more reaches into the output half itself: leave that half be.
    if (length >= WordHalf) return 4;
    const int16_t count = NormaliseWord(word);
    if (count <= 3) {  // refused: the output is the word as it came
        std::memcpy(out, word, length + 1u);
        return 4;
    }

    PatternLen = 0;
    WordPos = 0;
    PatternBreaks = 0;
    BuildPattern();
    // A division point behind the last letter (from an entry or a prefix) is none.
    const int16_t letters = int16_t(count - 1);
    int16_t end = PatternLen;
    if (Pattern[end - 1] == 0) --end;
    if (Pattern[end - 1] == '-') Pattern[end - 1] = 0;
    const uint64_t breaks = PatternBreaks & ~(uint64_t(1) << (letters - 1));

    WriteMarked(word, length, letters, EligiblePoints(breaks, letters, MinBefore, MinAfter), int16_t(63 - length),
                out);
    return 0;
}

extern "C" int32_t VPHYPH_Hyphenate(uint8_t* exchange) {
    if (!ModuleReady || LanguageHandle == 0) return 0;
    // The host's buffer is 128 bytes: look for the NUL in the input half only.
    const void* nul = std::memchr(exchange, 0, WordHalf);
    uint16_t length = nul ? uint16_t(static_cast<const uint8_t*>(nul) - exchange) : WordHalf;
    return HyphenateWord(LanguageCzech, exchange, length, exchange + WordHalf) == 0 ? 1 : 0;
}
