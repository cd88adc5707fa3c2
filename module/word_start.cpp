#include "word_start.h"

#include "lexicon_index.h"
#include "lexicon_store.h"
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
    for (int16_t j = 0; j < i; ++j) {
        Pattern[PatternLen++] = pattern[j];
        if (pattern[j] != '-') ++WordPos;
    }
    return 1;
}

namespace {

// The first entry of the word's bucket that matches wins: found through the index, or by
// walking the bucket when there is none. Through the index the block is locked only when
// an entry has to be read, which for most words it never is.
void MatchLexicon() {
    platform::Block bucket = LexiconState.LexBuckets[LexBucketOf(NormWord[0])];
    if (!bucket) return;
    const uint8_t* data = nullptr;
    uint32_t offset = 0;
    int16_t found = FindFirstLexMatch(bucket, &data, &offset);
    if (found == 1) {
        MatchAtCursor(data + offset);
    } else if (found == -1) {
        data = platform::Lock(bucket);
        const uint8_t* entry = data;
        while (*entry != 0) {
            if (MatchAtCursor(entry)) break;
            while (*entry != 0) ++entry;
            ++entry;
        }
    }
    if (data) platform::Unlock(bucket);
}

constexpr int PrefixCount = int(sizeof(PrefixList) / sizeof(PrefixList[0])) - 1;  // without the empty end

// PrefixList's indexes grouped by the prefix's first byte, in list order within a group:
// a prefix can only match where the word has its first letter.
struct PrefixGroups {
    uint8_t order[PrefixCount];
    uint8_t start[257];  // the group of byte b is order[start[b]] … order[start[b + 1] - 1]
};

constexpr PrefixGroups MakePrefixGroups() {
    PrefixGroups g{};
    int n = 0;
    for (int b = 0; b < 256; ++b) {
        g.start[b] = uint8_t(n);
        for (int i = 0; i < PrefixCount; ++i) {
            if (uint8_t(PrefixList[i][0]) == b) g.order[n++] = uint8_t(i);
        }
    }
    g.start[256] = uint8_t(n);
    return g;
}

constexpr PrefixGroups Prefixes = MakePrefixGroups();
static_assert(Prefixes.start[256] == PrefixCount, "every prefix in one group");

// Each pass takes the first prefix from the pass's starting index on that matches; after
// a match the next pass starts at index 1, so "nej-" is only ever the first prefix.
void MatchPrefixes() {
    uint8_t from = 0;
    for (;;) {
        uint8_t letter = NormWord[WordPos];
        int i = Prefixes.start[letter], end = Prefixes.start[letter + 1];
        while (i < end && (Prefixes.order[i] < from ||
                           !MatchAtCursor(reinterpret_cast<const uint8_t*>(PrefixList[Prefixes.order[i]])))) {
            ++i;
        }
        if (i == end) return;
        from = 1;
    }
}

}  // namespace

void BuildPattern() {
    MatchLexicon();
    if (PatternLen < 3) MatchPrefixes();
    DivideSyllables();
}
