#include "word_start.h"

#include <cstring>

#include "lexicon_index.h"
#include "module_state.h"
#include "syllables.h"
#include "tables/prefix_list.h"

int16_t MatchAtCursor(const uint8_t* pattern) {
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

namespace {

// The first entry of the word's bucket that fits, as the index knows it: its letters are
// the word's own, with a '-' behind each that the entry divides after.
void MatchLexicon() {
    LexStart start;
    if (FindFirstLexMatch(NormWord, &start) != LexMatched) return;
    uint8_t* out = Pattern + PatternLen;
    // A '-' behind every letter, kept only where the entry divides: no branch per letter.
#if UINTPTR_MAX > 0xFFFFFFFFu
    for (int16_t j = 0; j < start.letters; ++j) {
        *out++ = NormWord[j];
        *out = '-';
        out += (start.breaks >> j) & 1;
    }
#else
    // The DLL's 32-bit code shifts a 64-bit value by a variable count in several
    // instructions and a branch: it shifts the points out of a 32-bit half instead, the
    // high one for the letters behind the 32nd.
    int16_t j = 0;
    const auto copy_up_to = [&](int16_t end, uint32_t points) {
        for (; j < end; ++j) {
            *out++ = NormWord[j];
            *out = '-';
            out += points & 1;
            points >>= 1;
        }
    };
    copy_up_to(start.letters < 32 ? int16_t(start.letters) : int16_t(32), uint32_t(start.breaks));
    copy_up_to(start.letters, uint32_t(start.breaks >> 32));
#endif
    *out = 0;  // no stray '-' behind the copy
    PatternLen = int16_t(out - Pattern);
    WordPos = start.letters;
    PatternBreaks |= start.breaks;
}

constexpr int PrefixCount = int(sizeof(PrefixList) / sizeof(PrefixList[0])) - 1;  // without the empty end

// PrefixList's indexes grouped by the prefix's first two letters, in list order within a
// group: only the group of the word's next two letters can match there, and for most
// positions it is empty, so one look-up rules the pass out. Two prefixes of different
// groups never fit at the same place, so list order decides only within a group. A
// prefix has two to six letters, each followed by at most one '-', and ends with '-': it
// matches where its letters begin the rest of the word, which the group and one compare
// of the four bytes behind the word's next two tell, and copies a text and division
// points known beforehand.
constexpr int PrefixLeads = 9;  // the letters that begin a prefix, and 0 for every other byte
constexpr int PrefixLetters = 6;
constexpr int PrefixText = 8;  // a prefix's text with its NUL, at most

struct PrefixGroups {
    uint8_t order[PrefixCount];
    uint32_t letters[PrefixCount];           // of PrefixList[order[i]], those behind its first two, the third lowest
    uint32_t mask[PrefixCount];              // 0xFF for each of those
    uint8_t text[PrefixCount][PrefixText];   // its text, zero-filled behind it
    uint8_t bytes[PrefixCount];              // the bytes of its text
    uint8_t count[PrefixCount];              // its letters
    uint8_t points[PrefixCount];             // bit k: a '-' behind its letter k
    uint8_t lead[256];                       // 1 to 8 for a byte that begins a prefix, else 0
    uint8_t group[PrefixLeads][256];         // by lead and second byte: the group's number, 0 for none
    uint8_t begin[PrefixCount + 1];          // group g is order[begin[g]] … order[end[g] - 1]; group 0 is empty
    uint8_t end[PrefixCount + 1];
    bool well_formed;                        // every prefix of the form above
};

constexpr PrefixGroups MakePrefixGroups() {
    PrefixGroups g{};
    g.well_formed = true;
    int leads = 0, groups = 0, n = 0;
    for (int i = 0; i < PrefixCount; ++i) {
        const uint8_t first = uint8_t(PrefixList[i][0]), second = uint8_t(PrefixList[i][1]);
        if (g.lead[first] == 0) g.lead[first] = uint8_t(++leads);
        if (g.group[g.lead[first]][second] != 0) continue;  // the group is written with its first member
        const int at = ++groups;
        g.group[g.lead[first]][second] = uint8_t(at);
        g.begin[at] = uint8_t(n);
        for (int j = i; j < PrefixCount; ++j) {
            const char* const text = PrefixList[j];
            if (uint8_t(text[0]) != first || uint8_t(text[1]) != second) continue;
            int k = 0, letters = 0;
            for (; text[k] != '\0'; ++k) {
                if (k + 1 == PrefixText) {
                    g.well_formed = false;
                    break;
                }
                g.text[n][k] = uint8_t(text[k]);
                if (text[k] == '-') {
                    if (k == 0 || text[k - 1] == '-') g.well_formed = false;
                    else g.points[n] = uint8_t(g.points[n] | 1 << (letters - 1));
                    continue;
                }
                if (letters == PrefixLetters) {
                    g.well_formed = false;
                    break;
                }
                if (letters >= 2) {
                    g.letters[n] |= uint32_t(uint8_t(text[k])) << 8 * (letters - 2);
                    g.mask[n] |= uint32_t(0xFF) << 8 * (letters - 2);
                }
                ++letters;
            }
            if (letters < 2 || text[k - 1] != '-' || 2 * k > 3 * letters) g.well_formed = false;
            g.bytes[n] = uint8_t(k);
            g.count[n] = uint8_t(letters);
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
static_assert(Prefixes.well_formed,
              "each prefix: two to six letters, at most one '-' behind each, '-' last, 7 bytes at most, "
              "and at most 3 bytes for every 2 letters");

// Each pass takes the first prefix from the pass's starting index on that matches; after
// a match the next pass starts at index 1, so "nej-" is only ever the first prefix.
// Pattern has room for a prefix's whole zero-filled text: before the prefixes it holds at
// most 2 bytes for 2 letters, and a prefix writes at most 3 bytes for every 2 letters, so
// with at most 61 letters taken (a prefix needs two more) it holds at most 93 bytes, and
// the 8 bytes of a text end before its 128.
static_assert(2 + 61 * 3 / 2 + PrefixText <= 128, "a prefix's text fits behind what Pattern holds");
void MatchPrefixes() {
    uint8_t from = 0;
    for (;;) {
        const uint8_t* const at = NormWord + WordPos;
        const uint8_t group = Prefixes.group[Prefixes.lead[at[0]]][at[1]];
        int i = Prefixes.begin[group];
        const int end = Prefixes.end[group];
        if (i == end) return;
        uint32_t next;  // the four bytes behind the word's next two, within NormWord's 128
        std::memcpy(&next, at + 2, sizeof next);
        while (i < end && (Prefixes.order[i] < from || (next & Prefixes.mask[i]) != Prefixes.letters[i])) ++i;
        if (i == end) return;
        std::memcpy(Pattern + PatternLen, Prefixes.text[i], PrefixText);
        PatternBreaks |= uint64_t(Prefixes.points[i]) << WordPos;
        PatternLen = int16_t(PatternLen + Prefixes.bytes[i]);
        WordPos = int16_t(WordPos + Prefixes.count[i]);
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
