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

// The first nucleus at or after `from` in `word`, or -1: each letter's class is read
// once as the scan passes it, an l or r's neighbours only when it is one.
inline int16_t NextNucleus(const uint8_t* word, int16_t from) {
    for (int16_t i = from; word[i] != 0; ++i) {
        const uint8_t c = Classes.of[word[i]];
        if (c & Vowel) return i;
        // The following letter first, so that nothing before the word is ever read.
        if ((c & Liquid) && (Classes.of[word[i + 1]] & Consonant) && i > 0 && (Classes.of[word[i - 1]] & Consonant))
            return i;
    }
    return -1;
}

// Pattern's end while DivideSyllables appends: locals, since a byte stored into Pattern
// could otherwise be taken to change the shared cursors.
struct Appender {
    uint8_t* at;
    uint64_t breaks;
    void Letters(const uint8_t* word, int16_t from, int16_t to) {  // word[from] … word[to - 1]
        for (int16_t i = from; i < to; ++i) *at++ = word[i];
    }
    void BreakBehind(int16_t letter) {  // a division point behind the word's letter `letter`
        *at++ = '-';
        breaks |= uint64_t(1) << letter;
    }
};

}  // namespace

int16_t IsConsonantAt(int16_t pos) { return (Classes.of[NormWord[pos]] & Consonant) != 0; }

int16_t IsNucleusAt(int16_t pos) {
    uint8_t c = NormWord[pos];
    if (Classes.of[c] == Vowel) return 1;
    if (c != 'l' && c != 'r') return 0;
    // The following letter first, so that nothing before the word is ever read.
    return IsConsonantAt(pos + 1) && pos > 0 && IsConsonantAt(pos - 1);
}

int16_t FindNucleus() { return NextNucleus(NormWord, WordPos); }

void DivideSyllables() {
    const uint8_t* const word = NormWord;
    Appender out{Pattern + PatternLen, PatternBreaks};
    int16_t pos = WordPos;  // the first letter not yet appended
    int16_t nucleus = NextNucleus(word, pos);
    if (nucleus != -1) {  // the letters up to the first nucleus stay together
        out.Letters(word, pos, nucleus + 1);
        pos = nucleus + 1;
    }
    while (word[pos] != 0) {
        nucleus = NextNucleus(word, pos);
        if (nucleus == -1) {  // behind the last nucleus: the rest stays with it
            while (word[pos] != 0) *out.at++ = word[pos++];
            *out.at++ = 0;
            break;
        }
        // The letters between the previous nucleus and this one.
        const int16_t group = nucleus - pos;
        if (group == 0) {
            uint8_t prev = word[nucleus - 1];
            bool last = word[nucleus + 1] == 0;
            bool diphthong = word[nucleus] == 'u' && (prev == 'o' || prev == 'a');
            if (!last && !diphthong) out.BreakBehind(nucleus - 1);
            *out.at++ = word[nucleus];
        } else if (group == 1) {
            out.BreakBehind(pos - 1);
            out.Letters(word, pos, nucleus + 1);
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
            out.Letters(word, pos, pos + stay);
            out.BreakBehind(pos + stay - 1);
            out.Letters(word, pos + stay, nucleus + 1);
        }
        pos = nucleus + 1;
    }
    *out.at = 0;
    WordPos = pos;
    PatternLen = int16_t(out.at - Pattern);
    PatternBreaks = out.breaks;
}
