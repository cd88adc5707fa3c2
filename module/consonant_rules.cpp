#include "consonant_rules.h"

#include "module_state.h"
#include "tables/ending_table.h"
#include "tables/letters.h"

namespace {

// The letters `s` stand in NormWord from `pos` on. A position before the word holds no
// letter; the NUL ends the comparison before anything behind it is read.
bool LettersAt(int16_t pos, const char* s) {
    if (pos < 0) return false;
    for (; *s; ++s, ++pos) {
        if (NormWord[pos] != uint8_t(*s)) return false;
    }
    return true;
}

bool EndOfWordAt(int16_t pos) { return NormWord[pos] == 0; }

// The five places where a lookup may enter EndingTable.
constexpr int16_t EndingEntries[] = {EndingsA, EndingsB, EndingsC, EndingsD, EndingsE};
constexpr int EndingEntryCount = int(sizeof EndingEntries / sizeof EndingEntries[0]);
constexpr int EndingCount = int(sizeof EndingTable / sizeof EndingTable[0]);

constexpr bool EndingsAtMostThreeLetters() {
    for (const char* e : EndingTable) {
        int n = 0;
        while (e[n] != '\0') ++n;
        if (n > 3) return false;
    }
    return true;
}
static_assert(EndingsAtMostThreeLetters(), "a rest is looked up by its first three letters");

// The endings' letters, each with a code of four bits: 0 stands for the word's end and 15 for
// a letter that no ending has, so there is room for 14.
constexpr int EndingLetterCount() {
    bool seen[256] = {};
    int n = 0;
    for (const char* e : EndingTable) {
        for (int i = 0; e[i] != '\0'; ++i) {
            if (!seen[uint8_t(e[i])]) ++n;
            seen[uint8_t(e[i])] = true;
        }
    }
    return n;
}
static_assert(EndingLetterCount() <= 14, "the endings' letters fit codes 1 to 14");

// For every rest of up to three letters, keyed by the codes of its letters (the first in the
// high four bits), the entry points from which some ending begins with it: a lookup is one
// read, with no loop over the endings.
struct EndingPrefixes {
    uint8_t code[256];
    uint8_t entry_bit[EndingCount];  // bit k for EndingEntries[k]
    uint8_t begins[16 * 16 * 16];    // bit k: an ending from EndingEntries[k] on begins so
};

constexpr EndingPrefixes MakeEndingPrefixes() {
    EndingPrefixes t{};
    for (int b = 1; b < 256; ++b) t.code[b] = 15;
    uint8_t next = 1;
    for (const char* e : EndingTable) {
        for (int i = 0; e[i] != '\0'; ++i) {
            if (t.code[uint8_t(e[i])] == 15) t.code[uint8_t(e[i])] = next++;
        }
    }
    for (int k = 0; k < EndingEntryCount; ++k) {
        const uint8_t bit = uint8_t(1u << k);
        t.entry_bit[EndingEntries[k]] = bit;
        t.begins[0] |= bit;  // the empty rest begins every ending
        for (int e = EndingEntries[k]; EndingTable[e][0] != '\0'; ++e) {
            unsigned key = 0;
            for (int i = 0; EndingTable[e][i] != '\0'; ++i) {
                key |= unsigned(t.code[uint8_t(EndingTable[e][i])]) << (8 - 4 * i);
                t.begins[key] |= bit;
            }
        }
    }
    return t;
}

constexpr EndingPrefixes Prefixes = MakeEndingPrefixes();

// The rest of the word from `pos` is the beginning of some ending of the list entered at
// `entry` (the empty rest always is). The bytes behind the word's NUL are read but count
// for nothing; a fourth letter makes the rest longer than every ending.
bool EndingTest(int16_t pos, int16_t entry) {
    const uint8_t* rest = NormWord + pos;
    const unsigned c0 = Prefixes.code[rest[0]];
    const unsigned c1 = Prefixes.code[rest[1]] & -unsigned(c0 != 0);
    const unsigned c2 = Prefixes.code[rest[2]] & -unsigned(c1 != 0);
    const unsigned longer = 15u & -unsigned(c2 != 0 && rest[3] != 0);
    return (Prefixes.begins[c0 << 8 | c1 << 4 | c2 | longer] & Prefixes.entry_bit[entry]) != 0;
}

}  // namespace

// The rules, numbered as in the list they come from, grouped by the last letter of the
// group (the letter before the nucleus), which each of them names; within a letter they
// are tried in the list's order.
int16_t ConsonantGroupRule(int16_t n) {
    switch (NormWord[n - 1]) {
    case 'r':
        // 1: gra + f/m (fotografie, program)
        if (LettersAt(n - 2, "gra") && (NormWord[n + 1] == 'f' || NormWord[n + 1] == 'm')) return 2;
        return 0;
    case 'v':
        // 2: tvor (potvora)
        return LettersAt(n - 2, "tvor") ? 2 : 0;
    case 'm':
        // 3: ostmi at the end of the word (kostmi)
        return LettersAt(n - 4, "ostmi") && EndOfWordAt(n + 1) ? 1 : 0;
    case 'n':
        // 4a-4c: nat, natějš, natě (kostnatý, kostnatější, kostnatěl)
        if (LettersAt(n - 1, "nat")) {
            if (NormWord[n + 2] != cp1250::e_caron) return EndingTest(n + 2, EndingsB) ? 1 : 0;
            if (LettersAt(n - 1, "nat" ECARON "j" SCARON)) return EndingTest(n + 5, EndingsC) ? 1 : 0;
            // natě without jš: on to the later rules
        }
        // 9: nějš (šťastnější)
        if (LettersAt(n - 1, "n" ECARON "j" SCARON)) return EndingTest(n + 3, EndingsC) ? 1 : 0;
        // 10: nost (mastnost)
        if (LettersAt(n - 1, "nost")) return EndingTest(n + 3, EndingsE) ? 1 : 0;
        // 11: n (mastný, okno)
        return EndingTest(n, EndingsB) ? 1 : 0;
    case 'k':
        // 5: sk, the nucleus at least the sixth letter (burleska, lidský)
        if (n > 4 && NormWord[n - 2] == 's') return EndingTest(n, EndingsB) ? 2 : 0;
        // 6: k (částka)
        return EndingTest(n, EndingsA) ? 1 : 0;
    case 'l':
        // 7a, 7b: liv, l (pomstlivý, hustlý)
        if (LettersAt(n - 1, "liv")) return EndingTest(n + 2, EndingsB) ? 1 : 0;
        return EndingTest(n, EndingsB) ? 1 : 0;
    case cp1250::c_caron:
        // 8: čin (matčin)
        return LettersAt(n - 1, CCARON "in") ? (EndingTest(n + 2, EndingsD) ? 1 : 0) : 0;
    case 't':
        // 12a-12c: štin, štějš, št (čeština, pouštější)
        if (LettersAt(n - 2, SCARON "tin")) return EndingTest(n + 2, EndingsA) ? 2 : 0;
        if (LettersAt(n - 2, SCARON "t" ECARON "j" SCARON)) return EndingTest(n + 3, EndingsC) ? 2 : 0;
        return 0;
    default:
        // 13
        return 0;
    }
}
