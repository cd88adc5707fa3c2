// The real HYPLAM32.VPH under Wine, called in the host's order, on a table of words: the
// module's break points through VPHYPH_Hyphenate, with the limits of VPHYPH_InitLanguage.
//   hyphenate_words_test DLL SCRATCH_DIR
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "module_loader.h"
#include "tables/lexicon_header.h"
#include "wine_test.h"

namespace {

// The entries the cases rely on; the project's own lexicon may change.
// The entry of 34 letters has its division point behind its last letter, bit 33 of the
// points, which the DLL's 32-bit code holds in their high half.
const std::string Ko17 = [] { std::string s; for (int i = 0; i < 17; ++i) s += "ko"; return s; }();
const std::string Lexicon = std::string(LexiconHeader) +
    "doktor-\r\n"
    "ner-v\xF3z-\r\n" + Ko17 + "-\r\n";

// Words in Windows-1250; in `want`, '|' stands for WordExchangeBreak; in both, '~' for
// WordExchangeKeep.
struct Case {
    // At most 63 bytes: the loop in main copies the word and its NUL into the 64-byte input half
    // of the exchange buffer.
    const char* word;
    // Letters that must stay before the first and after the last break. "Nenávidět" can break
    // after 2, 4 and 6 letters: a min_before of 3 drops the break after 2, and a min_after of 4
    // drops the one after 6, which leaves only 3 letters behind it.
    int32_t min_before, min_after;
    // 1 means the word was accepted, not that a break was found: "pod" and "xyz" give 1 without a
    // marker. 0 is a refusal.
    int32_t result;
    // For a refused word this is the word itself, as the output half is compared in that case too.
    const char* want;
};

const std::string Na30 = [] { std::string s; for (int i = 0; i < 30; ++i) s += "na"; return s; }();
const std::string Na31 = Na30 + "na";
const std::string Budget3 = "na|na|na|" + Na30.substr(6);  // 60 bytes: room for 63 - 60 markers
const std::string Budget1 = "na|" + Na31.substr(2);        // 62 bytes: room for one
const std::string Na31Keep = Na31 + "~";                   // 63 bytes: room for none
const std::string Na32 = Na31 + "na";                      // 64 bytes: refused
const std::string Ko20 = Ko17 + "kokoko";                  // 40 letters: the entry, then syllables
const std::string Ko20Marked = Ko17 + "|ko|ko|ko";

const Case Cases[] = {
    {"Nen\xE1vid\xECt", 1, 2, 1, "Ne|n\xE1|vi|d\xECt"},
    {"NEN\xC1VID\xCCT", 1, 2, 1, "NE|N\xC1|VI|D\xCCT"},
    {"Nen\xE1vid\xECt", 3, 2, 1, "Nen\xE1|vi|d\xECt"},
    {"Nen\xE1vid\xECt", 1, 4, 1, "Ne|n\xE1|vid\xECt"},
    {"Nen\xE1vid\xECt", 4, 4, 1, "Nen\xE1|vid\xECt"},
    {"Nen\xE1vid\xECt", 0, 9, 1, "Ne|n\xE1|vid\xECt"},  // confined to 1 and 4
    {"Rozum", 1, 2, 1, "Roz|um"},
    {"kniha", 1, 2, 1, "kni|ha"},
    {"pouze", 1, 2, 1, "po|u|ze"},  // the prefix po- comes before the o-u rule
    {"\x9A\x9D" "astn\xECj\x9A\xED", 1, 2, 1, "\x9A\x9D" "ast|n\xECj|\x9A\xED"},  // šťastnější
    {"pod", 1, 2, 1, "pod"},
    {"xyz", 1, 2, 1, "xyz"},
    {"nerv\xF3zn\xED", 1, 2, 1, "ner|v\xF3z|n\xED"},  // the lexicon entry, not the prefix ne-
    {"doktor", 1, 2, 1, "doktor"},
    {"doktora", 1, 1, 1, "doktor|a"},
    {"doktora", 1, 2, 1, "doktora"},
    {"ro~zum", 1, 2, 1, "ro~z|um"},
    {"ne~na~na", 1, 2, 1, "ne|~na|~na"},
    {"~nenana", 1, 2, 1, "~ne|na|na"},
    {"ab", 1, 2, 0, "ab"},
    {"abc-def", 1, 2, 0, "abc-def"},
    {"Ab\xD7" "c", 1, 2, 0, "Ab\xD7" "c"},
    {Na30.c_str(), 1, 2, 1, Budget3.c_str()},
    {Na31.c_str(), 1, 2, 1, Budget1.c_str()},
    {Na31Keep.c_str(), 1, 2, 1, Na31Keep.c_str()},
    {Ko20.c_str(), 1, 2, 1, Ko20Marked.c_str()},
};

std::string Bytes(const char* text) {
    std::string s(text);
    for (char& c : s) c = c == '|' ? char(WordExchangeBreak) : c == '~' ? char(WordExchangeKeep) : c;
    return s;
}

std::string Shown(const std::string& bytes) {
    std::string s;
    char hex[8];
    for (unsigned char c : bytes) {
        if (c == WordExchangeBreak) s += '|';
        else if (c == WordExchangeKeep) s += '~';
        else if (c >= 0x20 && c < 0x7F) s += char(c);
        else wsprintfA(hex, "\\x%02X", c), s += hex;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: hyphenate_words_test DLL SCRATCH_DIR\n");
        return 2;
    }
    const std::string scratch = argv[2], dir = scratch + "\\words";
    CreateDirectoryA(scratch.c_str(), nullptr);
    CreateDirectoryA(dir.c_str(), nullptr);
    ok(CopyFileA(argv[1], (dir + "\\HYPLAM32.VPH").c_str(), FALSE), "copy the module to %s", dir.c_str());
    HANDLE h = CreateFileA((dir + "\\HYPLAM.LEX").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, Lexicon.data(), DWORD(Lexicon.size()), &written, nullptr);
    CloseHandle(h);

    HMODULE m = LoadLibraryA((dir + "\\HYPLAM32.VPH").c_str());
    ok(m != nullptr, "LoadLibrary: error %lu", GetLastError());
    if (!m) return wine_test_finish();
    ModuleExports x;
    const bool bound = BindExports(m, x);
    ok(bound, "all exports found by name");
    if (!bound) return wine_test_finish();

    ok(x.init() == 1, "Init");
    int32_t record[8] = {};
    x.capabilities(record);
    ok(record[0] == 1 && record[3] == 50007, "lexicon loaded: outcome %ld, handle %ld", long(record[0]),
       long(record[3]));

    for (const Case& c : Cases) {
        ok(x.init_language(uint32_t(record[3]), 0, c.min_before, c.min_after) == 1, "InitLanguage(%ld, %ld)",
           long(c.min_before), long(c.min_after));
        const std::string word = Bytes(c.word), want = Bytes(c.want);
        uint8_t exchange[WordExchangeSize + 8];
        std::memset(exchange, 0xAA, sizeof exchange);
        std::memcpy(exchange, word.c_str(), word.size() + 1);
        int32_t result = x.hyphenate(exchange);
        const char* out = reinterpret_cast<const char*>(exchange + WordExchangeHalf);
        std::string got(out, strnlen(out, WordExchangeHalf));
        ok(result == c.result && got == want, "%s (%ld, %ld): expected %s, %ld; got %s, %ld", Shown(word).c_str(),
           long(c.min_before), long(c.min_after), Shown(want).c_str(), long(c.result), Shown(got).c_str(),
           long(result));
        ok(std::memcmp(exchange, word.c_str(), word.size() + 1) == 0, "%s: input half unchanged",
           Shown(word).c_str());
        ok(exchange[WordExchangeSize] == 0xAA && exchange[WordExchangeSize + 7] == 0xAA,
           "%s: nothing written behind the exchange", Shown(word).c_str());
    }

    // A word that fills the input half is refused, and one Terminate releases the lexicon.
    uint8_t exchange[WordExchangeSize] = {};
    std::memcpy(exchange, Na32.data(), WordExchangeHalf);
    ok(x.hyphenate(exchange) == 0, "a word of 64 bytes is refused");
    ok(x.terminate() == 1, "Terminate");
    ok(x.hyphenate(exchange) == 0, "Hyphenate after Terminate refuses");
    FreeLibrary(m);
    return wine_test_finish();
}
