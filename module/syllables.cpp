#include "syllables.h"

#include <cstring>

#include "consonant_rules.h"
#include "module_state.h"
#include "tables/letters.h"

namespace {

// A letter's class as a two-bit code: bit 1 set for the consonants, l and r the consonants
// with bit 0 set as well, since they may also be nuclei.
enum LetterClass : uint8_t { Neither = 0, Vowel = 1, Consonant = 2, Liquid = 3 };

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
    t.of[uint8_t('l')] = Liquid;
    t.of[uint8_t('r')] = Liquid;
    return t;
}

constexpr ClassTable Classes = MakeClasses();

// Of a group of `group` letters (two or more) before the nucleus at `nucleus`, the letters
// that stay with the syllable before it.
inline int16_t GroupStays(int16_t nucleus, int16_t group) {
    const int16_t pos = int16_t(nucleus - group);
    const uint8_t g0 = NormWord[pos], g1 = NormWord[pos + 1];
    if ((g0 == 'c' && g1 == 'h') || (g0 == 'd' && (g1 == 'z' || g1 == cp1250::z_caron))) return group == 2 ? 0 : 2;
    const int16_t r = ConsonantGroupRule(nucleus);
    return r == 0 ? 1 : int16_t(group - r);
}

// The first nucleus at or after `from` in `word`, or the word's NUL: each letter's class
// is read once as the scan passes it, an l or r's neighbours only when it is one.
inline int16_t NextNucleus(const uint8_t* word, int16_t from) {
    int16_t i = from;
    for (; word[i] != 0; ++i) {
        const uint8_t c = Classes.of[word[i]];
        if (c == Vowel) break;
        // The following letter first, so that nothing before the word is ever read.
        if (c == Liquid && (Classes.of[word[i + 1]] & Consonant) && i > 0 && (Classes.of[word[i - 1]] & Consonant))
            break;
    }
    return i;
}

// The division of a rest too long for one value of classes: nucleus after nucleus by
// scanning, then the letters with their points written in one pass. Out of line, so that
// it takes no registers from the common way.
__attribute__((noinline)) void DivideByScans() {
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
            behind = int16_t(pos + GroupStays(nucleus, group) - 1);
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

// `n` letters from `from` to `to`, eight bytes at a time, so that a run's length costs no
// branch per letter; up to 7 bytes behind the run are written as well. Returns the end.
// The empty asm hides the count from the compiler, which would otherwise call memcpy for
// the whole run.
inline uint8_t* CopyRun(uint8_t* to, const uint8_t* from, int n) {
    int done = 0;
    do {
        uint64_t bytes;
        std::memcpy(&bytes, from + done, sizeof bytes);
        std::memcpy(to + done, &bytes, sizeof bytes);
        done += 8;
        __asm__("" : "+r"(done));
    } while (done < n);
    return to + n;
}

}  // namespace

int16_t IsConsonantAt(int16_t pos) { return (Classes.of[NormWord[pos]] & Consonant) != 0; }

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
    const int16_t i = NextNucleus(NormWord, WordPos);
    return NormWord[i] != 0 ? i : int16_t(-1);
}

// The value that holds the classes of a rest: one machine word, 64 bits natively, 32 in
// the DLL, where wider shifts and bit scans take several instructions each.
using ClassWord = uintptr_t;
constexpr int ClassLetters = int(sizeof(ClassWord)) * 4 - 1;  // with one pair to spare

inline int TopBit(ClassWord x) {
    return sizeof(ClassWord) > 4 ? 63 - __builtin_clzll(x) : 31 - __builtin_clz(uint32_t(x));
}

// The nuclei come from the classes of the rest's letters, two bits a letter in one value,
// so that no loop runs from nucleus to nucleus letter by letter; the groups of none and of
// one letter are decided without a branch of their own, and the letters go into Pattern a
// syllable at a time.
void DivideSyllables() {
    const uint8_t* const word = NormWord;
    const int first = WordPos;
    // The letter before the rest counts as the neighbour of an l or r; the word's first
    // letter has none, and the NUL is no consonant.
    const uint8_t* const from = word + (first > 0 ? first - 1 : 0);
    const uint8_t* at_end = from;
    ClassWord classes = 0;  // letter end - 1 - k in bits 2k and 2k + 1
    for (uint8_t letter; (letter = *at_end) != 0; ++at_end) classes = classes << 2 | Classes.of[letter];
    const int end = int(at_end - word);
    // Room for the longest result and one copy's overrun behind it.
    if (at_end - from > ClassLetters || PatternLen + 2 * (end - first) + 8 > WordBufferSize) {
        DivideByScans();
        return;
    }
    constexpr ClassWord Even = ~ClassWord(0) / 3;  // 0x55…
    const ClassWord consonants = classes >> 1 & Even, low = classes & Even;
    const ClassWord liquids = low & consonants, vowels = low & ~consonants;
    ClassWord nuclei = (vowels | (liquids & consonants << 2 & consonants >> 2)) & ((ClassWord(1) << 2 * (end - first)) - 1);

    const int last = end - 1;
    uint8_t* at = Pattern + PatternLen;
    uint64_t breaks = 0;  // bit i: a '-' behind letter i
    int copied = first;   // the first letter not yet in Pattern
    int pos = first;      // the first letter behind the last nucleus so far
    if (nuclei != 0) {    // the letters up to the first nucleus stay together
        const int top = TopBit(nuclei);
        nuclei ^= ClassWord(1) << top;
        pos = end - (top >> 1);
    }
    while (nuclei != 0) {
        const int top = TopBit(nuclei);
        nuclei ^= ClassWord(1) << top;
        const int n = last - (top >> 1);
        const int group = n - pos;  // the letters between the previous nucleus and this one
        int behind;                 // the letter the division point follows, -1 for none
        if (group >= 2) {
            behind = pos + GroupStays(int16_t(n), int16_t(group)) - 1;
        } else {
            // Two nuclei in a row stay together at the word's end and as o-u or a-u.
            const unsigned pair = unsigned(word[n - 1]) | unsigned(word[n]) << 8;
            const int joined = (n == last) | (pair == ('o' | 'u' << 8)) | (pair == ('a' | 'u' << 8));
            behind = group == 1 ? pos - 1 : (n - 1) | -joined;
        }
        if (behind >= 0) {
            at = CopyRun(at, word + copied, behind + 1 - copied);
            *at++ = '-';
            copied = behind + 1;
            breaks |= uint64_t(1) << behind;
        }
        pos = n + 1;
    }
    at = CopyRun(at, word + copied, end - copied);
    // The rest behind the last nucleus (or a rest without one) gets a NUL of its own.
    at[0] = 0;
    at[1] = 0;
    at += pos < end;
    WordPos = int16_t(end);
    PatternLen = int16_t(at - Pattern);
    PatternBreaks |= breaks;
}
