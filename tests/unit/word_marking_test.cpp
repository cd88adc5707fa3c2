#include "word_marking.h"

#include <algorithm>
#include <random>
#include <vector>

#include "module_fixture.h"
#include "tables/letter_map.h"
#include "word_path.h"

namespace {

constexpr int Guard = 64;
constexpr int Half = 64;

// The host's 128-byte buffer inside a larger array whose other bytes must never change.
struct HostBuffer {
    uint8_t bytes[Guard + 2 * Half + Guard];
    uint8_t* Exchange() { return bytes + Guard; }
    const uint8_t* Exchange() const { return bytes + Guard; }
    explicit HostBuffer(uint32_t seed = 7) {
        for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = uint8_t(0x80 + (i * 37 + seed) % 97);
    }
    void PutWord(const std::string& word) {  // up to 64 bytes, a NUL behind when there is room
        std::memcpy(Exchange(), word.data(), std::min<size_t>(word.size(), Half));
        if (word.size() < size_t(Half)) Exchange()[word.size()] = 0;
    }
    std::string Output() const {
        const uint8_t* out = Exchange() + Half;
        size_t n = 0;
        while (n < size_t(Half) && out[n] != 0) ++n;
        return std::string(reinterpret_cast<const char*>(out), n);
    }
};

// Everything outside the exchange, and the input half, as it was.
::testing::AssertionResult OnlyOutputHalfChanged(const HostBuffer& before, const HostBuffer& after) {
    for (size_t i = 0; i < sizeof before.bytes; ++i) {
        const bool output_half = i >= size_t(Guard + Half) && i < size_t(Guard + 2 * Half);
        if (!output_half && before.bytes[i] != after.bytes[i]) {
            return ::testing::AssertionFailure() << "byte " << int(i) - Guard << " of the exchange changed";
        }
    }
    return ::testing::AssertionSuccess();
}

// A module as the host leaves it after Init, Capabilities and InitLanguage.
class WordService : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        platform_native::SetModuleFileName("E:\\HOST\\HYPLAM32.VPH");
        PutFile("E:\\HOST\\HYPLAM.LEX", WithHeader(Cp1250("pa-ra. se-stra.")));
        ASSERT_EQ(VPHYPH_Init(), 1);
        uint8_t record[32];
        VPHYPH_Capabilities(record);
        ASSERT_EQ(ModuleState.LanguageHandle, CzechLanguageHandle);
        Limits(1, 2);
    }
    static void Limits(int before, int after) {
        ASSERT_EQ(VPHYPH_InitLanguage(CzechLanguageHandle, 0, before, after), 1);
    }
};

struct MarkCase {
    std::string word;  // in the notation: ~ for 0x16
    int min_before, min_after;
    int32_t result;
    std::string output;  // | for 0x17, ~ for 0x16
};

std::string Times(int n, const std::string& s) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

