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

// PrefixList's indexes grouped by the prefix's first two letters, in list order within a
// group: only the group of the word's next two letters can match there, and for most
// positions it is empty, so one look-up rules the pass out. Two prefixes of different
// groups never fit at the same place, so list order decides only within a group. Every
// prefix has two letters before its first '-'; its third letter rules out more before
// MatchAtCursor is asked.
constexpr int PrefixLeads = 9;  // the letters that begin a prefix, and 0 for every other byte

struct PrefixGroups {
    uint8_t order[PrefixCount];
    uint8_t third[PrefixCount];           // the third letter of PrefixList[order[i]], 0 when it has two
    uint8_t lead[256];                    // 1 to 8 for a byte that begins a prefix, else 0
    uint8_t group[PrefixLeads][256];      // by lead and second byte: the group's number, 0 for none
    uint8_t begin[PrefixCount + 1];       // group g is order[begin[g]] … order[end[g] - 1]; group 0 is empty
    uint8_t end[PrefixCount + 1];
};

constexpr PrefixGroups MakePrefixGroups() {
    PrefixGroups g{};
    int leads = 0, groups = 0, n = 0;
    for (int i = 0; i < PrefixCount; ++i) {
        const uint8_t first = uint8_t(PrefixList[i][0]), second = uint8_t(PrefixList[i][1]);
        if (g.lead[first] == 0) g.lead[first] = uint8_t(++leads);
        if (g.group[g.lead[first]][second] != 0) continue;  // the group is written with its first member
        const int at = ++groups;
        g.group[g.lead[first]][second] = uint8_t(at);
        g.begin[at] = uint8_t(n);
        for (int j = i; j < PrefixCount; ++j) {
            if (uint8_t(PrefixList[j][0]) != first || uint8_t(PrefixList[j][1]) != second) continue;
            const char* third = PrefixList[j] + 2;
            if (*third == '-') ++third;
            g.third[n] = uint8_t(*third);
            g.order[n++] = uint8_t(j);
        }
        g.end[at] = uint8_t(n);
    }
    return g;
}

constexpr PrefixGroups Prefixes = MakePrefixGroups();

constexpr bool PrefixesGrouped() {
    int leads = 0;
    for (int b = 0; b < 256; ++b) leads += Prefixes.lead[b] != 0;
    int members = 0;
    for (int g = 1; g <= PrefixCount; ++g) members += Prefixes.end[g] - Prefixes.begin[g];
    return leads < PrefixLeads && members == PrefixCount && Prefixes.lead[0] == 0;
}
static_assert(PrefixesGrouped(), "every prefix in one group, every lead letter numbered");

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
        const uint8_t* const at = NormWord + WordPos;
        const uint8_t group = Prefixes.group[Prefixes.lead[at[0]]][at[1]];
        int i = Prefixes.begin[group];
        const int end = Prefixes.end[group];
        while (i < end && (Prefixes.order[i] < from || (Prefixes.third[i] != 0 && Prefixes.third[i] != at[2]) ||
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
