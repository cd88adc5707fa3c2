// The lexicon tools' window onto the module: the module's own sources, built natively and
// optimised, driven through its exports exactly as the host drives the DLL.
//
//   lexeval hyphenate HYPLAM.LEX MINBEFORE MINAFTER
//       stdin: one Windows-1250 word a line; stdout: the word with '-' at every break the
//       module marks (the 0x17 bytes), or the word unchanged after a '!' when refused.
//   lexeval bench HYPLAM.LEX
//       stdin: words as for hyphenate; hyphenates them over and over for about a second at
//       minimums 2/2 and prints the words per second (for orientation, not a benchmark).
//   lexeval tails
//       stdin: one lower-case Windows-1250 word a line; stdout, a line per word: for every
//       start k from 2 to the word's length - 1, the division points the syllable rules give
//       the rest of the word from letter k on, as a hexadecimal mask (bit i: a point after
//       letter i). This is what follows a lexicon entry of k letters that contributes 3 or
//       more bytes, so the builder can weigh entries without running the module per entry.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exports.h"
#include "module_state.h"
#include "platform_native.h"
#include "syllables.h"

namespace {

constexpr char ModulePath[] = "C:\\hyplam\\HYPLAM32.VPH";
constexpr char LexiconPath[] = "C:\\hyplam\\HYPLAM.LEX";

std::vector<uint8_t> ReadWholeFile(const char* path) {
    std::vector<uint8_t> data;
    FILE* f = std::fopen(path, "rb");
    if (!f) return data;
    uint8_t buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + got);
    std::fclose(f);
    return data;
}

bool ReadLine(std::string& line) {
    line.clear();
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
        if (c != '\r') line.push_back(char(c));
    }
    return c != EOF || !line.empty();
}

std::vector<uint8_t> lexicon_data;

// Loads the lexicon through VPHYPH_Capabilities and sets the minimums; false on failure.
bool StartModule(const char* lex, int min_before, int min_after) {
    lexicon_data = ReadWholeFile(lex);
    if (lexicon_data.empty()) {
        std::fprintf(stderr, "lexeval: cannot read %s\n", lex);
        return false;
    }
    // The lexicon is served from memory under the path the module derives from its own name.
    platform_native::SetMemoryFile(LexiconPath, lexicon_data.data(), uint32_t(lexicon_data.size()));
    platform_native::SetModuleFileName(ModulePath);
    VPHYPH_Init();
    CapabilitiesRecord record{};
    VPHYPH_Capabilities(&record);
    if (record.loaded != 1) {
        std::fprintf(stderr, "lexeval: the module refused %s\n", lex);
        return false;
    }
    if (!VPHYPH_InitLanguage(uint32_t(record.language_handle), 0, min_before, min_after)) {
        std::fprintf(stderr, "lexeval: InitLanguage refused\n");
        return false;
    }
    return true;
}

int Hyphenate(const char* lex, int min_before, int min_after) {
    if (!StartModule(lex, min_before, min_after)) return 1;
    std::string line, out;
    uint8_t exchange[WordExchangeSize];
    while (ReadLine(line)) {
        if (line.size() >= WordExchangeHalf) {
            std::printf("!%s\n", line.c_str());
            continue;
        }
        std::memset(exchange, 0, sizeof exchange);
        std::memcpy(exchange, line.data(), line.size());
        if (!VPHYPH_Hyphenate(exchange)) {
            std::printf("!%s\n", line.c_str());
            continue;
        }
        out.clear();
        for (const uint8_t* p = exchange + WordExchangeHalf; p < exchange + WordExchangeSize && *p; ++p) {
            out.push_back(*p == WordExchangeBreak ? '-' : char(*p));
        }
        std::printf("%s\n", out.c_str());
    }
    VPHYPH_Terminate();
    return 0;
}

int Bench(const char* lex) {
    if (!StartModule(lex, 2, 2)) return 1;
    std::vector<std::string> words;
    std::string line;
    while (ReadLine(line)) {
        if (!line.empty() && line.size() < WordExchangeHalf) words.push_back(line);
    }
    if (words.empty()) return 1;
    using Clock = std::chrono::steady_clock;
    uint8_t exchange[WordExchangeSize];
    uint64_t done = 0;
    Clock::time_point start = Clock::now();
    double seconds = 0;
    while (seconds < 1.0) {
        for (const std::string& w : words) {
            std::memset(exchange, 0, sizeof exchange);
            std::memcpy(exchange, w.data(), w.size());
            VPHYPH_Hyphenate(exchange);
        }
        done += words.size();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::printf("%.0f\n", double(done) / seconds);
    VPHYPH_Terminate();
    return 0;
}

// Points of DivideSyllables for the word in NormWord from letter `start` on.
uint64_t TailPoints(int16_t start) {
    std::memset(Pattern, 0, sizeof Pattern);
    WordPos = start;
    PatternLen = 0;
    DivideSyllables();
    uint64_t mask = 0;
    int letters = start;
    for (int16_t i = 0; i < PatternLen && Pattern[i]; ++i) {
        if (Pattern[i] == '-') {
            mask |= uint64_t(1) << letters;
        } else {
            ++letters;
        }
    }
    return mask;
}

int Tails() {
    std::string line;
    while (ReadLine(line)) {
        if (line.size() > 63) line.resize(63);
        std::memset(NormWord, 0, sizeof NormWord);
        std::memcpy(NormWord, line.data(), line.size());
        int16_t len = int16_t(line.size());
        for (int16_t k = 2; k < len; ++k) {
            std::printf(k == 2 ? "%llx" : " %llx", static_cast<unsigned long long>(TailPoints(k)));
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "hyphenate") == 0) {
        return Hyphenate(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc == 3 && std::strcmp(argv[1], "bench") == 0) return Bench(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "tails") == 0) return Tails();
    std::fprintf(stderr, "usage: lexeval hyphenate HYPLAM.LEX MINBEFORE MINAFTER | bench HYPLAM.LEX | tails\n");
    return 2;
}
