// Differential: the module's word-start matching (BuildPattern: the first fitting entry of
// the word's bucket, then the prefix passes) against a plain reference that walks the
// lexicon's entries in file order and the prefix list in its order, as the format and
// the matching rules describe them. Whatever shortcut the module takes to find the first
// fitting entry or prefix, the Pattern must be the same byte for byte.
//
// Input: flags, seed, the word (its length byte, then its bytes), then the lexicon body.
// Flag bit 0 maps the word onto a few letters, so that entries and prefixes fit often;
// bit 1 adds entries made from the word's own beginnings, in an order the seed chooses.
#include "reference_start.h"
#include "tables/letter_map.h"

namespace {

enum Flag : uint8_t { FewLetters = 1 << 0, WordStarts = 1 << 1, WholeWordStarts = 1 << 2 };

constexpr char Path[] = "HYPLAM.LEX";
constexpr uint8_t Few[] = {'n', 'e', 'a', 'r', 'o', 'z', 'p', 'd', 'b', 'j', 'v', 'y', 'c', 'h',
                           0xF8 /* ř */, 0xE1 /* á */, 0xED /* í */, 0x9A /* š */};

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

    CheckStartAgainstReference(word, EntriesOf(body).of[uint8_t(word[0]) % 20]);
    CHECK(UnloadLexicon(LexiconLanguage) == 0, "unload");
    CheckNothingHeld("after the unload");
    return 0;
}
