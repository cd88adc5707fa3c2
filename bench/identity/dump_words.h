// The records of the identity dump, shared by the native dump (against the module sources
// of any commit) and the Wine dump (against the real DLL), so that both write the same bytes
// for the same module: for the minimums 1/1, 2/2 and 4/4 and every word, the export's result
// as a byte, then all 128 bytes of the exchange afterwards.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// One word a line, bytes as the host passes them, nothing stripped; false when unreadable.
inline bool ReadDumpWords(const char* path, std::vector<std::string>& words) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) words.push_back(line);
    return true;
}

// Up to 127 bytes of a word are put into the exchange, so longer inputs reach into its
// output half. False when the module refuses its own language handle.
template <typename InitLanguage, typename Hyphenate>
bool DumpWords(InitLanguage init_language, Hyphenate hyphenate, uint32_t handle,
               const std::vector<std::string>& words, FILE* out) {
    for (int32_t limits : {1, 2, 4}) {
        if (!init_language(handle, 0, limits, limits)) return false;
        for (const std::string& w : words) {
            uint8_t exchange[128] = {};
            std::memcpy(exchange, w.data(), w.size() < 127 ? w.size() : 127);
            const uint8_t result = uint8_t(hyphenate(exchange));
            std::fwrite(&result, 1, 1, out);
            std::fwrite(exchange, 1, sizeof exchange, out);
        }
    }
    return true;
}
