// Every byte the module gives back for a list of words, through its exports only, so that
// the same program builds against the module of any commit:
//
//   hyplam_dump LEXDIR WORDS OUT
//
// LEXDIR holds HYPLAM.LEX; WORDS holds one word a line; OUT receives the records of
// dump_words.h.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dump_words.h"
#include "exports.h"
#include "platform_native.h"

namespace {

int Fail(const char* what, const char* arg) {
    std::fprintf(stderr, "hyplam_dump: %s %s\n", what, arg);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hyplam_dump LEXDIR WORDS OUT\n");
        return 2;
    }
    std::vector<std::string> words;
    if (!ReadDumpWords(argv[2], words)) return Fail("cannot read", argv[2]);
    FILE* out = std::fopen(argv[3], "wb");
    if (!out) return Fail("cannot write", argv[3]);

    // The module finds HYPLAM.LEX beside its own file name, as in the host.
    if (chdir(argv[1]) != 0) return Fail("cannot enter", argv[1]);
    platform_native::SetModuleFileName("HYPLAM32.VPH");
    VPHYPH_Init();
    CapabilitiesRecord record{};
    VPHYPH_Capabilities(&record);
    if (record.loaded != 1) return Fail("the module did not load HYPLAM.LEX in", argv[1]);

    if (!DumpWords(VPHYPH_InitLanguage, VPHYPH_Hyphenate, uint32_t(record.language_handle), words, out))
        return Fail("VPHYPH_InitLanguage refused the handle", "");
    VPHYPH_Terminate();
    return std::fclose(out) == 0 ? 0 : 1;
}