const std::vector<MarkCase> MarkCases = {
    // case kept, markers behind letters
    {"Rozum", 1, 2, 1, "Roz|um"},
    {"Nenávidět", 1, 2, 1, "Ne|ná|vi|dět"},
    {"NENÁVIDĚT", 1, 2, 1, "NE|NÁ|VI|DĚT"},
    {"Straße", 1, 2, 1, "Stra|ße"},  // every letter of the code page is a letter
    {"Łódź", 1, 2, 1, "Łódź"},
    // the host's limits
    {"Nenávidět", 3, 2, 1, "Nená|vi|dět"},
    {"Nenávidět", 1, 4, 1, "Ne|ná|vidět"},
    {"Nenávidět", 4, 4, 1, "Nená|vidět"},
    {"ada", 1, 2, 1, "a|da"},
    {"ada", 2, 1, 1, "ada"},
    // a trailing division point goes; one nucleus gives none
    {"pod", 1, 2, 1, "pod"},
    {"xyz", 1, 2, 1, "xyz"},
    // the lexicon before the rules
    {"Sestra", 1, 2, 1, "Se|stra"},
    {"sestrami", 1, 2, 1, "ses|tra|mi"},  // the entry holds the whole word only
    // 0x16 passed through, no letter for the limits, never marked itself
    {"ro~zum", 1, 2, 1, "ro~z|um"},
    {"ne~na~na", 1, 2, 1, "ne|~na|~na"},
    {"~nenana", 1, 2, 1, "~ne|na|na"},
    {"nana~", 1, 2, 1, "na|na~"},
    {"ne~na~", 1, 3, 1, "ne~na~"},
    {"~a~b~c", 1, 2, 1, "~a~b~c"},
    // refused: the output half holds the unmarked copy
    {"ab", 1, 2, 0, "ab"},
    {"a~b~", 1, 2, 0, "a~b~"},
    {"", 1, 2, 0, ""},
    {"abc-def", 1, 2, 0, "abc-def"},
    {"Ab×c", 1, 2, 0, "Ab×c"},
    {"na na", 1, 2, 0, "na na"},
    {"1234", 1, 2, 0, "1234"},
    {"ro|zum", 1, 2, 0, "ro|zum"},  // a 0x17 in the input is no letter either
    // the marker budget, 63 minus the length, served from the start of the word
    {Times(30, "na"), 1, 2, 1, Times(3, "na|") + Times(27, "na")},
    {Times(31, "na"), 1, 2, 1, "na|" + Times(30, "na")},
    {Times(31, "na") + "~", 1, 2, 1, Times(31, "na") + "~"},
    {Times(31, "na") + "n", 1, 2, 1, Times(31, "na") + "n"},
    {Times(31, "na"), 4, 2, 1, "nana|" + Times(29, "na")},  // excluded points cost nothing
};

TEST_F(WordService, WordsComeBackWithTheirMarkers) {
    for (const MarkCase& c : MarkCases) {
        Limits(c.min_before, c.min_after);
        const std::string word = Notated(c.word), expected = Notated(c.output);
        HostBuffer buffer;
        buffer.PutWord(word);
        const HostBuffer before = buffer;
        EXPECT_EQ(VPHYPH_Hyphenate(buffer.Exchange()), c.result) << Shown(word);
        EXPECT_EQ(Shown(buffer.Output()), Shown(expected)) << Shown(word);
        EXPECT_LE(buffer.Output().size(), 63u) << Shown(word);
        // Nothing behind the output's NUL changes.
        const size_t end = Guard + Half + expected.size() + 1;
        EXPECT_EQ(std::memcmp(buffer.bytes + end, before.bytes + end, sizeof buffer.bytes - end), 0) << Shown(word);
        EXPECT_TRUE(OnlyOutputHalfChanged(before, buffer)) << Shown(word);
    }
}

// The Pattern the markers were read from: a division point at the very end is dropped.
TEST_F(WordService, PatternLosesItsTrailingDivisionPoint) {
    const struct {
        const char* word;
        const char* pattern;
    } cases[] = {
        {"pod", "pod"}, {"Nanana", "na-na-na"}, {"Rozum", "roz-um"}, {"Nenávidět", "ne-ná-vi-dět"},
    };
    for (const auto& c : cases) {
        HostBuffer buffer;
        buffer.PutWord(Cp1250(c.word));
        EXPECT_EQ(VPHYPH_Hyphenate(buffer.Exchange()), 1) << c.word;
        EXPECT_EQ(Shown(PatternText()), Shown(Cp1250(c.pattern))) << c.word;
    }
}

