// The identity dump of the real HYPLAM32.VPH under Wine: the same records as the native
// dump (bench/identity/dump_words.h), so that bench/identity.sh can hold the DLL's 32-bit
// code to the native build's bytes.
//
//   hyplam_wine_dump DIR WORDS OUT
//
// DIR holds HYPLAM32.VPH and its HYPLAM.LEX; WORDS one word a line.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../identity/dump_words.h"
#include "module_loader.h"

namespace {

int Fail(const char* what, const std::string& arg) {
    std::fprintf(stderr, "hyplam_wine_dump: %s %s\n", what, arg.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hyplam_wine_dump DIR WORDS OUT\n");
        return 2;
    }
    const std::string dll = std::string(argv[1]) + "\\HYPLAM32.VPH";
    std::vector<std::string> words;
    if (!ReadDumpWords(argv[2], words)) return Fail("cannot read", argv[2]);
    HMODULE h = LoadLibraryA(dll.c_str());
    if (!h) return Fail("cannot load", dll);
    ModuleExports m;
    if (!BindExports(h, m)) return Fail("exports missing in", dll);
    FILE* out = std::fopen(argv[3], "wb");
    if (!out) return Fail("cannot write", argv[3]);

    m.init();
    CapabilitiesRecord record{};
    m.capabilities(&record);
    if (record.loaded != 1) return Fail("the module did not load HYPLAM.LEX in", argv[1]);
    if (!DumpWords(m.init_language, m.hyphenate, uint32_t(record.language_handle), words, out))
        return Fail("VPHYPH_InitLanguage refused the handle", "");
    m.terminate();
    FreeLibrary(h);
    return std::fclose(out) == 0 ? 0 : 1;
}
