#include "word_start.h"

#include <algorithm>

#include "module_fixture.h"
#include "syllables.h"
#include "word_path.h"

// BuildPattern ends by handing the word to DivideSyllables. This test program is linked
// with --wrap for that function, so that the state at the hand-over can be read before the
// syllable division appends to it.
namespace {
struct HandOver {
    std::string pattern;
    int16_t word_pos = -1, pattern_len = -1;
    int calls = 0;
} Seen;
}  // namespace

extern "C" void __real__Z15DivideSyllablesv();
extern "C" void __wrap__Z15DivideSyllablesv() {
    Seen.pattern = PatternText();
    Seen.word_pos = WordPos;
    Seen.pattern_len = PatternLen;
    ++Seen.calls;
    __real__Z15DivideSyllablesv();
}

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
        SetNormWord(word);
        ClearPattern();
        Seen = HandOver{};
        BuildPattern();

        const std::string label = std::string(c.word) + " with " + (c.lexicon ? c.lexicon : "no lexicon");
        ASSERT_EQ(Seen.calls, 1) << label;
        EXPECT_EQ(Seen.pattern, copied) << label;
        EXPECT_EQ(Seen.word_pos, c.word_pos) << label;
        EXPECT_EQ(Seen.pattern_len, c.pattern_len) << label;
        EXPECT_EQ(WordPos, int16_t(word.size())) << label;
        EXPECT_EQ(PatternText().compare(0, copied.size(), copied), 0) << label << ": " << Shown(PatternText());
        EXPECT_EQ(platform_native::Recorded().locked_blocks, 0) << label;
    }
}

}  // namespace
