// The module and libhyphen side by side, natively, over the same words.
//
//   hyplam_bench speed LEXDIR WORDS_MODULE WORDS_HYPH DIC ROUNDS
//       interleaved rounds (module, libhyphen, module, ...), words per second of each
//   hyplam_bench count module|libhyphen LEXDIR WORDS_MODULE WORDS_HYPH DIC N
//       one pass over the first N words, for callgrind (N = 0 is the baseline)
//   hyplam_bench load LEXDIR LOADS
//       time of loading LEXDIR/HYPLAM.LEX, its entries, the bytes of its blocks and index
//   hyplam_bench smoke LEXDIR DIC
//       a quick run of the harness over a few words (a test)
//
// LEXDIR holds HYPLAM.LEX; the module finds it beside its own file name, as in the host.
// WORDS_MODULE holds the words in Windows-1250 as a host passes them; WORDS_HYPH the same
// words, line for line, lower-cased in the charset of DIC (libhyphen's patterns).
// Only the hyphenation calls are timed; minimums are 2 before and 2 after for both.
#include <hyphen.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "exports.h"
#include "lexicon_index.h"
#include "lexicon_store.h"
#include "module_state.h"
#include "platform_native.h"

namespace {

constexpr int MinBeforeBreak = 2, MinAfterBreak = 2;

using Exchange = std::array<uint8_t, WordExchangeSize>;

double Now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "hyplam_bench: %s\n", what.c_str());
    std::exit(1);
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The module through its exports, the lexicon found beside the module's file name: with
// no '\' or ':' in the name that is HYPLAM.LEX in the current directory.
void StartModule(const std::string& lexdir) {
    if (chdir(lexdir.c_str()) != 0) Fail("cannot enter " + lexdir);
    platform_native::SetModuleFileName("HYPLAM32.VPH");
    VPHYPH_Init();
    CapabilitiesRecord record{};
    VPHYPH_Capabilities(&record);
    if (record.loaded != 1) Fail("the module did not load " + lexdir + "/HYPLAM.LEX");
    if (!VPHYPH_InitLanguage(uint32_t(record.language_handle), 0, MinBeforeBreak, MinAfterBreak))
        Fail("VPHYPH_InitLanguage refused the handle");
}

void StopModule() {
    if (!VPHYPH_Terminate()) Fail("VPHYPH_Terminate failed");
}

std::vector<Exchange> Exchanges(const std::vector<std::string>& words) {
    std::vector<Exchange> ex(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].size() > 63) Fail("word longer than 63 bytes: " + words[i]);
        ex[i].fill(0);
        std::memcpy(ex[i].data(), words[i].data(), words[i].size());
    }
    return ex;
}

// Returns the number of words the module processed (VPHYPH_Hyphenate returned 1).
size_t ModulePass(std::vector<Exchange>& ex, size_t n) {
    size_t done = 0;
    for (size_t i = 0; i < n; ++i) done += size_t(VPHYPH_Hyphenate(ex[i].data()));
    return done;
}

HyphenDict* LoadDict(const std::string& path) {
    HyphenDict* dict = hnj_hyphen_load(path.c_str());
    if (!dict) Fail("libhyphen cannot load " + path);
    return dict;
}

// One libhyphen call as its callers make it; `hyphens` gets an odd digit after every byte
// behind which a break is allowed.
// libhyphen writes a hyphen mark for every byte of the word and wants 5 bytes beyond; the
// words are those the module takes, shorter than the exchange's half.
constexpr size_t LibhyphenMarksSize = WordExchangeHalf + 5;

inline void LibhyphenWord(HyphenDict* dict, const std::string& w, char* hyphens) {
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    hnj_hyphen_hyphenate3(dict, w.data(), int(w.size()), hyphens, nullptr, &rep, &pos, &cut,
                          MinBeforeBreak, MinAfterBreak, MinBeforeBreak, MinAfterBreak);
    if (rep) {  // only for non-standard patterns, which the Czech ones do not have
        for (size_t i = 0; i < w.size(); ++i) std::free(rep[i]);
        std::free(rep);
        std::free(pos);
        std::free(cut);
    }
}

void LibhyphenPass(HyphenDict* dict, const std::vector<std::string>& words, size_t n) {
    static char hyphens[LibhyphenMarksSize];
    for (size_t i = 0; i < n; ++i) LibhyphenWord(dict, words[i], hyphens);
}

