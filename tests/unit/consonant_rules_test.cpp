#include "consonant_rules.h"

#include "module_fixture.h"
#include "word_path.h"

namespace {

// The word with ^ in front of the nucleus N that follows the group.
struct RuleCase {
    const char* word;
    int16_t expected;
};

// In the order of the rules; each group names the rule it pins and the neighbour it must
// not be confused with.
constexpr RuleCase RuleCases[] = {
    // 1: g r a, then f or m
    {"fotogr^afie", 2}, {"progr^am", 2},
    {"agr^ab", 0},       // gra followed by b
    {"agr^a", 0},        // gra at the end of the word
    // 2: t v o r
    {"potv^ora", 2},
    {"potv^oza", 0},     // tvo without r
    // 3: o s t m i, then the end of the word
    {"kostm^i", 1},
    {"ostm^i", 1},       // o s t m i from the first letter on
    {"kostm^is", 0},     // the word goes on behind the i
    {"stm^i", 0},        // N-4 lies before the word: no letter there
    // 4a: n a t, no ě behind; ending test at N+2 in EndingsB
    {"kostn^atý", 1}, {"kostn^atého", 1},
    {"kostn^at", 1},     // empty rest
    {"kostn^atec", 0},   // e is no ending of EndingsB (é and ě are)
    {"kostn^atě", 0},    // ě behind: not 4a, and 4c leads to 0
    // 4b: n a t ě j š; ending test at N+5 in EndingsC
    {"kostn^atější", 1}, {"kostn^atějšího", 1},
    {"kostn^atějšek", 0},
    // 4c: n a t ě without j š goes on, and nothing later fits
    {"kostn^atěl", 0},
    // 5: s k with N > 4; ending test at N in EndingsB, and rule 6 is never tried then
    {"burlesk^a", 2}, {"lidsk^ý", 2},
    {"prask^at", 0},
    {"burlesk^e", 0},    // EndingsA would take e under rule 6
    {"rusk^a", 1},       // N = 4: rule 6
    {"rusk^e", 1},
    {"rusk^ý", 0},       // rule 6, and ý begins no ending of EndingsA
    // 6: k; ending test at N in EndingsA
    {"částk^a", 1}, {"částk^ami", 1}, {"částk^ách", 1},
    {"částk^o", 1},      // o begins "ou"
    {"částk^á", 1},      // á begins "ám"
    {"částk^ový", 0},    // longer than every ending
    // 7a: l i v; ending test at N+2 in EndingsB
    {"pomstl^ivý", 1},
    {"pomstl^iva", 1},   // 7b would test "iva" and fail
    {"pomstl^ivec", 0},
    // 7b: l; ending test at N in EndingsB
    {"hustl^ý", 1}, {"hustl^i", 1},
    {"hustl^em", 0},
    // 8: č i n; ending test at N+2 in EndingsD
    {"matč^in", 1}, {"matč^inou", 1},
    {"matč^inech", 1},   // EndingsD reads on through what EndingsE holds
    {"matč^inách", 0},
    // 9: n ě j š; ending test at N+3 in EndingsC
    {"šťastn^ější", 1}, {"šťastn^ějšího", 1},
    {"šťastn^ějšá", 0},
    // 10: n o s t; ending test at N+3 in EndingsE
    {"mastn^ost", 1}, {"mastn^ostmi", 1}, {"mastn^ostí", 1}, {"mastn^ostech", 1},
    {"mastn^osti", 0},   // EndingsE holds í, not i
    // 11: n; ending test at N in EndingsB
    {"mastn^ý", 1}, {"okn^o", 1},
    {"okn^ích", 1},      // EndingsB reads on through what EndingsC holds
    {"okn^em", 0},
    // 12a: š t i n; ending test at N+2 in EndingsA
    {"češt^ina", 2}, {"češt^inou", 2},
    {"češt^ině", 0},
    // 12b: š t ě j š; ending test at N+3 in EndingsC
    {"poušt^ější", 2},
    {"poušt^ějšek", 0},
    // 12c: any other š t
    {"ješt^ě", 0},
    // 13: nothing applies
    {"sestr^a", 0}, {"medv^ěd", 0},
};

class ConsonantGroupRuleTest : public ModuleTest {};

TEST_F(ConsonantGroupRuleTest, EachRuleDecidesItsGroups) {
    for (const RuleCase& c : RuleCases) {
        std::string word = Cp1250(c.word);
        size_t mark = word.find('^');
        ASSERT_NE(mark, std::string::npos) << c.word;
        word.erase(mark, 1);
        SetNormWord(word);
        const int16_t n = int16_t(mark);
        ClearPattern();
        WordPos = 7;
        PatternLen = 9;
        EXPECT_EQ(ConsonantGroupRule(n), c.expected) << c.word << ", N = " << n;
        EXPECT_EQ(WordPos, 7) << c.word;
        EXPECT_EQ(PatternLen, 9) << c.word;
        EXPECT_EQ(Pattern[0], 0) << c.word;
    }
}

}  // namespace
