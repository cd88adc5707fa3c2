#include "word_start.h"

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "lexicon_index.h"
#include "module_fixture.h"
#include "syllables.h"
#include "tables/prefix_list.h"
#include "word_path.h"

namespace {
// What the word start hands to the syllable division.
struct HandOver {
    std::string pattern;
    int16_t word_pos = -1, pattern_len = -1;
};

HandOver WordStartOf(const std::string& word) {
    SetNormWord(word);
    ClearPattern();
    MatchWordStart();
    return HandOver{PatternText(), WordPos, PatternLen};
}
}  // namespace

namespace {

struct MatchCase {
    const char* word;
    const char* copied;  // Pattern before; WordPos stands behind its letters
    const char* pattern;
    int16_t result;
    const char* copied_after;  // Pattern afterwards
};

constexpr MatchCase MatchCases[] = {
    // letters, with a '-' behind a letter copied and not consuming a letter of the word
    {"parapet", "", "pa-ra-", 1, "pa-ra-"},
    {"parapet", "", "para", 1, "para"},  // the word may go on
    {"abc", "", "a-b-c", 1, "a-b-c"},
    {"abc", "", "abc-", 1, "abc-"},
    {"parapet", "", "parapety", 0, ""},  // the pattern goes on behind the word
    {"parapet", "", "pat", 0, ""},
    // '.' ends the pattern where the word must end; it and what follows are not copied
    {"parapet", "", "pa-ra.", 0, ""},
    {"para", "", "pa-ra.", 1, "pa-ra"},
    {"para", "", "pa-ra-.", 1, "pa-ra-"},
    {"ab", "", "ab.c", 1, "ab"},
    {"abc", "", "ab.c", 0, ""},
    // what cannot match a normalised word
    {"abc", "", "a--bc", 0, ""}, {"abc", "", "-abc", 0, ""}, {"abc", "", "Abc", 0, ""},
    {"abc", "", "ab#", 0, ""},
    {"abc", "", "", 0, ""}, {"abc", "", ".", 0, ""}, {"abc", "", "-", 0, ""},
    // at the cursor, behind what was copied before
    {"nenávidět", "ne-", "ná-", 1, "ne-ná-"},
    {"nenávidět", "ne-", "ne-", 0, "ne-"},
    {"abc", "abc", "", 0, "abc"},  // the cursor at the end: nothing matches,
    {"abc", "abc", ".", 0, "abc"},  // not even the end condition alone
};

class MatchAtCursorTest : public ModuleTest {};

TEST_F(MatchAtCursorTest, MatchesCopyWithHyphensFailuresChangeNothing) {
    for (const MatchCase& c : MatchCases) {
        const std::string word = Cp1250(c.word), copied = Cp1250(c.copied), pattern = Cp1250(c.pattern);
        const std::string after = Cp1250(c.copied_after);
        SetNormWord(word);
        ClearPattern();
        for (size_t i = 0; i < sizeof Pattern; ++i) Pattern[i] = uint8_t(0xA0 + i % 16);
        std::memcpy(Pattern, copied.data(), copied.size());
        const int16_t pos = int16_t(std::count_if(copied.begin(), copied.end(), [](char ch) { return ch != '-'; }));
        WordPos = pos;
        PatternLen = int16_t(copied.size());
        uint8_t before[sizeof Pattern];
        std::memcpy(before, Pattern, sizeof Pattern);

        const std::string label = std::string(c.pattern) + " on " + c.word;
        EXPECT_EQ(MatchAtCursor(reinterpret_cast<const uint8_t*>(pattern.c_str())), c.result) << label;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(Pattern), after.size()), after) << label;
        EXPECT_EQ(std::memcmp(Pattern + after.size(), before + after.size(), sizeof Pattern - after.size()), 0)
            << label << ": Pattern changed behind the copied bytes";
        EXPECT_EQ(PatternLen, int16_t(after.size())) << label;
        const int16_t letters = int16_t(std::count_if(after.begin(), after.end(), [](char ch) { return ch != '-'; }));
        EXPECT_EQ(WordPos, letters) << label;
    }
}

struct StartCase {
    const char* lexicon;  // body of HYPLAM.LEX; null: no lexicon loaded
    const char* word;
    const char* copied;   // Pattern handed to the syllable division
    int16_t word_pos;
    int16_t pattern_len;
};