// Break positions (after byte i of the word) as a bit set.
uint64_t ModuleBreaks(const Exchange& ex) {
    uint64_t set = 0;
    int letter = -1;
    for (size_t i = WordExchangeHalf; i < WordExchangeSize && ex[i] != 0; ++i) {
        if (ex[i] == WordExchangeBreak) {
            set |= uint64_t(1) << letter;
        } else {
            ++letter;
        }
    }
    return set;
}

uint64_t LibhyphenBreaks(HyphenDict* dict, const std::string& w) {
    char hyphens[LibhyphenMarksSize];
    LibhyphenWord(dict, w, hyphens);
    uint64_t set = 0;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        if (hyphens[i] & 1) set |= uint64_t(1) << i;
    }
    return set;
}

template <typename T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Millions(double x) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2fM", x / 1e6);
    return s;
}

int Speed(const std::string& lexdir, const std::string& words_module, const std::string& words_hyph,
          const std::string& dic, int rounds) {
    std::vector<std::string> mw = ReadLines(words_module), hw = ReadLines(words_hyph);
    if (mw.size() != hw.size() || mw.empty()) Fail("the two word lists differ in length");
    HyphenDict* dict = LoadDict(dic);
    StartModule(lexdir);
    std::vector<Exchange> ex = Exchanges(mw);
    const size_t n = mw.size();

    // Outputs first (untimed): every word is processed, and how often the two agree.
    if (ModulePass(ex, n) != n) Fail("the module refused some of the words");
    size_t agree = 0;
    for (size_t i = 0; i < n; ++i) agree += ModuleBreaks(ex[i]) == LibhyphenBreaks(dict, hw[i]);
    LibhyphenPass(dict, hw, n);  // warm-up for both

    std::vector<double> mod, lib, ratio;
    for (int r = 0; r < rounds; ++r) {
        double t0 = Now();
        size_t done = ModulePass(ex, n);
        double t1 = Now();
        LibhyphenPass(dict, hw, n);
        double t2 = Now();
        if (done != n) Fail("the module refused words in a timed round");
        mod.push_back(double(n) / (t1 - t0));
        lib.push_back(double(n) / (t2 - t1));
        ratio.push_back(mod.back() / lib.back());
        std::printf("round %d: module %s words/s, libhyphen %s words/s, ratio %.2f\n", r + 1,
                    Millions(mod.back()).c_str(), Millions(lib.back()).c_str(), ratio.back());
    }
    std::printf("words: %zu; break points the same as libhyphen's in %.1f%% of them\n", n, 100.0 * double(agree) / double(n));
    std::printf("words/s module: %s (min %s, max %s); libhyphen: %s (min %s, max %s)\n",
                Millions(Median(mod)).c_str(), Millions(*std::min_element(mod.begin(), mod.end())).c_str(),
                Millions(*std::max_element(mod.begin(), mod.end())).c_str(), Millions(Median(lib)).c_str(),
                Millions(*std::min_element(lib.begin(), lib.end())).c_str(),
                Millions(*std::max_element(lib.begin(), lib.end())).c_str());
    std::printf("words/s ratio module/libhyphen: %.2f (median of %d rounds, min %.2f, max %.2f)\n", Median(ratio),
                rounds, *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()));
    StopModule();
    hnj_hyphen_free(dict);
    return 0;
}

int Count(const std::string& which, const std::string& lexdir, const std::string& words_module,
          const std::string& words_hyph, const std::string& dic, size_t n) {
    std::vector<std::string> mw = ReadLines(words_module), hw = ReadLines(words_hyph);
    if (n > mw.size() || n > hw.size()) Fail("fewer words than asked for");
    if (which == "module") {
        StartModule(lexdir);
        std::vector<Exchange> ex = Exchanges(mw);
        if (ModulePass(ex, n) != n) Fail("the module refused some of the words");
        StopModule();
    } else if (which == "libhyphen") {
        HyphenDict* dict = LoadDict(dic);
        LibhyphenPass(dict, hw, n);
        hnj_hyphen_free(dict);
    } else {
        Fail("count: module or libhyphen, not " + which);
    }
    return 0;
}