// Inputs that reach byte 64: refused, and the module leaves the whole exchange as it was.
TEST_F(WordService, WordsOf64BytesOrMoreLeaveTheBufferAlone) {
    struct {
        const char* what;
        std::string tail;  // bytes 64-127 of the exchange before the call
    } cases[] = {
        {"the word's NUL at byte 64", std::string(1, '\0') + std::string(63, 'x')},
        {"no NUL in all 128 bytes", std::string(64, 'a')},
        {"a NUL late in the output half", std::string(40, 'b') + std::string(24, '\0')},
    };
    for (const auto& c : cases) {
        HostBuffer buffer;
        buffer.PutWord(Times(32, "na"));
        std::memcpy(buffer.Exchange() + Half, c.tail.data(), Half);
        const HostBuffer before = buffer;
        EXPECT_EQ(VPHYPH_Hyphenate(buffer.Exchange()), 0) << c.what;
        EXPECT_EQ(std::memcmp(buffer.bytes, before.bytes, sizeof buffer.bytes), 0) << c.what;
    }
    // Exactly 128 bytes of its own, so that a read beyond them is a fault.
    std::vector<uint8_t> exact(128, 'a');
    EXPECT_EQ(VPHYPH_Hyphenate(exact.data()), 0);
    EXPECT_EQ(exact, std::vector<uint8_t>(128, 'a'));
    // 63 bytes are still a word.
    HostBuffer buffer;
    buffer.PutWord(Times(31, "na") + "n");
    EXPECT_EQ(VPHYPH_Hyphenate(buffer.Exchange()), 1);
}

TEST_F(WordService, NothingIsWrittenWithoutALexiconOrForAnotherLanguage) {
    const std::string word = Cp1250("rozum");
    uint8_t out[Half];
    std::memset(out, 0xA5, sizeof out);
    const uint8_t* in = reinterpret_cast<const uint8_t*>(word.c_str());
    EXPECT_EQ(HyphenateWord(1051, in, uint16_t(word.size()), out), WordNoLexicon);
    EXPECT_EQ(std::count(out, out + Half, 0xA5), Half);
    EXPECT_EQ(HyphenateWord(LexiconLanguage, in, uint16_t(word.size()), out), WordMarked);
    EXPECT_STREQ(reinterpret_cast<const char*>(out), "roz\x17um");

    ASSERT_EQ(VPHYPH_Terminate(), 1);
    std::memset(out, 0xA5, sizeof out);
    EXPECT_EQ(HyphenateWord(LexiconLanguage, in, uint16_t(word.size()), out), WordNoLexicon);
    EXPECT_EQ(std::count(out, out + Half, 0xA5), Half);
}

TEST_F(WordService, TheExportWaitsForTheModuleAndItsLanguage) {
    auto untouched = [](const char* when) {
        HostBuffer buffer;
        buffer.PutWord(Cp1250("rozum"));
        const HostBuffer before = buffer;
        EXPECT_EQ(VPHYPH_Hyphenate(buffer.Exchange()), 0) << when;
        EXPECT_EQ(std::memcmp(buffer.bytes, before.bytes, sizeof buffer.bytes), 0) << when;
    };
    ASSERT_EQ(VPHYPH_Terminate(), 1);
    untouched("after Terminate");
    ASSERT_EQ(VPHYPH_Init(), 1);
    untouched("after Init, before Capabilities");
}

// Czech-like words in random case with an occasional 0x16, and random bytes.
std::string RandomInput(std::mt19937& rng) {
    static const std::string letters = Cp1250("aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzžAÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽäôľĺŕöüßŁ");
    static const std::string vowels = Cp1250("aeiouyáéěíóúůýAEIOUÝ");
    static const std::vector<std::string> clusters = [] {
        std::vector<std::string> v;
        for (const char* s : {"", "k", "n", "st", "str", "sk", "ch", "dž", "tv", "gr", "r", "l", "mn", "šť", "Č", "Ř"})
            v.push_back(Cp1250(s));
        return v;
    }();
    std::string s;
    const int kind = int(rng() % 3);
    const size_t length = rng() % 72;
    while (s.size() < length) {
        if (kind == 0) {  // bytes of any value, letters and 0x16 more often
            const uint32_t r = rng() % 10;
            s += r < 5 ? letters[rng() % letters.size()] : r < 6 ? '\x16' : char(rng() % 256);
        } else {
            s += clusters[rng() % clusters.size()];
            s += vowels[rng() % vowels.size()];
            if (rng() % 12 == 0) s += '\x16';
        }
    }
    return s;
}

