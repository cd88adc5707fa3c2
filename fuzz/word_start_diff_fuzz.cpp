// Differential: the module's word-start matching (BuildPattern: the first fitting entry of
// the word's bucket, then the prefix passes) against a plain reference that walks the
// lexicon's entries in file order and the prefix list in its order, as the format and
// the matching rules describe them. Whatever shortcut the module takes to find the first
// fitting entry or prefix, the Pattern must be the same byte for byte.
//
// Input: flags, seed, the word (its length byte, then its bytes), then the lexicon body.
// Flag bit 0 maps the word onto a few letters, so that entries and prefixes fit often;
// bit 1 adds entries made from the word's own beginnings, in an order the seed chooses.
#include "fuzz_support.h"

#include <cstring>

#include "syllables.h"
#include "tables/letter_map.h"
#include "tables/prefix_list.h"
#include "word_start.h"

namespace {

enum Flag : uint8_t { FewLetters = 1 << 0, WordStarts = 1 << 1, WholeWordStarts = 1 << 2 };

constexpr char Path[] = "HYPLAM.LEX";
constexpr uint8_t Few[] = {'n', 'e', 'a', 'r', 'o', 'z', 'p', 'd', 'b', 'j', 'v', 'y', 'c', 'h',
                           0xF8 /* ř */, 0xE1 /* á */, 0xED /* í */, 0x9A /* š */};

// The pattern's bytes copied when it matches the word at `pos`, or false. Letters must equal
// the word's; a single '-' directly behind a letter is a division point; NUL ends the
// pattern, '.' ends it where the word ends; anything else fails; at least one letter.
bool RefMatch(const uint8_t* pattern, const std::string& word, size_t pos, std::string* copied) {
    size_t i = 0, w = pos, letters = 0;
    for (;;) {
        const uint8_t c = pattern[i];
        if (c == 0 || c == '.') {
            if (letters == 0 || (c == '.' && w != word.size())) return false;
            copied->assign(reinterpret_cast<const char*>(pattern), i);
            return true;
        }
        if (c == '-' && i > 0 && pattern[i - 1] != '-') {
            ++i;
            continue;
        }
        if (w == word.size() || uint8_t(word[w]) != c) return false;
        ++i, ++w, ++letters;
    }
}

size_t LettersIn(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c != '-';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const uint8_t flags = in.Byte();
    uint32_t seed = in.Byte() | 0x100u;
    const size_t length = 3 + in.Byte() % 61;
    std::string word;  // lower-case letters, as NormWord holds them
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = in.Byte();
        const uint8_t letter = flags & FewLetters ? Few[b % sizeof Few] : LetterMap.to_lower[b];
        word += char(letter ? letter : 'a');
    }
    std::string body = in.Rest(4096);
    if (flags & WordStarts) {
        // Beginnings of the word with division points where the seed's bits say.
        std::string starts[8];
        for (std::string& s : starts) {
            seed = seed * 1103515245u + 12345u;
            const size_t take = 1 + (seed >> 8) % word.size();
            for (size_t i = 0; i < take; ++i) {
                s += word[i];
                if ((seed >> (16 + i % 16)) & 1) s += '-';
            }
            if ((flags & WholeWordStarts) && take == word.size() && (seed & 1)) s += '.';
        }
        for (const std::string& s : starts) body = s + "\r\n" + body;
    }
    const std::string file = ValidHeader() + body;

    ResetModule();
    platform_native::SetMemoryFile(Path, reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size()));
    CHECK(LoadLexicon(Path, LexiconLanguage) == 0, "the lexicon did not load");

    // The module's way, prepared as the word driver prepares it.
    std::memset(NormWord, 0, sizeof NormWord);
    std::memcpy(NormWord, word.data(), word.size());
    std::memset(Pattern, 0, sizeof Pattern);
    WordPos = 0;
    PatternLen = 0;
    BuildPattern();
    uint8_t got[sizeof Pattern];
    std::memcpy(got, Pattern, sizeof Pattern);
    const int16_t got_pos = WordPos, got_len = PatternLen;

    // The reference: first fitting entry in file order, then the prefix passes.
    std::string start;
    const ExpectedBuckets lexicon = EntriesOf(body);
    for (const std::string& entry : lexicon.of[uint8_t(word[0]) % 20]) {
        if (RefMatch(reinterpret_cast<const uint8_t*>(entry.c_str()), word, 0, &start)) break;
    }
    if (start.size() < 3) {
        size_t index = 0;
        while (PrefixList[index][0] != '\0') {
            std::string prefix;
            if (RefMatch(reinterpret_cast<const uint8_t*>(PrefixList[index]), word, LettersIn(start), &prefix)) {
                start += prefix;
                index = 1;
            } else {
                ++index;
            }
        }
    }
    // The rest of the word as the syllable division appends it behind that start.
    std::memset(Pattern, 0, sizeof Pattern);
    std::memcpy(Pattern, start.data(), start.size());
    WordPos = int16_t(LettersIn(start));
    PatternLen = int16_t(start.size());
    DivideSyllables();

    CHECK(std::memcmp(got, Pattern, sizeof Pattern) == 0, "word %s: Pattern %s, reference %s (start %s)", word.c_str(),
          reinterpret_cast<const char*>(got), reinterpret_cast<const char*>(Pattern), start.c_str());
    CHECK(got_pos == WordPos && got_len == PatternLen, "cursors %d %d, reference %d %d", got_pos, got_len, WordPos,
          PatternLen);
    CHECK(UnloadLexicon(LexiconLanguage) == 0, "unload");
    CheckNothingHeld("after the unload");
    return 0;
}
