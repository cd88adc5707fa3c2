// Every byte the module gives back for a list of words, through its exports only, so that
// the same program builds against the module of any commit:
//
//   hyplam_dump LEXDIR WORDS OUT
//
// LEXDIR holds HYPLAM.LEX; WORDS holds one word a line, bytes as the host passes them (up
// to 127 of them are put into the 128-byte exchange, so longer inputs reach into its
// output half). For the minimums 1/1, 2/2 and 4/4 and every word, OUT receives one record:
// the export's result as a byte, then all 128 bytes of the exchange afterwards.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) return Fail("cannot read", argv[2]);
    for (std::string line; std::getline(in, line);) words.push_back(line);
    FILE* out = std::fopen(argv[3], "wb");
    if (!out) return Fail("cannot write", argv[3]);

    // The module finds HYPLAM.LEX beside its own file name, as in the host.
    if (chdir(argv[1]) != 0) return Fail("cannot enter", argv[1]);
    platform_native::SetModuleFileName("HYPLAM32.VPH");
    VPHYPH_Init();
    CapabilitiesRecord record{};
    VPHYPH_Capabilities(&record);
    if (record.loaded != 1) return Fail("the module did not load HYPLAM.LEX in", argv[1]);

    for (int32_t limits : {1, 2, 4}) {
        if (!VPHYPH_InitLanguage(uint32_t(record.language_handle), 0, limits, limits))
            return Fail("VPHYPH_InitLanguage refused the handle", "");
        for (const std::string& w : words) {
            uint8_t exchange[128] = {};
            std::memcpy(exchange, w.data(), w.size() < 127 ? w.size() : 127);
            const uint8_t result = uint8_t(VPHYPH_Hyphenate(exchange));
            std::fwrite(&result, 1, 1, out);
            std::fwrite(exchange, 1, sizeof exchange, out);
        }
    }
    VPHYPH_Terminate();
    return std::fclose(out) == 0 ? 0 : 1;
}
