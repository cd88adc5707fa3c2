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

// The five places where a lookup may enter EndingTable, and for every byte the places
// whose endings (read to the end of the run) include one that begins with it.
constexpr int16_t EndingEntries[] = {EndingsA, EndingsB, EndingsC, EndingsD, EndingsE};

struct EndingStarts {
    uint8_t entry_bit[sizeof EndingTable / sizeof EndingTable[0]];
    uint8_t first[256];  // bit k: some ending from EndingEntries[k] on begins with the byte
};

constexpr EndingStarts MakeEndingStarts() {
    EndingStarts t{};
    for (int k = 0; k < int(sizeof EndingEntries / sizeof EndingEntries[0]); ++k) {
        t.entry_bit[EndingEntries[k]] = uint8_t(1u << k);
        for (int e = EndingEntries[k]; EndingTable[e][0] != '\0'; ++e) {
            t.first[uint8_t(EndingTable[e][0])] |= uint8_t(1u << k);
        }
    }
    return t;
}

constexpr EndingStarts Starts = MakeEndingStarts();

constexpr bool EndingsAtMostThreeLetters() {
    for (const char* e : EndingTable) {
        int n = 0;
        while (e[n] != '\0') ++n;
        if (n > 3) return false;
    }
    return true;
}
static_assert(EndingsAtMostThreeLetters(), "EndingTest rules out rests of four letters or more at once");

// The rest of the word from `pos` is the beginning of some ending of the list entered at
// `entry` (the empty rest always is). Most rests are ruled out by their first letter.
bool EndingTest(int16_t pos, int16_t entry) {
    const uint8_t* rest = NormWord + pos;
    if (rest[0] == 0) return true;
    if ((Starts.first[rest[0]] & Starts.entry_bit[entry]) == 0) return false;
    // A rest longer than every ending begins none.
    if (rest[1] != 0 && rest[2] != 0 && rest[3] != 0) return false;
    for (int16_t e = entry; EndingTable[e][0] != '\0'; ++e) {
        const char* ending = EndingTable[e];
        int16_t i = 0;
        while (rest[i] != 0 && uint8_t(ending[i]) == rest[i]) ++i;
        if (rest[i] == 0) return true;
    }
    return false;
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