constexpr StartCase StartCases[] = {
    // prefixes only
    {nullptr, "rozum", "roz-", 3, 4},          // ro-ze- fails at the u
    {nullptr, "nenávidět", "ne-ná-", 4, 6},    // nej- fails, ne-, then ná-
    {nullptr, "nejnejlepší", "nej-ne-", 5, 7}, // the later passes start at ne-
    {nullptr, "nejnebezpečný", "nej-ne-bez-", 8, 11},
    {nullptr, "bezesný", "be-ze-", 4, 6}, {nullptr, "bezpečný", "bez-", 3, 4},
    {nullptr, "předevčírem", "pře-de-", 5, 7}, {nullptr, "rozestavět", "ro-ze-", 4, 6},
    {nullptr, "podnebí", "pod-ne-", 5, 7},     // po-de- fails, pod-, then ne-
    {nullptr, "odečíst", "ode-", 3, 4}, {nullptr, "obezřetný", "obe-", 3, 4},
    {nullptr, "nananana", "na-na-na-na-", 8, 12},
    {nullptr, "pod", "pod-", 3, 4},            // a word that is exactly a prefix
    {nullptr, "vlk", "", 0, 0},
    {"", "nenávidět", "ne-ná-", 4, 6},         // a lexicon without entries
    // the first matching entry of the bucket wins
    {"pa- pa-ra-", "parapet", "pa-", 2, 3},
    {"pa-ra-", "parapet", "pa-ra-", 4, 6},
    {"pa-ra.", "parapet", "", 0, 0},
    {"pa-ra.", "para", "pa-ra", 4, 5},
    {"pa-ra. pa-", "parapet", "pa-", 2, 3},    // a failed entry does not end the search
    {"pa-ra- pa-", "parapet", "pa-ra-", 4, 6},
    {"pa-ra. pa-", "para", "pa-ra", 4, 5}, {"pa- pa-ra.", "para", "pa-", 2, 3},
    {"na- na-", "nanana", "na-", 2, 3},        // one entry at most, and only at the start
    {"o- op", "opodál", "o-pod-", 4, 6},
    {"ura- ab-", "abeceda", "ab-", 2, 3},      // u and a share a bucket
    {"češ-", "čeština", "češ-", 3, 4},         // a bucket chosen by an unsigned byte
    {"a--bc -abc Abc", "abc", "", 0, 0},
    // three bytes of Pattern from the lexicon end the word start, fewer let the prefixes go on
    {"na-", "nanana", "na-", 2, 3},
    {"nan", "nanana", "nan", 3, 3},
    {"na", "nanana", "nana-na-", 6, 8},
    {"a-", "anana", "a-na-na-", 5, 8},
    {"pod.", "pod", "pod", 3, 3},
    {"ne-ná-vi-", "nenávidět", "ne-ná-vi-", 6, 9},
    {"o-", "opodál", "o-pod-", 4, 6},
    {"op o-", "opodál", "opod-", 4, 5},
};

class BuildPatternTest : public ModuleTest {};

TEST_F(BuildPatternTest, LexiconThenPrefixesThenSyllables) {
    for (const StartCase& c : StartCases) {
        ResetModule();
        if (c.lexicon) {
            ASSERT_EQ(LoadBody(Cp1250(c.lexicon)), 0) << c.lexicon;
        }
        const std::string word = Cp1250(c.word), copied = Cp1250(c.copied);
        const std::string label = std::string(c.word) + " with " + (c.lexicon ? c.lexicon : "no lexicon");
        const HandOver seen = WordStartOf(word);
        EXPECT_EQ(seen.pattern, copied) << label;
        EXPECT_EQ(seen.word_pos, c.word_pos) << label;
        EXPECT_EQ(seen.pattern_len, c.pattern_len) << label;
        DivideSyllables();
        const std::string divided = PatternText();

        // BuildPattern is the word start, then the syllable division of the rest.
        SetNormWord(word);
        ClearPattern();
        BuildPattern();
        EXPECT_EQ(PatternText(), divided) << label;
        EXPECT_EQ(WordPos, int16_t(word.size())) << label;
        EXPECT_EQ(PatternText().compare(0, copied.size(), copied), 0) << label << ": " << Shown(PatternText());
        EXPECT_EQ(platform_native::Recorded().locked_blocks, LexiconIndexBlocks()) << label << ": only the index stays locked";
    }
}

// The word start as the matching rules define it, for comparison over random lexicons:
// a pattern's letters (each followed by at most one '-') must be the word's letters from
// `pos` on, up to a NUL, or up to a '.' where the word must end too.
std::optional<std::string> Matched(const std::string& pattern, const std::string& word, size_t pos) {
    size_t k = 0, n = 0;
    const char* p = pattern.c_str();
    while (p[k] != '\0' && p[k] != '.') {
        if (pos + n >= word.size() || word[pos + n] != p[k]) return std::nullopt;
        ++n;
        ++k;
        if (p[k] == '-') ++k;
    }
    if (n == 0 || (p[k] == '.' && pos + n != word.size())) return std::nullopt;
    return pattern.substr(0, k);
}

