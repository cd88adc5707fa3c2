// The word path through the export, as the host drives it: a lexicon of the fuzzer's
// choosing, limits through VPHYPH_InitLanguage (any 32-bit values), then one full
// 128-byte WordExchange. The outcome is checked against what the host may rely on.
//
// Input: flags, MinBefore and MinAfter (32-bit little-endian each), the 128-byte
// exchange, then the lexicon body (at most 1024 bytes).
#include "fuzz_support.h"

#include <cstring>

#include "tables/letter_map.h"

namespace {

// The two lexicon bits combine: with both set the sample entries come first, and with neither the
// lexicon is the bare header, which must still load.
enum Flag : uint8_t {
    BodyFromInput = 1 << 0,
    SampleEntries = 1 << 1,
    SetLimits = 1 << 2,
    WrongHandleFirst = 1 << 3,  // a refused InitLanguage must change nothing
};

constexpr char ModulePath[] = "C:\\HOST\\HYPLAM32.VPH";
constexpr char LexiconPath[] = "C:\\HOST\\HYPLAM.LEX";

// A few entries of each kind the matcher knows: plain, whole-word, trailing '-', and
// ones that can never match.
constexpr char SampleBody[] =
    "doktor- nerv- pa-ra. pa-ra- o- op ab- a- ro-zum. \xE8" "es-k\xFD "
    "a--bc -abc Abc n-a-d-e- z\xE1-" "\x9A\xED-\xF8" "e. b \xA0x\r\n";

bool IsLetter(uint8_t b) { return LetterMap.to_lower[b] != 0; }
// Limits are held to 1..4, so -7 becomes 1 and 9 becomes 4.
int32_t Clamp(int32_t v) { return v < 1 ? 1 : v > 4 ? 4 : v; }

// Reads the NormWord and Pattern that the last VPHYPH_Hyphenate left behind, so it must run before
// another word is processed. The caller passes accepted words only: letters and 0x16, with at
// least three letters.
void CheckPattern(const uint8_t* word, size_t length) {
    // NormWord: the word's letters in lower case, 0x16 left out.
    std::string norm;
    for (size_t i = 0; i < length; ++i) {
        if (word[i] != WordExchangeKeep) norm += char(LetterMap.to_lower[word[i]]);
    }
    CHECK(std::strcmp(reinterpret_cast<const char*>(NormWord), norm.c_str()) == 0, "NormWord is not the word's letters");
    // The NUL has to be found inside the array first, because building the string below would
    // otherwise read past its end.
    const void* end = std::memchr(Pattern, 0, sizeof Pattern);
    CHECK(end != nullptr, "Pattern is not NUL-ended");
    std::string pattern(reinterpret_cast<const char*>(Pattern));
    // CheckMarkers builds on these shape checks: it steps over at most one '-' after each letter
    // and would lose its place on a leading or doubled one.
    CHECK(pattern.empty() || pattern[0] != '-', "Pattern begins with '-': %s", pattern.c_str());
    CHECK(pattern.find("--") == std::string::npos, "Pattern holds '--': %s", pattern.c_str());
    CHECK(pattern.empty() || pattern.back() != '-', "Pattern ends with '-' after marking: %s", pattern.c_str());
    std::string letters;
    for (char ch : pattern) {
        if (ch != '-') letters += ch;
    }
    CHECK(letters == norm, "Pattern's letters %s are not NormWord %s", letters.c_str(), norm.c_str());
}

// The output must be the input with a marker at exactly the first `budget` points that
// Pattern allows and the limits keep.
void CheckMarkers(const uint8_t* word, size_t length, const uint8_t* out, int32_t before, int32_t after) {
    int32_t letters = 0;
    for (size_t i = 0; i < length; ++i) letters += word[i] != WordExchangeKeep;
    std::string want;
    const char* p = reinterpret_cast<const char*>(Pattern);
    int32_t n = 0, taken = 0;
    // Markers share the output half with the word and its NUL: a 60-byte word leaves 64 - 1 - 60 =
    // 3 markers, and later points are dropped.
    const int32_t budget = int32_t(WordExchangeHalf) - 1 - int32_t(length);
    for (size_t i = 0; i < length; ++i) {
        want += char(word[i]);
        // 0x16 is copied through but has no place in Pattern, so neither cursor moves. A marker
        // therefore lands directly behind its letter, ahead of a 0x16 that follows.
        if (word[i] == WordExchangeKeep) continue;
        ++n;
        ++p;
        if (*p != '-') continue;
        // The '-' is stepped over even when the limits reject the point; otherwise the next letter
        // would be matched against it.
        ++p;
        // With limits 1 and 2, "pa-ra" gets its marker (2 letters before, 4 - 2 = 2 after), while
        // "ab-a" gets none, as only 3 - 2 = 1 letter follows.
        if (n >= before && letters - n >= after && taken < budget) {
            want += char(WordExchangeBreak);
            ++taken;
        }
    }
    const void* nul = std::memchr(out, 0, WordExchangeHalf);
    CHECK(nul != nullptr, "the output has no NUL within its 64 bytes");
    std::string got(reinterpret_cast<const char*>(out));
    CHECK(got.size() < WordExchangeHalf, "output of %zu bytes", got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (uint8_t(got[i]) == WordExchangeBreak) {
            CHECK(i > 0 && IsLetter(uint8_t(got[i - 1])), "a marker at %zu not behind a letter", i);
        }
    }
    std::string unmarked;
    for (char ch : got) {
        if (uint8_t(ch) != WordExchangeBreak) unmarked += ch;
    }
    CHECK(unmarked == std::string(reinterpret_cast<const char*>(word), length), "output without markers differs from the input");
    // This comparison alone would decide; the checks before it fail first with a more telling
    // message.
    CHECK(got == want, "markers not where Pattern and the limits put them");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const uint8_t flags = in.Byte();
    const int32_t before_arg = in.Int32();
    const int32_t after_arg = in.Int32();
    uint8_t exchange[WordExchangeSize];
    in.Bytes(exchange, sizeof exchange);
    // The header is always the valid one, so Init can be required to succeed whatever body
    // follows. Input too short for the fields above reads as zeros, which gives an empty word.
    std::string lexicon = ValidHeader();
    if (flags & SampleEntries) lexicon += SampleBody;
    if (flags & BodyFromInput) lexicon += in.Rest(1024);

    ResetModule();
    platform_native::SetModuleFileName(ModulePath);
    platform_native::SetMemoryFile(LexiconPath, reinterpret_cast<const uint8_t*>(lexicon.data()),
                                   uint32_t(lexicon.size()));
    CHECK(VPHYPH_Init() == 1, "Init");
    // Larger than the 32 bytes filled in, and preset to 0xAA, so that a write to the byte just
    // behind them shows.
    uint8_t record[40];
    std::memset(record, 0xAA, sizeof record);
    VPHYPH_Capabilities(record);
    int32_t loaded, handle;
    std::memcpy(&loaded, record, 4);
    std::memcpy(&handle, record + 12, 4);
    CHECK(loaded == 1 && handle == 50007, "Capabilities: loaded %d handle %d", loaded, handle);
    CHECK(record[32] == 0xAA, "Capabilities wrote past its 32 bytes");

    // The limits expected after Init alone; the branches below update them alongside the module.
    int32_t before = 1, after = 2;
    if (flags & WrongHandleFirst) {
        // The fuzzer's first limit doubles as the handle here. It is accepted only if it happens
        // to be 50007, and then the limits become 3 and 3, which differ from the starting 1 and 2.
        CHECK(VPHYPH_InitLanguage(uint32_t(before_arg), 0, 3, 3) == int32_t(uint32_t(before_arg) == 50007u),
              "InitLanguage with handle %u", uint32_t(before_arg));
        if (uint32_t(before_arg) == 50007u) before = after = 3;
    }
    if (flags & SetLimits) {
        CHECK(VPHYPH_InitLanguage(50007, 0, before_arg, after_arg) == 1, "InitLanguage");
        // Replaces whatever the earlier call set: a first argument of 50007 with both flags gives
        // 3 and then 4.
        before = Clamp(before_arg);
        after = Clamp(after_arg);
    }
    const ModuleRecord& s = ModuleState;
    CHECK(s.MinBefore == before && s.MinAfter == after, "limits %d %d, expected %d %d", s.MinBefore, s.MinAfter, before,
          after);

    // The call writes into the same buffer, so the expectations below are worked out from this
    // copy.
    uint8_t original[WordExchangeSize];
    std::memcpy(original, exchange, sizeof exchange);
    const int32_t result = VPHYPH_Hyphenate(exchange);
    CHECK(std::memcmp(exchange, original, WordExchangeHalf) == 0, "the input half changed");

    // Only the input half is searched; a NUL in the output half does not end the word.
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(original, 0, WordExchangeHalf));
    if (!nul) {
        // 64 bytes or more: the word reaches into the output half, which stays as it is.
        CHECK(result == 0, "a word of 64+ bytes was accepted");
        CHECK(std::memcmp(exchange + WordExchangeHalf, original + WordExchangeHalf, WordExchangeHalf) == 0, "a refused long word changed the output half");
    } else {
        const size_t length = size_t(nul - original);
        size_t letters = 0;
        bool other = false;
        for (size_t i = 0; i < length; ++i) {
            // 0x16 is neither a letter nor a reason to refuse, so a word of two letters around a
            // 0x16 is still too short.
            if (original[i] == WordExchangeKeep) continue;
            if (IsLetter(original[i])) {
                ++letters;
            } else {
                other = true;
            }
        }
        if (other || letters < 3) {
            CHECK(result == 0, "a word with a non-letter or < 3 letters was accepted");
            // The copy includes the NUL. For "ab" 3 bytes are compared here and the remaining 64 -
            // 1 - 2 = 61 must keep the fuzzer's bytes; an empty word compares just its NUL.
            CHECK(std::memcmp(exchange + WordExchangeHalf, original, length + 1) == 0, "a refused word is not copied unmarked");
            CHECK(std::memcmp(exchange + WordExchangeHalf + length + 1, original + WordExchangeHalf + length + 1, WordExchangeHalf - 1 - length) == 0,
                  "a refused word changed bytes behind its copy");
        } else {
            CHECK(result == 1, "a word of %zu letters was refused", letters);
            CheckPattern(original, length);
            CheckMarkers(original, length, exchange + WordExchangeHalf, before, after);
            // strlen stays within the output half because CheckMarkers has already found a NUL
            // there.
            size_t out_len = std::strlen(reinterpret_cast<const char*>(exchange + WordExchangeHalf));
            CHECK(std::memcmp(exchange + WordExchangeHalf + out_len + 1, original + WordExchangeHalf + out_len + 1, WordExchangeHalf - 1 - out_len) == 0,
                  "bytes behind the output's NUL changed");
        }
    }

    // Reached for refused words too, so the lexicon that Init loaded must be released whatever the
    // word's outcome.
    CHECK(VPHYPH_Terminate() == 1, "Terminate");
    CheckNothingHeld("after Terminate");
    return 0;
}
