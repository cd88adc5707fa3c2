// A plain reference for the start of a word's Pattern: the first entry of the word's bucket
// that fits, in file order, then the prefix passes over PrefixList in its order, matched as
// the pattern syntax describes it. The module's BuildPattern must give the same Pattern
// whatever shortcuts it takes to find the first fitting entry or prefix.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "syllables.h"
#include "tables/prefix_list.h"
#include "word_start.h"

// The pattern's bytes copied when it matches the word at `pos`, or false. Letters must equal
// the word's; a single '-' directly behind a letter is a division point; NUL ends the
// pattern, '.' ends it where the word ends; anything else fails; at least one letter.
inline bool RefMatch(const uint8_t* pattern, const std::string& word, size_t pos, std::string* copied) {
    size_t i = 0, w = pos, letters = 0;
    for (;;) {
        const uint8_t c = pattern[i];
        if (c == 0 || c == '.') {
            if (letters == 0 || (c == '.' && w != word.size())) return false;
            copied->assign(reinterpret_cast<const char*>(pattern), i);
            return true;
        }
        if (c == '-' && i > 0 && pattern[i - 1] != '-') {
            ++i;
            continue;
        }
        if (w == word.size() || uint8_t(word[w]) != c) return false;
        ++i, ++w, ++letters;
    }
}

inline size_t LettersIn(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c != '-';
    return n;
}

// What the lexicon entries (of the word's bucket, in file order) and the prefixes give.
inline std::string ReferenceStart(const std::vector<std::string>& bucket, const std::string& word) {
    std::string start;
    for (const std::string& entry : bucket) {
        if (RefMatch(reinterpret_cast<const uint8_t*>(entry.c_str()), word, 0, &start)) break;
    }
    if (start.size() >= 3) return start;
    size_t index = 0;
    while (PrefixList[index][0] != '\0') {
        std::string prefix;
        if (RefMatch(reinterpret_cast<const uint8_t*>(PrefixList[index]), word, LettersIn(start), &prefix)) {
            start += prefix;
            index = 1;
        } else {
            ++index;
        }
    }
    return start;
}

// Runs BuildPattern on `word` (lower-case letters, 1 to 63) with the loaded lexicon and
// checks Pattern and the cursors against the reference start followed by the syllable
// division of the rest.
inline void CheckStartAgainstReference(const std::string& word, const std::vector<std::string>& bucket) {
    std::memset(NormWord, 0, sizeof NormWord);
    std::memcpy(NormWord, word.data(), word.size());
    std::memset(Pattern, 0, sizeof Pattern);
    WordPos = 0;
    PatternLen = 0;
    BuildPattern();
    uint8_t got[sizeof Pattern];
    std::memcpy(got, Pattern, sizeof Pattern);
    const int16_t got_pos = WordPos, got_len = PatternLen;

    const std::string start = ReferenceStart(bucket, word);
    std::memset(Pattern, 0, sizeof Pattern);
    std::memcpy(Pattern, start.data(), start.size());
    WordPos = int16_t(LettersIn(start));
    PatternLen = int16_t(start.size());
    DivideSyllables();

    CHECK(std::memcmp(got, Pattern, sizeof Pattern) == 0, "word %s: Pattern %s, reference %s (start %s)", word.c_str(),
          reinterpret_cast<const char*>(got), reinterpret_cast<const char*>(Pattern), start.c_str());
    CHECK(got_pos == WordPos && got_len == PatternLen, "cursors %d %d, reference %d %d", got_pos, got_len, WordPos,
          PatternLen);
}
