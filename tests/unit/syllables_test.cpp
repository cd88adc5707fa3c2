#include "syllables.h"

#include <random>
#include <vector>

#include "module_fixture.h"
#include "word_path.h"

namespace {

struct DivisionCase {
    const char* word;
    const char* copied;  // what the word-start stage put into Pattern before; WordPos behind it
    int16_t word_pos;
    const char* expected;  // the whole Pattern afterwards
};

constexpr DivisionCase DivisionCases[] = {
    // one letter between two nuclei
    {"kniha", "", 0, "kni-ha"}, {"dítě", "", 0, "dí-tě"},
    // letters before the first nucleus and after the last one stay
    {"schéma", "", 0, "sché-ma"}, {"strach", "", 0, "strach"}, {"kost", "", 0, "kost"},
    // vowel after vowel: o-u and a-u together, a final vowel with the one before it
    {"auto", "", 0, "au-to"}, {"pouze", "", 0, "pou-ze"}, {"pauza", "", 0, "pau-za"},
    {"neutron", "", 0, "ne-ut-ron"}, {"teorie", "", 0, "te-o-rie"}, {"situace", "", 0, "si-tu-a-ce"},
    {"idea", "", 0, "i-dea"}, {"kakao", "", 0, "ka-kao"},
    {"naúčet", "", 0, "na-ú-čet"},  // only the plain u joins the a
    // groups: one letter stays by default
    {"sestra", "", 0, "ses-tra"}, {"medvěd", "", 0, "med-věd"}, {"ostrý", "", 0, "os-trý"},
    {"aorta", "", 0, "a-or-ta"},
    // c-h, d-z, d-ž at the start of a group
    {"michal", "", 0, "mi-chal"}, {"vrchol", "", 0, "vr-chol"}, {"ochrana", "", 0, "och-ra-na"},
    {"lodžie", "", 0, "lo-džie"}, {"podzim", "", 0, "po-dzim"}, {"hodžský", "", 0, "hodž-ský"},
    {"odzbrojit", "", 0, "odz-bro-jit"},
    // groups decided by the consonant-group rules
    {"fotografie", "", 0, "fo-to-gra-fie"}, {"potvora", "", 0, "po-tvo-ra"}, {"kostmi", "", 0, "kost-mi"},
    {"kostnatější", "", 0, "kost-na-těj-ší"}, {"burleska", "", 0, "bur-le-ska"}, {"částka", "", 0, "část-ka"},
    {"pomstlivý", "", 0, "pomst-li-vý"}, {"mastnostmi", "", 0, "mast-nost-mi"}, {"čeština", "", 0, "če-šti-na"},
    {"kostmis", "", 0, "kos-tmis"}, {"mastnosti", "", 0, "mas-tnos-ti"},
    {"hamburgský", "", 0, "ham-burg-ský"},  // 2 of a group of four
    // syllabic l and r
    {"vlk", "", 0, "vlk"}, {"smrt", "", 0, "smrt"}, {"trpělivý", "", 0, "tr-pě-li-vý"},
    {"čtvrtek", "", 0, "čtvr-tek"}, {"mistrný", "", 0, "mis-tr-ný"},
    {"rty", "", 0, "rty"},      // the first letter is never a nucleus
    {"bratr", "", 0, "bratr"},  // nor an r at the end
    // no nucleus at all, and no letter at all
    {"psst", "", 0, "psst"}, {"", "", 0, ""},
    // letters of neither class: no nucleus, and no consonant beside an l or r
    {"mäso", "", 0, "mäso"}, {"pärka", "", 0, "pärka"}, {"aßa", "", 0, "a-ßa"},
    // behind what the word-start stage copied
    {"rozbít", "roz-", 3, "roz-bít"}, {"rozum", "roz-", 3, "roz-um"}, {"rozrvat", "roz-", 3, "roz-r-vat"},
    {"roz", "roz-", 3, "roz-"}, {"neurčitý", "ne-", 2, "ne-ur-či-tý"},
    {"opodál", "op", 2, "opo-dál"},  // no division point of its own at the junction
};

class DivideSyllablesTest : public ModuleTest {};

TEST_F(DivideSyllablesTest, WordsAndPrefixesGiveThesePatterns) {
    for (const DivisionCase& c : DivisionCases) {
        const std::string word = Cp1250(c.word), copied = Cp1250(c.copied);
        const std::string expected = Cp1250(c.expected);
        SetNormWord(word);
        ClearPattern();
        std::memcpy(Pattern, copied.data(), copied.size());
        WordPos = c.word_pos;
        PatternLen = int16_t(copied.size());
        DivideSyllables();
        EXPECT_EQ(PatternText(), expected) << c.word << " behind \"" << c.copied << "\"";
        EXPECT_EQ(WordPos, int16_t(word.size())) << c.word;
        // The closing NUL counts when the rest ended without a nucleus.
        EXPECT_GE(PatternLen, int16_t(expected.size())) << c.word;
        EXPECT_LE(PatternLen, int16_t(expected.size() + 1)) << c.word;
    }
}

std::string Repeated(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

std::string Joined(const std::string& s, int times) {
    std::string out = s;
    for (int i = 1; i < times; ++i) out += "-" + s;
    return out;
}

// Long rests, and rests behind a long copied start, at the lengths where the division
// changes its way of working (31 and 32 letters, the longest results of a 63-letter word).
TEST_F(DivideSyllablesTest, LongWordsDivideLikeShortOnes) {
    struct LongCase {
        std::string word, copied;
        int16_t word_pos;
        std::string expected;
    };
    const LongCase cases[] = {
        {Repeated("ka", 15) + "k", "", 0, Joined("ka", 14) + "-kak"},  // 31 letters, a rest behind the last nucleus
        {Repeated("ka", 16), "", 0, Joined("ka", 16)},                  // 32
        {Repeated("na", 17), "", 0, Joined("na", 17)},                  // 34
        {Repeated("ost", 21), "", 0, "os" + Repeated("-tos", 20) + "t"},  // 63
        {Repeated("na", 31), Repeated("n-a-", 16), 32, Repeated("n-a-", 16) + Joined("na", 15)},  // 62, 30 behind 64 bytes
        {Repeated("na", 31), Repeated("na-", 16), 32, Repeated("na-", 16) + Joined("na", 15)},     // 62, 30 behind 48 bytes
        // 63: 30 vowels divided between each two, behind 33 letters each with a '-', 125 bytes
        {Repeated("na", 16) + "n" + Repeated("ae", 15), Repeated("n-a-", 16) + "n-", 33,
         Repeated("n-a-", 16) + "n-" + Joined("a-e", 14) + "-ae"},
    };
    for (const LongCase& c : cases) {
        SetNormWord(c.word);
        ClearPattern();
        std::memcpy(Pattern, c.copied.data(), c.copied.size());
        WordPos = c.word_pos;
        PatternLen = int16_t(c.copied.size());
        DivideSyllables();
        EXPECT_EQ(PatternText(), c.expected) << c.word << " behind \"" << c.copied << "\"";
        EXPECT_EQ(WordPos, int16_t(c.word.size())) << c.word;
    }
}

// The letter classes as the syllable division defines them, written independently.
const std::string Vowels = Cp1250("aeiouyáéěíóúůý");
const std::string Consonants = Cp1250("bcdfghjklmnpqrstvwxzčďňřšťž");

bool IsVowel(uint8_t c) { return c != 0 && Vowels.find(char(c)) != std::string::npos; }
bool IsConsonant(uint8_t c) { return c != 0 && Consonants.find(char(c)) != std::string::npos; }

bool IsNucleus(const std::string& w, size_t i) {
    uint8_t c = uint8_t(w[i]);
    if (IsVowel(c)) return true;
    return (c == 'l' || c == 'r') && i > 0 && i + 1 < w.size() && IsConsonant(uint8_t(w[i - 1])) &&
           IsConsonant(uint8_t(w[i + 1]));
}

// Czech-like words: onsets and codas of consonant clusters (with syllabic l and r), vowel
// pairs, now and then a letter of neither class.
std::string RandomWord(std::mt19937& rng) {
    static const std::vector<std::string> onsets = [] {
        std::vector<std::string> v;
        for (const char* s : {"", "", "k", "t", "n", "l", "r", "s", "m", "v", "p", "d", "z", "j", "h", "b",
                              "ch", "dz", "dž", "st", "str", "sk", "tv", "gr", "pr", "tr", "kl", "čt", "šť",
                              "vl", "sm", "mn", "mst", "nk", "ř", "š", "č", "ž", "ň", "ť", "ď", "ä", "ß", "ô"})
            v.push_back(Cp1250(s));
        return v;
    }();
    static const std::vector<std::string> nuclei = [] {
        std::vector<std::string> v;
        for (const char* s : {"a", "e", "i", "o", "u", "y", "á", "é", "ě", "í", "ó", "ú", "ů", "ý",
                              "ou", "au", "eu", "ia", "io", "r", "l", "ä", "ü"})
            v.push_back(Cp1250(s));
        return v;
    }();
    std::string w;
    const int syllables = int(rng() % 8);
    for (int s = 0; s < syllables; ++s) {
        w += onsets[rng() % onsets.size()];
        w += nuclei[rng() % nuclei.size()];
    }
    if (rng() % 2) w += onsets[rng() % onsets.size()];
    if (w.size() > 63) w.resize(63);
    return w;
}

// Over many words and every starting point: the appended text gives back the rest of the
// word, has a well-formed '-' between each two nuclei where a group or letter divides them,
// and leaves what stood in Pattern before alone.
TEST_F(DivideSyllablesTest, AppendedTextKeepsTheLettersAndDividesOnlyBetweenNuclei) {
    std::mt19937 rng(1029);
    for (int round = 0; round < 4000; ++round) {
        const std::string word = RandomWord(rng);
        const size_t start = word.empty() ? 0 : rng() % (word.size() + 1);
        std::string copied;
        for (size_t i = 0; i < start; ++i) {
            copied += word[i];
            if (rng() % 3 == 0) copied += '-';
        }
        SetNormWord(word);
        ClearPattern();
        std::memcpy(Pattern, copied.data(), copied.size());
        WordPos = int16_t(start);
        PatternLen = int16_t(copied.size());
        DivideSyllables();

        const std::string shown = Shown(word) + " from " + std::to_string(start);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(Pattern), copied.size()), copied) << shown;
        const std::string appended = PatternText().substr(copied.size());
        ASSERT_EQ(WordPos, int16_t(word.size())) << shown;
        ASSERT_GE(PatternLen, int16_t(copied.size() + appended.size())) << shown;
        ASSERT_LE(PatternLen, int16_t(copied.size() + appended.size() + 1)) << shown;
        std::string letters;
        for (char c : appended) {
            if (c != '-') letters += c;
        }
        ASSERT_EQ(letters, word.substr(start)) << shown << ": " << Shown(appended);
        if (appended.empty()) continue;
        ASSERT_NE(appended.front(), '-') << shown << ": " << Shown(appended);
        ASSERT_NE(appended.back(), '-') << shown << ": " << Shown(appended);
        ASSERT_EQ(appended.find("--"), std::string::npos) << shown << ": " << Shown(appended);

        // Word positions of the letters followed by '-'.
        std::vector<bool> divided(word.size(), false);
        for (size_t i = 0, pos = start; i < appended.size(); ++i) {
            if (appended[i] == '-') {
                divided[pos - 1] = true;
            } else {
                ++pos;
            }
        }
        std::vector<size_t> nuclei;
        for (size_t i = start; i < word.size(); ++i) {
            if (IsNucleus(word, i)) nuclei.push_back(i);
        }
        // No division before the first nucleus of the rest or behind its last one.
        const size_t first = nuclei.empty() ? word.size() : nuclei.front();
        const size_t last = nuclei.empty() ? word.size() : nuclei.back();
        for (size_t i = start; i < word.size(); ++i) {
            if (i < first || i >= last) {
                ASSERT_FALSE(divided[i]) << shown << ": " << Shown(appended);
            }
        }
        // Between two nuclei with letters between them exactly one division, and at least
        // one letter of the group goes with the second nucleus.
        for (size_t j = 1; j < nuclei.size(); ++j) {
            const size_t a = nuclei[j - 1], b = nuclei[j];
            int points = 0;
            for (size_t i = a; i < b; ++i) points += divided[i];
            if (b - a >= 2) {
                ASSERT_EQ(points, 1) << shown << ": " << Shown(appended);
                ASSERT_FALSE(divided[b - 1]) << shown << ": " << Shown(appended);
            } else {
                ASSERT_LE(points, 1) << shown << ": " << Shown(appended);
            }
        }
    }
}

}  // namespace
