#include "syllables.h"

#include "consonant_rules.h"
#include "module_state.h"
#include "tables/letters.h"

namespace {

// Bits of a letter's class; l and r are consonants that may also be nuclei.
enum LetterClass : uint8_t { Neither = 0, Vowel = 1, Consonant = 2, Liquid = 4 };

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
    t.of[uint8_t('l')] |= Liquid;
    t.of[uint8_t('r')] |= Liquid;
    return t;
}

constexpr ClassTable Classes = MakeClasses();

// The first nucleus at or after `from` in `word`, or the word's NUL: each letter's class
// is read once as the scan passes it, an l or r's neighbours only when it is one.
inline int16_t NextNucleus(const uint8_t* word, int16_t from) {
    int16_t i = from;
    for (; word[i] != 0; ++i) {
        const uint8_t c = Classes.of[word[i]];
        if (c & Vowel) break;
        // The following letter first, so that nothing before the word is ever read.
        if ((c & Liquid) && (Classes.of[word[i + 1]] & Consonant) && i > 0 && (Classes.of[word[i - 1]] & Consonant))
            break;
    }
    return i;
}

}  // namespace

int16_t IsConsonantAt(int16_t pos) { return (Classes.of[NormWord[pos]] & Consonant) != 0; }

int16_t IsNucleusAt(int16_t pos) {
    uint8_t c = NormWord[pos];
    if (Classes.of[c] == Vowel) return 1;
    if (c != 'l' && c != 'r') return 0;
    // The following letter first, so that nothing before the word is ever read.
    return IsConsonantAt(pos + 1) && pos > 0 && IsConsonantAt(pos - 1);
}

int16_t FindNucleus() {
    const int16_t i = NextNucleus(NormWord, WordPos);
    return NormWord[i] != 0 ? i : int16_t(-1);
}

// Finds the division points from WordPos on first, as bits of letters, then writes the
// letters with them into Pattern in one pass.
void DivideSyllables() {
    const uint8_t* const word = NormWord;
    const int16_t first = WordPos;
    uint64_t breaks = 0;  // bit i: a '-' behind letter i
    int16_t pos = first;  // the first letter not yet divided off
    bool closed = false;  // the rest behind the last nucleus gets a NUL of its own
    int16_t nucleus = NextNucleus(word, pos);
    if (word[nucleus] != 0) pos = nucleus + 1;  // the letters up to the first nucleus stay together
    while (word[pos] != 0) {
        nucleus = NextNucleus(word, pos);
        if (word[nucleus] == 0) {  // behind the last nucleus: the rest stays with it
            pos = nucleus;
            closed = true;
            break;
        }
        // The letters between the previous nucleus and this one.
        const int16_t group = nucleus - pos;
        int16_t behind;  // the letter the division point follows, -1 for none
        if (group == 0) {
            uint8_t prev = word[nucleus - 1];
            bool last = word[nucleus + 1] == 0;
            bool diphthong = word[nucleus] == 'u' && (prev == 'o' || prev == 'a');
            behind = !last && !diphthong ? int16_t(nucleus - 1) : int16_t(-1);
        } else if (group == 1) {
            behind = int16_t(pos - 1);
        } else {
            // Of the group, the letters that stay with the previous syllable.
            uint8_t g0 = word[pos], g1 = word[pos + 1];
            int16_t stay;
            if ((g0 == 'c' && g1 == 'h') || (g0 == 'd' && (g1 == 'z' || g1 == cp1250::z_caron))) {
                stay = group == 2 ? 0 : 2;
            } else {
                int16_t r = ConsonantGroupRule(nucleus);
                stay = r == 0 ? 1 : group - r;
            }
            behind = int16_t(pos + stay - 1);
        }
        if (behind >= 0) breaks |= uint64_t(1) << behind;
        pos = nucleus + 1;
    }

    // A '-' is written behind every letter and kept only where a division point is.
    uint8_t* at = Pattern + PatternLen;
    for (int16_t i = first; i < pos; ++i) {
        *at++ = word[i];
        *at = '-';
        at += (breaks >> i) & 1;
    }
    if (closed) *at++ = 0;
    *at = 0;
    WordPos = pos;
    PatternLen = int16_t(at - Pattern);
    PatternBreaks |= breaks;
}
