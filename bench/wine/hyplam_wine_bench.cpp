// The real HYPLAM32.VPH under Wine: words per second through its export, and the time the
// host's first VPHYPH_Capabilities takes to load the lexicon beside it. One process, timed
// with QueryPerformanceCounter.
//
//   hyplam_wine_bench DIR WORDS ROUNDS LOADS
//
// DIR holds HYPLAM32.VPH and its HYPLAM.LEX; WORDS one Windows-1250 word a line. Prints
//   wine words/s: M (median of ROUNDS rounds, min A, max B)
//   wine lexicon load: T ms (median of LOADS, min A, max B)
//   N passed, N failed      (whether the module took every word and every load)
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/wine/wine_test.h"
#include "module_loader.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    return double(to.QuadPart - from.QuadPart) / double(freq.QuadPart);
}

// Init, Capabilities (which loads the lexicon) and InitLanguage with 2 and 2, as the host
// calls them; returns the seconds Capabilities took, or a negative value on failure.
double Start(const ModuleExports& m) {
    m.init();
    int32_t record[8] = {};
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    m.capabilities(record);
    QueryPerformanceCounter(&t1);
    if (record[0] != 1) return -1;
    if (!m.init_language(uint32_t(record[3]), 0, 2, 2)) return -1;
    return Seconds(t0, t1);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: hyplam_wine_bench DIR WORDS ROUNDS LOADS\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int rounds = std::atoi(argv[3]), loads = std::atoi(argv[4]);

    std::vector<std::array<uint8_t, WordExchangeSize>> ex;
    std::ifstream in(argv[2], std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.size() >= WordExchangeHalf) continue;
        ex.emplace_back();
        ex.back().fill(0);
        std::memcpy(ex.back().data(), line.data(), line.size());
    }
    ok(!ex.empty(), "words read from %s", argv[2]);

    HMODULE h = LoadLibraryA((dir + "\\HYPLAM32.VPH").c_str());
    ok(h != nullptr, "LoadLibrary(%s\\HYPLAM32.VPH): error %lu", dir.c_str(), GetLastError());
    if (!h || ex.empty()) return wine_test_finish();
    ModuleExports m;
    const bool bound = BindExports(h, m);
    ok(bound, "all exports found");
    if (!bound) return wine_test_finish();

    std::vector<double> load_ms;
    for (int i = 0; i < loads; ++i) {
        double s = Start(m);
        ok(s >= 0, "load %d of the lexicon in %s", i + 1, dir.c_str());
        if (s < 0) return wine_test_finish();
        load_ms.push_back(s * 1e3);
        if (i + 1 < loads) m.terminate();
    }

    size_t refused = 0;
    for (auto& e : ex) refused += m.hyphenate(e.data()) != 1;  // warm-up
    ok(refused == 0, "the module refused %u of %u words", unsigned(refused), unsigned(ex.size()));
    std::vector<double> wps;
    for (int r = 0; r < rounds; ++r) {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        for (auto& e : ex) m.hyphenate(e.data());
        QueryPerformanceCounter(&t1);
        wps.push_back(double(ex.size()) / Seconds(t0, t1));
    }
    ok(m.terminate() == 1, "VPHYPH_Terminate");
    FreeLibrary(h);

    if (rounds > 0) {
        std::printf("wine words/s: %.2fM (median of %d rounds, min %.2fM, max %.2fM)\n", Median(wps) / 1e6, rounds,
                    *std::min_element(wps.begin(), wps.end()) / 1e6, *std::max_element(wps.begin(), wps.end()) / 1e6);
    }
    std::printf("wine lexicon load: %.3f ms (median of %d, min %.3f, max %.3f)\n", Median(load_ms), loads,
                *std::min_element(load_ms.begin(), load_ms.end()), *std::max_element(load_ms.begin(), load_ms.end()));
    return wine_test_finish();
}