HandOver ExpectedHandOver(const std::vector<std::string>& lexicon, const std::string& word, bool* from_lexicon) {
    HandOver h;
    *from_lexicon = false;
    h.pattern.clear();
    size_t pos = 0;
    for (const std::string& entry : lexicon) {
        if (uint8_t(entry[0]) % 20 != uint8_t(word[0]) % 20) continue;
        if (auto m = Matched(entry, word, 0)) {
            h.pattern = *m;
            *from_lexicon = true;
            pos = size_t(std::count_if(m->begin(), m->end(), [](char ch) { return ch != '-'; }));
            break;
        }
    }
    if (h.pattern.size() < 3) {
        for (int from = 0;;) {
            int i = from;
            std::optional<std::string> m;
            for (; PrefixList[i][0] != '\0'; ++i) {
                if ((m = Matched(PrefixList[i], word, pos))) break;
            }
            if (!m) break;
            h.pattern += *m;
            pos += size_t(std::count_if(m->begin(), m->end(), [](char ch) { return ch != '-'; }));
            from = 1;
        }
    }
    h.word_pos = int16_t(pos);
    h.pattern_len = int16_t(h.pattern.size());
    return h;
}

// Words built from prefixes and Czech-like syllables; lexicon entries cut from such words,
// with hyphens, now and then a '.' end or a byte that can never match.
std::string RandomLowerWord(std::mt19937& rng) {
    static const std::vector<std::string> parts = [] {
        std::vector<std::string> v;
        for (const char* s : {"ne", "nej", "na", "nad", "po", "pod", "pře", "před", "bez", "be", "ze", "roz", "ro",
                              "od", "ode", "o", "vy", "vý", "za", "zá", "při", "pří", "pro", "prů", "vše", "do",
                              "ka", "ra", "pa", "te", "li", "mo", "sta", "vě", "čí", "ša", "ž", "k", "st", "a"})
            v.push_back(Cp1250(s));
        return v;
    }();
    std::string w;
    const int count = 1 + int(rng() % 7);
    for (int i = 0; i < count; ++i) w += parts[rng() % parts.size()];
    if (w.size() > 63) w.resize(63);
    return w;
}

std::string RandomEntry(std::mt19937& rng) {
    const std::string word = RandomLowerWord(rng);
    const size_t letters = 1 + rng() % word.size();
    std::string e;
    for (size_t i = 0; i < letters; ++i) {
        e += word[i];
        if (rng() % 3 == 0) e += '-';
    }
    switch (rng() % 12) {
        case 0: e += '.'; break;
        case 1: e.insert(rng() % e.size(), "-"); break;
        case 2: e[rng() % e.size()] = 'A'; break;
        default: break;
    }
    return e;
}

// The module's hand-over for `word` beside the reference's over `lexicon`; *decided counts
// the words an entry decided.
::testing::AssertionResult SameAsReference(const std::vector<std::string>& lexicon, const std::string& word,
                                           int* decided) {
    const HandOver seen = WordStartOf(word);
    bool from_lexicon = false;
    const HandOver expected = ExpectedHandOver(lexicon, word, &from_lexicon);
    *decided += from_lexicon;
    if (seen.pattern == expected.pattern && seen.word_pos == expected.word_pos &&
        seen.pattern_len == expected.pattern_len)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Shown(word) << ": " << Shown(seen.pattern) << " at " << seen.word_pos
                                         << "/" << seen.pattern_len << ", the reference " << Shown(expected.pattern)
                                         << " at " << expected.word_pos << "/" << expected.pattern_len;
}

TEST_F(BuildPatternTest, RandomLexiconsGiveTheFirstMatchingEntryThenThePrefixes) {
    std::mt19937 rng(1250);
    int decided_by_lexicon = 0, words = 0;
    for (int round = 0; round < 150; ++round) {
        std::vector<std::string> lexicon;
        const int entries = 1 + int(rng() % 300);
        std::string body;
        for (int i = 0; i < entries; ++i) {
            lexicon.push_back(RandomEntry(rng));
            body += lexicon.back() + "\n";
        }
        ResetModule();
        ASSERT_EQ(LoadBody(body), 0);
        for (int i = 0; i < 60; ++i) {
            ++words;
            ASSERT_TRUE(SameAsReference(lexicon, RandomLowerWord(rng), &decided_by_lexicon)) << "in lexicon " << round;
        }
    }
    EXPECT_GT(decided_by_lexicon, words / 4) << "the generated lexicons seldom fit the words";
}

// A lexicon of many more letter strings than the shipped one, in no order, so that the
// index's table grows while it is built: every word is answered through it, the first
// entry still winning.
TEST_F(BuildPatternTest, LargeLexiconsAreIndexedWhole) {
    std::mt19937 rng(17);
    std::vector<std::string> lexicon;
    std::string body;
    for (int i = 0; i < 60000; ++i) {
        lexicon.push_back(RandomEntry(rng));
        if (i % 2) {  // and long strings of their own, which share little with the others
            for (int j = 0; j < 40; ++j) lexicon.back() += char('a' + rng() % 26);
        }
        body += lexicon.back() + "\n";
    }
    ASSERT_EQ(LoadBody(body), 0);
    ASSERT_GT(LexiconIndexRequests(), 2u) << "the index's table should have grown while it was built";
    int decided_by_lexicon = 0;
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(SameAsReference(lexicon, RandomLowerWord(rng), &decided_by_lexicon));
    }
    EXPECT_GT(decided_by_lexicon, 200) << "the large lexicon seldom fits the words";
}

}  // namespace