int Load(const std::string& lexdir, int loads) {
    std::string file = lexdir + "/HYPLAM.LEX";
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) Fail("cannot read " + file);
    long long file_size = in.tellg();
    std::vector<double> ms;
    for (int i = 0; i < loads; ++i) {
        double t0 = Now();
        StartModule(lexdir);
        double t1 = Now();
        ms.push_back((t1 - t0) * 1e3);
        if (i + 1 < loads) StopModule();
    }
    size_t entries = 0, bytes = 0, blocks = 0;
    for (platform::Block b : LexiconState.LexBuckets) {
        if (!b) continue;
        ++blocks;
        uint32_t size = platform_native::BlockSize(b);
        bytes += size;
        const uint8_t* data = platform::Lock(b);
        for (uint32_t j = 0; j + 1 < size; ++j) entries += data[j] == 0;
        platform::Unlock(b);
    }
    const uint32_t index_bytes = LexiconIndexBytes();
    StopModule();
    std::printf("lexicon %s: %zu entries, file %lld bytes; blocks %zu bytes in %zu blocks (%.2f of the file); "
                "index %u bytes; load %.3f ms (median of %d, min %.3f, max %.3f)\n",
                file.c_str(), entries, file_size, bytes, blocks, double(bytes) / double(file_size), index_bytes,
                Median(ms), loads, *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
    return 0;
}

// The harness over a few words: every word processed, the output is the word with
// markers, both sides find break points, and both passes count every word.
int Smoke(const std::string& lexdir, const std::string& dic) {
    const std::vector<std::string> words = {"nen\xE1vid\xECt", "Rozum", "okno", "ZMRZLINA", "kniha",
                                            "neutron", "xyz", "podzim"};
    std::vector<std::string> lower;
    for (const std::string& w : words) {
        std::string l = w;
        for (char& c : l) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
        lower.push_back(l);
    }
    int failed = 0;
    HyphenDict* dict = LoadDict(dic);
    StartModule(lexdir);
    std::vector<Exchange> ex = Exchanges(words);
    if (ModulePass(ex, ex.size()) != ex.size()) {
        std::printf("the module refused words of the smoke list\n");
        ++failed;
    }
    size_t module_points = 0, lib_points = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string out;
        for (size_t j = WordExchangeHalf; j < WordExchangeSize && ex[i][j]; ++j)
            if (ex[i][j] != WordExchangeBreak) out += char(ex[i][j]);
        if (out != words[i]) {
            std::printf("word %zu: output without markers differs from the input\n", i);
            ++failed;
        }
        module_points += size_t(__builtin_popcountll(ModuleBreaks(ex[i])));
        lib_points += size_t(__builtin_popcountll(LibhyphenBreaks(dict, lower[i])));
    }
    if (module_points == 0 || lib_points == 0) {
        std::printf("break points found: module %zu, libhyphen %zu; both should find some\n", module_points,
                    lib_points);
        ++failed;
    }
    StopModule();
    hnj_hyphen_free(dict);
    std::printf("%d passed, %d failed\n", failed ? 0 : 1, failed);
    return failed ? 1 : 0;
}

// A path made absolute when it names something that exists; anything else as given.
std::string Absolute(const std::string& arg) {
    char* full = realpath(arg.c_str(), nullptr);
    if (!full) return arg;
    std::string s = full;
    std::free(full);
    return s;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: hyplam_bench speed LEXDIR WORDS_MODULE WORDS_HYPH DIC ROUNDS\n"
                 "       hyplam_bench count module|libhyphen LEXDIR WORDS_MODULE WORDS_HYPH DIC N\n"
                 "       hyplam_bench load LEXDIR LOADS\n"
                 "       hyplam_bench smoke LEXDIR DIC\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.empty()) return Usage();
    const std::string& mode = a[0];
    // The module is started in LEXDIR, so every path given must hold from there too.
    for (size_t i = mode == "count" ? 2 : 1; i < a.size(); ++i) a[i] = Absolute(a[i]);
    if (mode == "speed" && a.size() == 6) return Speed(a[1], a[2], a[3], a[4], std::atoi(a[5].c_str()));
    if (mode == "count" && a.size() == 7) return Count(a[1], a[2], a[3], a[4], a[5], std::strtoull(a[6].c_str(), nullptr, 10));
    if (mode == "load" && a.size() == 3) return Load(a[1], std::atoi(a[2].c_str()));
    if (mode == "smoke" && a.size() == 3) return Smoke(a[1], a[2]);
    return Usage();
}
