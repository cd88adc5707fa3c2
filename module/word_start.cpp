#include "word_start.h"

#include "lexicon_index.h"
#include "module_state.h"
#include "syllables.h"
#include "tables/prefix_list.h"

namespace {

// MatchAtCursor, inlined into the prefix passes.
inline int16_t MatchPattern(const uint8_t* pattern) {
    int16_t i = 0;
    int16_t w = WordPos;
    if (pattern[0] == NormWord[w]) {
        for (;;) {
            if (pattern[i] == 0) break;
            ++i;
            ++w;
            if (pattern[i] == '-') ++i;
            if (pattern[i] != NormWord[w]) break;
        }
    }
    uint8_t stop = pattern[i];
    bool matched = stop == 0 || (stop == '.' && NormWord[w] == 0);
    if (!matched || i < 1) return 0;
    // Locals while copying: a byte stored into Pattern could otherwise be taken to change
    // the shared cursors.
    uint8_t* out = Pattern + PatternLen;
    int16_t pos = WordPos;
    uint64_t breaks = PatternBreaks;
    for (int16_t j = 0; j < i; ++j) {
        *out++ = pattern[j];
        if (pattern[j] != '-') {
            ++pos;
        } else {
            breaks |= uint64_t(1) << (pos - 1);
        }
    }
    PatternLen = int16_t(out - Pattern);
    WordPos = pos;
    PatternBreaks = breaks;
    return 1;
}

}  // namespace

int16_t MatchAtCursor(const uint8_t* pattern) { return MatchPattern(pattern); }

namespace {

// The first entry of the word's bucket that fits, as the index knows it: its letters are
// the word's own, with a '-' behind each that the entry divides after.
void MatchLexicon() {
    LexStart start;
    if (FindFirstLexMatch(NormWord, &start) != LexMatched) return;
    uint8_t* out = Pattern + PatternLen;
    // A '-' behind every letter, kept only where the entry divides: no branch per letter.
    for (int16_t j = 0; j < start.letters; ++j) {
        *out++ = NormWord[j];
        *out = '-';
        out += (start.breaks >> j) & 1;
    }
    *out = 0;  // no stray '-' behind the copy
    PatternLen = int16_t(out - Pattern);
    WordPos = start.letters;
    PatternBreaks |= start.breaks;
}

constexpr int PrefixCount = int(sizeof(PrefixList) / sizeof(PrefixList[0])) - 1;  // without the empty end

// PrefixList's indexes grouped by the prefix's first byte, in list order within a group:
// a prefix can only match where the word has its first letter. Every prefix has two
// letters before its first '-', so its second and third letters rule out most of a group
// before MatchAtCursor is asked.
struct PrefixGroups {
    uint8_t order[PrefixCount];
    uint8_t second[PrefixCount];  // the second letter of PrefixList[order[i]]
    uint8_t third[PrefixCount];   // its third letter, 0 when it has two
    uint8_t start[257];           // the group of byte b is order[start[b]] … order[start[b + 1] - 1]
};

constexpr PrefixGroups MakePrefixGroups() {
    PrefixGroups g{};
    int n = 0;
    for (int b = 0; b < 256; ++b) {
        g.start[b] = uint8_t(n);
        for (int i = 0; i < PrefixCount; ++i) {
            if (uint8_t(PrefixList[i][0]) != b) continue;
            g.second[n] = uint8_t(PrefixList[i][1]);
            const char* third = PrefixList[i] + 2;
            if (*third == '-') ++third;
            g.third[n] = uint8_t(*third);
            g.order[n++] = uint8_t(i);
        }
    }
    g.start[256] = uint8_t(n);
    return g;
}

constexpr PrefixGroups Prefixes = MakePrefixGroups();
static_assert(Prefixes.start[256] == PrefixCount, "every prefix in one group");

constexpr bool TwoLettersFirst() {
    for (int i = 0; i < PrefixCount; ++i) {
        if (PrefixList[i][1] == '-' || PrefixList[i][1] == '\0') return false;
    }
    return true;
}
static_assert(TwoLettersFirst(), "each prefix begins with two letters");

// Each pass takes the first prefix from the pass's starting index on that matches; after
// a match the next pass starts at index 1, so "nej-" is only ever the first prefix.
void MatchPrefixes() {
    uint8_t from = 0;
    for (;;) {
        uint8_t letter = NormWord[WordPos];
        int i = Prefixes.start[letter], end = Prefixes.start[letter + 1];
        while (i < end && (Prefixes.order[i] < from || Prefixes.second[i] != NormWord[WordPos + 1] ||
                           (Prefixes.third[i] != 0 && Prefixes.third[i] != NormWord[WordPos + 2]) ||
                           !MatchPattern(reinterpret_cast<const uint8_t*>(PrefixList[Prefixes.order[i]])))) {
            ++i;
        }
        if (i == end) return;
        from = 1;
    }
}

}  // namespace

void MatchWordStart() {
    MatchLexicon();
    if (PatternLen < 3) MatchPrefixes();
}

void BuildPattern() {
    MatchWordStart();
    DivideSyllables();
}
