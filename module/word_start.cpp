#include "word_start.h"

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

void MatchLexicon() {
    platform::Block bucket = LexBuckets[LexBucketOf(NormWord[0])];
    if (!bucket) return;
    const uint8_t* entry = platform::Lock(bucket);
    while (*entry != 0) {
        if (MatchAtCursor(entry)) break;
        while (*entry != 0) ++entry;
        ++entry;
    }
    platform::Unlock(bucket);
}

void MatchPrefixes() {
    int16_t index = 0;
    while (PrefixList[index][0] != '\0') {
        if (MatchAtCursor(reinterpret_cast<const uint8_t*>(PrefixList[index]))) {
            index = 1;  // "nej-" only ever as the first prefix
        } else {
            ++index;
        }
    }
}

}  // namespace

void BuildPattern() {
    MatchLexicon();
    if (PatternLen < 3) MatchPrefixes();
    DivideSyllables();
}