// Over many inputs: the output is the input with 0x17 only behind letters, at the eligible
// division points of Pattern within the budget; at most 63 bytes; nothing else touched.
TEST_F(WordService, OutputIsTheInputWithMarkersAtEligiblePoints) {
    std::mt19937 rng(50007);
    for (int round = 0; round < 20000; ++round) {
        const int min_before = 1 + int(rng() % 4), min_after = 1 + int(rng() % 4);
        Limits(min_before, min_after);
        const std::string input = RandomInput(rng);
        HostBuffer buffer(rng());
        buffer.PutWord(input);
        const HostBuffer before = buffer;
        const int32_t result = VPHYPH_Hyphenate(buffer.Exchange());

        const std::string word(reinterpret_cast<const char*>(buffer.Exchange()), strnlen(reinterpret_cast<const char*>(buffer.Exchange()), Half));
        const std::string shown = Shown(word);
        ASSERT_TRUE(OnlyOutputHalfChanged(before, buffer)) << shown;
        if (word.size() == size_t(Half)) {
            ASSERT_EQ(result, 0) << shown;
            ASSERT_EQ(std::memcmp(buffer.bytes, before.bytes, sizeof buffer.bytes), 0) << shown;
            continue;
        }
        int letters = 0;
        bool all_letters = true;
        for (unsigned char b : word) {
            if (b == 0x16) continue;
            if (LetterMap.to_lower[b] == 0) all_letters = false;
            ++letters;
        }
        const bool accepted = all_letters && letters >= 3;
        ASSERT_EQ(result, accepted ? 1 : 0) << shown;
        const std::string out = buffer.Output();
        ASSERT_LT(out.size(), size_t(Half)) << shown << " gave no NUL in the output half";
        const size_t end = Guard + Half + out.size() + 1;
        ASSERT_EQ(std::memcmp(buffer.bytes + end, before.bytes + end, sizeof buffer.bytes - end), 0) << shown;
        if (!accepted) {
            ASSERT_EQ(out, word) << shown;
            continue;
        }
        // The expected output from the final Pattern: a marker behind the n-th letter where
        // Pattern has '-' behind it, n and the letters behind it within the limits, as long
        // as the budget lasts.
        std::string expected;
        const std::string pattern = PatternText();
        ASSERT_TRUE(pattern.empty() || pattern.back() != '-') << shown;
        size_t p = 0;
        int n = 0, markers = 0;
        for (unsigned char b : word) {
            expected += char(b);
            if (b == 0x16) continue;
            ++n;
            ASSERT_LT(p, pattern.size()) << shown;
            ASSERT_EQ(uint8_t(pattern[p]), LetterMap.to_lower[b]) << shown << " against " << Shown(pattern);
            ++p;
            if (p < pattern.size() && pattern[p] == '-') {
                ++p;
                if (n >= min_before && letters - n >= min_after && markers < 63 - int(word.size())) {
                    expected += '\x17';
                    ++markers;
                }
            }
        }
        ASSERT_EQ(p, pattern.size()) << shown;
        ASSERT_EQ(Shown(out), Shown(expected)) << shown << " with limits " << min_before << ", " << min_after;
        std::string unmarked;
        for (char c : out) {
            if (c != '\x17') unmarked += c;
        }
        ASSERT_EQ(unmarked, word) << shown;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] == '\x17') {
                ASSERT_GT(i, 0u) << shown;
                ASSERT_NE(LetterMap.to_lower[uint8_t(out[i - 1])], 0) << shown << ": marker behind a non-letter";
            }
        }
    }
}

}  // namespace
