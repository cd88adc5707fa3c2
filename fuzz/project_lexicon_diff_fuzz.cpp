// Differential over the project's own lexicon (HYPLAM.LEX as the build compiles it, loaded
// once): for any word, BuildPattern with the lexicon index must give the same Pattern as the
// plain reference that walks the word's bucket in file order (see reference_start.h).
//
// Input: a mode byte, then bytes. Mode 0: the word is the bytes' letters. Mode 1: the letters
// of the lexicon entry the next two bytes choose, then the bytes' letters. Mode 2: that
// entry's letters with one letter replaced and the word cut where the input says.
#include <cstdio>

#include "reference_start.h"
#include "tables/letter_map.h"

namespace {

constexpr char Path[] = "HYPLAM.LEX";
std::string file;
ExpectedBuckets lexicon;
std::vector<std::string> entry_letters;  // every entry without its '-' and '.'

std::string LettersOf(const std::string& entry) {
    std::string s;
    for (char c : entry) {
        if (c == '.') break;
        if (c != '-') s += c;
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FILE* f = std::fopen(HYPLAM_PROJECT_LEXICON, "rb");
    CHECK(f != nullptr, "cannot open %s", HYPLAM_PROJECT_LEXICON);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) file.append(buf, n);
    std::fclose(f);
    ResetModule();
    platform_native::SetMemoryFile(Path, reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size()));
    CHECK(LoadLexicon(Path, LexiconLanguage) == 0, "the project's lexicon did not load");
    lexicon = EntriesOf(file.substr(LexiconHeaderLen));
    CheckBuckets(lexicon);
    for (const std::vector<std::string>& bucket : lexicon.of) {
        for (const std::string& e : bucket) entry_letters.push_back(LettersOf(e));
    }
    CHECK(!entry_letters.empty(), "the project's lexicon is empty");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const uint8_t mode = in.Byte() % 3;
    std::string word;
    if (mode != 0) {
        const uint32_t pick = uint32_t(in.Byte()) | uint32_t(in.Byte()) << 8;
        word = entry_letters[pick % entry_letters.size()];
    }
    if (mode == 2 && !word.empty()) {
        const uint8_t at = in.Byte(), letter = LetterMap.to_lower[in.Byte()];
        if (letter) word[at % word.size()] = char(letter);
        word.resize(1 + in.Byte() % word.size());
    }
    while (in.More()) {
        const uint8_t letter = LetterMap.to_lower[in.Byte()];
        if (letter) word += char(letter);
    }
    while (word.size() < 3) word += 'a';
    if (word.size() > 63) word.resize(63);
    CheckStartAgainstReference(word, lexicon.of[uint8_t(word[0]) % 20]);
    return 0;
}
