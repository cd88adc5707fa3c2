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

int16_t HyphenateWord(int16_t language, const uint8_t* word, uint16_t length, uint8_t* out) {
    if (LexiconState.LexiconUsers == 0 || language != LexiconLanguage) return 2;
    // A word of 64 bytes or more reaches into the output half itself: leave that half be.
    if (length < WordHalf) std::memcpy(out, word, length + 1u);
    std::memset(NormWord, 0, sizeof NormWord);
    if (length >= WordHalf) return 4;
    int16_t count = NormaliseWord(word);
    if (count <= 3) return 4;

    PatternLen = 0;
    WordPos = 0;
    std::memset(Pattern, 0, sizeof Pattern);
    BuildPattern();
    size_t end = std::strlen(reinterpret_cast<const char*>(Pattern));
    if (end > 0 && Pattern[end - 1] == '-') Pattern[end - 1] = 0;

    // Locals for what the loop reads: a byte written through `o` could otherwise alias the
    // shared state, which would then be read again for every letter.
    const int16_t letters = count - 1;
    const int16_t budget = int16_t(63 - length);
    const int16_t min_before = ModuleState.MinBefore, min_after = ModuleState.MinAfter;
    const uint8_t* pattern = Pattern;
    int16_t n = 0, k = 0, p = 0;
    uint8_t* o = out;
    for (uint16_t i = 0; i < length; ++i) {
        uint8_t b = word[i];
        *o++ = b;
        if (b == KeepByte) continue;
        ++n;
        ++p;
        if (pattern[p] != '-') continue;
        ++p;
        if (n >= min_before && letters - n >= min_after) {
            if (k < budget) *o++ = BreakMarker;
            ++k;
        }
    }
    *o = 0;
    return 0;
}

extern "C" int32_t VPHYPH_Hyphenate(uint8_t* exchange) {
    if (!ModuleState.ModuleReady || ModuleState.LanguageHandle == 0) return 0;
    // The host's buffer is 128 bytes: look for the NUL in the input half only.
    const void* nul = std::memchr(exchange, 0, WordHalf);
    uint16_t length = nul ? uint16_t(static_cast<const uint8_t*>(nul) - exchange) : WordHalf;
    return HyphenateWord(LexiconLanguage, exchange, length, exchange + WordHalf) == 0 ? 1 : 0;
}
