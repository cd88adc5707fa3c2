/*
 * Copies the rest of NormWord to Pattern by walking from one syllable nucleus to the next; the
 * number of letters between two nuclei selects the rule that places the hyphen. WordPos,
 * PatternLen and both buffers are shared module state, so they must be set up before
 * DivideSyllables runs, and only one word can be in work at a time. Letter classes come from a
 * table built at compile time.
 */
#include "syllables.h"

#include "consonant_rules.h"
#include "module_state.h"
#include "tables/letters.h"

namespace {

enum LetterClass : uint8_t { Neither = 0, Vowel = 1, Consonant = 2 };

constexpr uint8_t VowelLetters[] = {
    'a', 'e', 'i', 'o', 'u', 'y',
    cp1250::a_acute, cp1250::e_acute, cp1250::e_caron, cp1250::i_acute,
    cp1250::o_acute, cp1250::u_acute, cp1250::u_ring, cp1250::y_acute,
};
constexpr uint8_t ConsonantLetters[] = {
    'b', 'c', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'm', 'n', 'p', 'q', 'r', 's', 't', 'v', 'w', 'x', 'z',
    cp1250::c_caron, cp1250::d_caron, cp1250::n_caron, cp1250::r_caron,
    cp1250::s_caron, cp1250::t_caron, cp1250::z_caron,
};

struct ClassTable {
    uint8_t of[256];
};

// Every other letter (ä, ô, ľ, ĺ, ŕ, ö, ü, ß, …) is of neither class.
constexpr ClassTable MakeClasses() {
    ClassTable t{};
    for (uint8_t v : VowelLetters) t.of[v] = Vowel;
    for (uint8_t c : ConsonantLetters) t.of[c] = Consonant;
    return t;
}

constexpr ClassTable Classes = MakeClasses();

void Append(uint8_t b) { Pattern[PatternLen++] = b; }

void AppendLetters(int16_t from, int16_t to) {  // NormWord[from] … NormWord[to - 1]
    for (int16_t i = from; i < to; ++i) Append(NormWord[i]);
}

}  // namespace

int16_t IsConsonantAt(int16_t pos) { return Classes.of[NormWord[pos]] == Consonant; }

int16_t IsNucleusAt(int16_t pos) {
    uint8_t c = NormWord[pos];
    if (Classes.of[c] == Vowel) return 1;
    // The closing NUL has class Neither, so a final l or r is no nucleus: "vlk" has one at its l,
    // "bobr" only at its o.
    if (c != 'l' && c != 'r') return 0;
    // The following letter first, so that nothing before the word is ever read.
    return IsConsonantAt(pos + 1) && pos > 0 && IsConsonantAt(pos - 1);
}

int16_t FindNucleus() {
    for (int16_t i = WordPos; NormWord[i] != 0; ++i) {
        if (IsNucleusAt(i)) return i;
    }
    return -1;
}

void DivideSyllables() {
    int16_t n = FindNucleus();
    if (n != -1) {
        AppendLetters(WordPos, n + 1);
        WordPos = n + 1;
    }
    while (NormWord[WordPos] != 0) {
        n = FindNucleus();
        if (n == -1) {
            while (NormWord[WordPos] != 0) Append(NormWord[WordPos++]);
            Append(0);
            break;
        }
        // d letters stand before the next nucleus. In "louka" the u has d = 0 and joins the o,
        // then the a has d = 1, giving "lou-ka".
        int16_t d = n - WordPos;
        if (d == 0) {
            uint8_t prev = NormWord[n - 1];
            bool last = NormWord[n + 1] == 0;
            bool diphthong = NormWord[n] == 'u' && (prev == 'o' || prev == 'a');
            if (!last && !diphthong) Append('-');
            Append(NormWord[n]);
            WordPos = n + 1;
        } else if (d == 1) {
            Append('-');
            AppendLetters(WordPos, n + 1);
            WordPos = n + 1;
        } else {
            uint8_t g0 = NormWord[WordPos], g1 = NormWord[WordPos + 1];
            int16_t k;
            if ((g0 == 'c' && g1 == 'h') || (g0 == 'd' && (g1 == 'z' || g1 == cp1250::z_caron))) {
                // A leading ch, dz or dž stays whole: alone it opens the next syllable ("mu-cha"),
                // with more letters behind it, it ends the current one.
                k = d == 2 ? 0 : 2;
            } else {
                int16_t r = ConsonantGroupRule(n);
                // A nonzero r is the number of letters that go to the next syllable: d = 3 and r =
                // 2 leave one before the hyphen.
                k = r == 0 ? 1 : d - r;
            }
            AppendLetters(WordPos, WordPos + k);
            Append('-');
            AppendLetters(WordPos + k, n + 1);
            WordPos = n + 1;
        }
    }
}
