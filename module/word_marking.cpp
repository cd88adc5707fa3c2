#include "word_marking.h"

#include <cstddef>
#include <cstring>

#include "exports.h"
#include "lexicon_store.h"
#include "module_state.h"
#include "tables/letter_map.h"
#include "word_start.h"

int16_t NormaliseWord(const uint8_t* word) {
    // The inner loop stores a letter and tests it, one branch a letter; the 0 it stops on
    // ends the word unless its byte was 0x16, which the input's next byte then overwrites.
    ptrdiff_t n = 0;  // where NormWord's next byte goes, its byte at word[n]
    for (;;) {
        for (;; ++n) {
            const uint8_t letter = LetterMap.to_lower[word[n]];
            NormWord[n] = letter;
            if (__builtin_expect(letter == 0, 0)) break;
        }
        if (__builtin_expect(word[n] != WordExchangeKeep, 1)) break;
        ++word;
    }
    return word[n] == 0 ? int16_t(n + 1) : int16_t(0);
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

// Eight bytes from `from` to `to`, at any alignment.
inline void Copy8(uint8_t* to, const uint8_t* from) {
    uint64_t bytes;
    std::memcpy(&bytes, from, sizeof bytes);
    std::memcpy(to, &bytes, sizeof bytes);
}

// Set bits of `x`. The DLL is 32-bit code without a popcount instruction: it counts in
// 32-bit halves, where 64-bit code counts the whole at once.
inline int16_t Ones(uint64_t x) {
#if UINTPTR_MAX > 0xFFFFFFFFu
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    return int16_t(((x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu) * 0x0101010101010101u >> 56);
#else
    auto ones32 = [](uint32_t v) {
        v = v - ((v >> 1) & 0x55555555u);
        v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
        return ((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u >> 24;
    };
    return int16_t(ones32(uint32_t(x)) + ones32(uint32_t(x >> 32)));
#endif
}

// The number of the lowest set bit of `x`, which is not 0. The DLL's 32-bit code would call
// a library function for a 64-bit count; it looks at the halves instead, the low one
// holding the bits of all but the longest words.
inline int LowestBit(uint64_t x) {
#if UINTPTR_MAX > 0xFFFFFFFFu
    return __builtin_ctzll(x);
#else
    const uint32_t low = uint32_t(x);
    return low != 0 ? __builtin_ctz(low) : 32 + __builtin_ctz(uint32_t(x >> 32));
#endif
}

// Writes the word with a marker behind each letter of `points`, the first `budget` of them.
// Without a 0x16 in the word, letter i is byte i: the bytes between two markers are copied
// eight at a time, so that a run's length costs no branch per byte. The last copy may run
// up to 7 bytes past the output's NUL; those bytes are saved before and put back after, so
// the output half behind the NUL stays as it was. That needs 8 bytes of room behind the
// NUL, which all but the longest words have; they, and words with a 0x16, are written a
// byte at a time.
void WriteMarked(const uint8_t* word, uint16_t length, int16_t letters, uint64_t points, int16_t budget,
                 uint8_t* out) {
    if (budget < letters) {  // the points behind the first `budget` are dropped
        uint64_t dropped = points;
        for (int16_t kept = 0; kept < budget && dropped != 0; ++kept) dropped &= dropped - 1;
        points ^= dropped;
    }
    const int16_t total = int16_t(length + Ones(points) + 1);  // the output's bytes with its NUL
    if (letters == int16_t(length) && total + 8 <= int16_t(WordExchangeHalf)) {
        uint8_t behind[8];
        std::memcpy(behind, out + total, sizeof behind);
        const uint8_t* from = word;
        uint8_t* to = out;
        // Each run ends behind a marker's letter; the last, at the bit behind the letters,
        // with the NUL.
        for (uint64_t ends = points | uint64_t(1) << length;;) {
            const uint8_t* const end = word + LowestBit(ends) + 1;
            const ptrdiff_t run = end - from;
            ptrdiff_t done = 0;
            do {
                Copy8(to + done, from + done);
                done += 8;
            } while (done < run);
            to += run;
            from = end;
            ends &= ends - 1;
            if (ends == 0) break;
            *to++ = WordExchangeBreak;
        }
        std::memcpy(out + total, behind, sizeof behind);
        return;
    }
    if (letters == int16_t(length)) {
        int16_t copied = 0;  // bytes of the word written so far
        for (; points != 0; points &= points - 1) {
            const int16_t behind = int16_t(LowestBit(points));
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
        if (zero != 0) return uint16_t(at + LowestBit(zero) / 8);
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
