// The real HYPLAM32.VPH under load, as the host uses it: LoadLibrary from a directory with
// a lexicon, then CYCLES host sessions (Init, Capabilities, InitLanguage, WORDS words,
// Terminate) in one process. Half the words are random bytes, half real-looking Czech
// words. Every result is checked against what the host relies on, and the process's heap
// and private memory after each session must stay where the first session left them.
//
//   dll_stress DLL SCRATCH_DIR [CYCLES [WORDS]]      (defaults 50 and 300000)
#include <windows.h>
#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "module_loader.h"
#include "tables/lexicon_header.h"
#include "wine_test.h"

namespace {

// Runs generated words through the module in repeated sessions and checks each answer against
// rules worked out here. main writes a lexicon beside a copy of the DLL, loads the copy, and for
// each word fills a two-half exchange, keeps a copy, calls hyphenate and passes both states to
// CheckWord. Measure is called around each session, with the state after the first one as the
// baseline for leaks. The generators share the single state rng, so adding or reordering draws
// changes all later words.
constexpr uint8_t Keep = WordExchangeKeep, Marker = WordExchangeBreak;
constexpr size_t Half = WordExchangeHalf;

// Heap growth a session may leave behind: none is expected; the margin covers the C
// runtime's own buffers (stdout), which the loop does not touch after the first session.
constexpr int64_t HeapTolerance = 4096;
// Wider than the heap margin because committed memory moves in whole pages and a heap may keep
// freed pages; it is applied once, after the last session.
constexpr int64_t PrivateTolerance = 256 * 1024;

// The seed must not be zero, since the shifts and XORs in Next would then yield zero forever.
// Being fixed, it repeats the same words on each run with the same arguments.
uint32_t rng = 2463534242u;
uint32_t Next() {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return rng;
}
// Gives 0 to n - 1; n must not be zero.
uint32_t Below(uint32_t n) { return Next() % n; }

// Pieces of Czech words in Windows-1250: onsets, nuclei, codas, prefixes and endings.
const char* const Onsets[] = {"", "", "p", "r", "n", "k", "st", "pr", "tr", "ch", "d", "z", "m", "l", "v",
                              "s", "h", "b", "t", "j", "\xE8", "\xF8", "\x9A", "\x9E", "\xF2", "\x9D", "\xEF",
                              "sk", "zd", "kr", "dn", "ps", "vl", "hl", "br", "sm", "sp", "zn", "p\xF8",
                              "k\xF8", "\xE8t", "dz", "d\x9E", "c"};
// Repeated entries weight the draw: "a" fills 2 of 22 places and so comes up about once in 11. The
// consonants r and l stand here as syllabic nuclei.
const char* const Nuclei[] = {"a", "e", "i", "o", "u", "y", "\xE1", "\xE9", "\xED", "\xF3", "\xFA", "\xF9",
                              "\xFD", "\xEC", "ou", "au", "r", "l", "a", "e", "o", "i"};
// Four of the 16 entries are empty, and CzechWord draws from here for one syllable in three, so
// about a quarter of the syllables get a coda.
const char* const Codas[] = {"", "", "", "", "n", "s", "k", "st", "t", "l", "m", "j", "ch", "r", "\x9E", "\x9A"};
// The split literals are needed: a hex escape takes in every hex digit that follows, so an "e"
// directly behind \xF8 would become part of the number.
const char* const Prefixes[] = {"nej", "ne", "roz", "p\xF8" "e", "p\xF8i", "vy", "za", "po", "od", "bez",
                                "pod", "nad", "v\x9A" "e", "pro", "do"};
const char* const Endings[] = {"ost", "n\xED", "sk\xFD", "ka", "ce", "ami", "ovat", "\xECj\x9A\xED", "tmi"};

// Windows-1250 capitals lie 0x20 below their small letters in the upper block, so 0xE8 becomes
// 0xC8, but only 0x10 below for 0x9A, 0x9D and 0x9E. The excluded 0xF7 and 0xFF are not letters.
uint8_t Upper(uint8_t c) {
    if (c >= 'a' && c <= 'z') return uint8_t(c - 0x20);
    if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return uint8_t(c - 0x20);
    if (c == 0x9A || c == 0x9D || c == 0x9E) return uint8_t(c - 0x10);
    return c;
}

// Stops at 70 bytes, inside CzechWord's 80-byte buffer, even if that cuts a piece short. It writes
// no NUL; the length alone marks the end.
void Append(char* w, size_t* len, const char* s) {
    for (; *s && *len < 70; ++s) w[(*len)++] = *s;
}

// A real-looking word of at most 63 bytes and at least 3 letters, NUL-ended; sometimes
// capitalised or in capitals, sometimes with a 0x16 in it.
void CzechWord(uint8_t* out) {
    char w[80];
    size_t len = 0;
    if (Below(4) == 0) Append(w, &len, Prefixes[Below(sizeof Prefixes / sizeof *Prefixes)]);
    const uint32_t syllables = 1 + Below(5);
    for (uint32_t s = 0; s < syllables; ++s) {
        Append(w, &len, Onsets[Below(sizeof Onsets / sizeof *Onsets)]);
        Append(w, &len, Nuclei[Below(sizeof Nuclei / sizeof *Nuclei)]);
        if (Below(3) == 0) Append(w, &len, Codas[Below(sizeof Codas / sizeof *Codas)]);
    }
    if (Below(3) == 0) Append(w, &len, Endings[Below(sizeof Endings / sizeof *Endings)]);
    while (len < 3) w[len++] = 'a';
    // With the padding above, this leaves 3 to 60 letters, so at most 60 letters, one Keep and the
    // NUL reach out.
    if (len > 60) len = 60;
    // Style 0 puts the whole word in capitals, style 1 only its first letter, and the other eight
    // leave it small.
    const uint32_t style = Below(10);
    for (size_t i = 0; i < len; ++i) {
        uint8_t c = uint8_t(w[i]);
        out[i] = style == 0 || (style == 1 && i == 0) ? Upper(c) : c;
    }
    if (Below(30) == 0) {  // a 0x16 somewhere, the word growing by one byte
        // The position runs from 0 to len inclusive, so the byte can also land before the first
        // letter or behind the last.
        const size_t at = Below(uint32_t(len + 1));
        std::memmove(out + at + 1, out + at, len - at);
        out[at] = Keep;
        ++len;
    }
    out[len] = 0;
}

// A whole exchange of random bytes; the NUL somewhere in the first 70 bytes, or nowhere in
// the input half.
void RandomBytes(uint8_t* exchange) {
    // Noise goes into the output half too, so CheckWord can tell a half that was written from one
    // left alone.
    for (size_t i = 0; i < WordExchangeSize; ++i) exchange[i] = uint8_t(Next());
    const uint32_t kind = Below(4);
    if (kind == 0) {
        // The OR turns a 0 into 1 and leaves other bytes as they are.
        for (size_t i = 0; i < Half; ++i) exchange[i] |= exchange[i] == 0;  // no NUL: the half is full
    } else {
        // The length is 0 to 69, so empty input occurs as well; bytes behind the NUL stay random.
        const uint32_t len = Below(70);
        for (uint32_t i = 0; i < len; ++i) exchange[i] |= exchange[i] == 0;
        exchange[len] = 0;
        if (kind == 1) {  // letters only, so that more of them reach the pattern stages
            // Byte 255 gives 255 % 26 = 21, the letter v. The loop ends before len and so keeps
            // the NUL.
            for (uint32_t i = 0; i < len; ++i) exchange[i] = uint8_t('a' + exchange[i] % 26);
        }
    }
}

bool IsLetter(uint8_t b) {  // the module's LetterMap, for the checks
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == 0x8A || (b >= 0x8C && b <= 0x8F) ||
           b == 0x9A || (b >= 0x9C && b <= 0x9F) || b == 0xA3 || b == 0xA5 || b == 0xAA || b == 0xAF ||
           b == 0xB3 || b == 0xB9 || b == 0xBA || b == 0xBC || b == 0xBE || b == 0xBF ||
           (b >= 0xC0 && b != 0xD7 && b != 0xF7 && b != 0xFF);
}

// What the host may rely on for one word; false (and a message once) when broken.
bool CheckWord(const uint8_t* before, const uint8_t* after, int32_t result, bool czech) {
    // The input half must come back unchanged whatever the verdict.
    if (std::memcmp(before, after, Half) != 0) return false;
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(before, 0, Half));
    // Input without a NUL must be refused with the output half untouched.
    if (!nul) return result == 0 && std::memcmp(before + Half, after + Half, Half) == 0;
    const size_t len = size_t(nul - before);
    size_t letters = 0;
    bool other = false;
    for (size_t i = 0; i < len; ++i) {
        // Keep counts neither as a letter nor as a foreign byte, so two letters around a Keep are
        // still too few.
        if (before[i] == Keep) continue;
        if (IsLetter(before[i])) ++letters; else other = true;
    }
    // A refused word must be copied to the output with its NUL. A Czech word never belongs here,
    // because CzechWord guarantees three letters and adds nothing foreign but Keep.
    if (other || letters < 3) return result == 0 && !czech && std::memcmp(after + Half, before, len + 1) == 0;
    if (result != 1) return false;
    const uint8_t* out = after + Half;
    // The NUL must be found inside the half first, since the loop below reads until it meets one.
    const void* end = std::memchr(out, 0, Half);
    if (!end) return false;
    size_t j = 0;
    // With the Markers skipped, the output must spell the input. For "doktor" returned as "dok",
    // Marker, "tor", j counts six matching bytes and equals len. A Marker must directly follow a
    // letter, so it cannot open the word.
    for (size_t i = 0; out[i]; ++i) {
        if (out[i] == Marker) {
            if (i == 0 || !IsLetter(out[i - 1])) return false;
            continue;
        }
        if (j >= len || out[i] != before[j]) return false;
        ++j;
    }
    // A smaller j means the output lost the end of the word.
    return j == len;
}

// Signed fields let a difference between two snapshots go negative when memory shrinks.
struct Memory {
    int64_t heap_busy;  // bytes in use in the process heap (LocalAlloc's blocks live there)
    int64_t private_bytes;
};

Memory Measure() {
    Memory m{0, 0};
    HANDLE heap = GetProcessHeap();
    PROCESS_HEAP_ENTRY e;
    // A null lpData makes HeapWalk start at the first entry; the lock keeps other threads from
    // changing the heap between steps.
    e.lpData = nullptr;
    HeapLock(heap);
    while (HeapWalk(heap, &e)) {
        // Only allocated blocks count; free ranges and region entries would hide a leak or look
        // like one.
        if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) m.heap_busy += e.cbData;
    }
    HeapUnlock(heap);
    PROCESS_MEMORY_COUNTERS_EX pmc;
    // PrivateUsage exists only in the extended structure, and cb tells the call which size it was
    // given. If the call fails, private_bytes stays 0.
    pmc.cb = sizeof pmc;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc)) {
        m.private_bytes = int64_t(pmc.PrivateUsage);
    }
    return m;
}

// Builds the whole text in memory, then writes it in one call. The count starts at the five fixed
// entries, so 395 generated ones bring it to 400.
bool WriteLexicon(const char* path, uint32_t* entries) {
    static char text[64 * 1024];
    size_t len = 0;
    // Text that no longer fits is dropped silently.
    auto put = [&](const char* s) { while (*s && len < sizeof text - 1) text[len++] = *s++; };
    put(LexiconHeader);
    put("doktor-\r\nnerv-\r\npa-ra.\r\nro-zum.\r\no-\r\n");
    *entries = 5;
    // The state is put back afterwards, so the lexicon's draws do not shift the sequence of test
    // words.
    uint32_t saved = rng;
    rng = 88172645u;  // the same lexicon every run
    for (; *entries < 400; ++*entries) {
        uint8_t w[80];
        CzechWord(w);
        for (size_t i = 0; w[i] && len < sizeof text - 3; ++i) {
            if (w[i] == Keep) continue;
            uint8_t c = w[i];
            if (c >= 'A' && c <= 'Z') c = uint8_t(c + 0x20);
            text[len++] = char(c);
            // A hyphen may follow any letter except one at index 0, the last letter included, as
            // in the fixed entry "doktor-".
            if (i > 0 && Below(3) == 0) text[len++] = '-';
        }
        if (Below(5) == 0) text[len++] = '.';
        put("\r\n");
    }
    rng = saved;
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    BOOL written = ::WriteFile(h, text, DWORD(len), &n, nullptr);
    CloseHandle(h);
    return written && n == len;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: dll_stress DLL SCRATCH_DIR [CYCLES [WORDS]]\n");
        return 2;
    }
    // Text that is no number gives 0. With 0 cycles no session runs, loaded_delta stays 0 and the
    // check that it is positive fails.
    const uint32_t cycles = argc > 3 ? uint32_t(std::atoi(argv[3])) : 50;
    const uint32_t words = argc > 4 ? uint32_t(std::atoi(argv[4])) : 300000;
    char dir[MAX_PATH], dll[MAX_PATH], lex[MAX_PATH];
    std::snprintf(dir, sizeof dir, "%s", argv[2]);
    // The result is ignored because the directory may already exist; if it could not be made, the
    // copy below reports the failure.
    CreateDirectoryA(dir, nullptr);
    std::snprintf(dll, sizeof dll, "%s\\HYPLAM32.VPH", dir);
    std::snprintf(lex, sizeof lex, "%s\\HYPLAM.LEX", dir);
    ok(CopyFileA(argv[1], dll, FALSE), "copy %s to %s: error %lu", argv[1], dll, GetLastError());
    uint32_t entries = 0;
    ok(WriteLexicon(lex, &entries), "write %s", lex);

    HMODULE module = LoadLibraryA(dll);
    ok(module != nullptr, "LoadLibrary(%s): error %lu", dll, GetLastError());
    if (!module) return wine_test_finish();
    ModuleExports x;
    const bool bound = BindExports(module, x);
    ok(bound, "all exports found");
    if (!bound) return wine_test_finish();

    std::printf("dll_stress: %u cycles of %u words, lexicon of %u entries\n", cycles, words, entries);
    // Flushed so that this line is not lost if the module crashes the process.
    std::fflush(stdout);
    Memory first{0, 0}, last{0, 0};
    int64_t loaded_delta = 0;
    uint64_t total = 0, accepted = 0;
    DWORD started = GetTickCount();
    for (uint32_t c = 1; c <= cycles; ++c) {
        const Memory idle = Measure();
        ok(x.init() == 1, "cycle %u: Init", c);
        uint8_t record[32];
        // Zeroed so that fields the module leaves unset read as 0 and fail the check below.
        std::memset(record, 0, sizeof record);
        x.capabilities(record);
        int32_t loaded, handle;
        std::memcpy(&loaded, record, 4);
        std::memcpy(&handle, record + 12, 4);
        ok(loaded == 1 && handle == 50007, "cycle %u: Capabilities loaded %ld handle %ld", c, long(loaded), long(handle));
        const Memory in_use = Measure();
        // The last two arguments each run from -1 to 4, the second moving on every six cycles:
        // cycle 8 passes 1 and 0. Any 36 consecutive cycles cover all pairs, so the default of 50
        // does too.
        ok(x.init_language(uint32_t(handle), 0, int32_t(c % 6) - 1, int32_t((c / 6) % 6) - 1) == 1,
           "cycle %u: InitLanguage", c);

        uint32_t bad = 0;
        for (uint32_t i = 0; i < words; ++i) {
            uint8_t exchange[WordExchangeSize], before[WordExchangeSize];
            const bool czech = i % 2 == 0;
            if (czech) {
                // The random fill comes first, so the bytes behind the word's NUL and the output
                // half hold noise, not zeros.
                for (size_t b = 0; b < WordExchangeSize; ++b) exchange[b] = uint8_t(Next());
                CzechWord(exchange);
            } else {
                RandomBytes(exchange);
            }
            // hyphenate works in place, so the copy must be taken before the call.
            std::memcpy(before, exchange, sizeof exchange);
            const int32_t result = x.hyphenate(exchange);
            accepted += result == 1;
            // bad rises for each failing word, but only the first in a session is printed.
            if (!CheckWord(before, exchange, result, czech) && bad++ == 0) {
                std::printf("cycle %u word %u (%s) result %ld: input", c, i, czech ? "Czech" : "random", long(result));
                for (size_t b = 0; b < Half && before[b]; ++b) std::printf(" %02X", before[b]);
                std::printf("\n");
            }
        }
        total += words;
        ok(bad == 0, "cycle %u: %u of %u words broke what the host relies on", c, bad, words);
        ok(x.terminate() == 1, "cycle %u: Terminate", c);
        const Memory after = Measure();
        // The first session sets the baseline, so memory allocated once and kept does not count as
        // growth. loaded_delta is what Init and Capabilities added to the heap.
        if (c == 1) {
            first = after;
            loaded_delta = in_use.heap_busy - idle.heap_busy;
        }
        last = after;
        if (c == 1 || c == cycles || c % 10 == 0) {
            std::printf("dll_stress: cycle %3u: heap in use %lld bytes (%lld with the lexicon), committed %lld KB\n", c,
                        static_cast<long long>(after.heap_busy), static_cast<long long>(in_use.heap_busy),
                        static_cast<long long>(after.private_bytes / 1024));
            std::fflush(stdout);
        }
        // Checked in each session, so the message shows the cycle in which growth passed the
        // margin; shrinking is accepted.
        ok(after.heap_busy - first.heap_busy <= HeapTolerance, "cycle %u: heap grew by %lld bytes", c,
           static_cast<long long>(after.heap_busy - first.heap_busy));
    }
    const DWORD ms = GetTickCount() - started;
    // This gives the leak check its meaning: if the lexicon did not show up in the process heap, a
    // steady heap would say nothing about its release.
    ok(loaded_delta > 0, "the lexicon's blocks show in the heap while loaded (%lld bytes)",
       static_cast<long long>(loaded_delta));
    ok(last.private_bytes - first.private_bytes <= PrivateTolerance, "committed memory (PrivateUsage) grew by %lld bytes",
       static_cast<long long>(last.private_bytes - first.private_bytes));
    std::printf("dll_stress: %llu words (%llu accepted) in %lu ms; lexicon blocks %lld bytes; after cycle 1 vs %u: "
                "heap %+lld bytes, committed %+lld KB\n",
                static_cast<unsigned long long>(total), static_cast<unsigned long long>(accepted),
                static_cast<unsigned long>(ms), static_cast<long long>(loaded_delta), cycles,
                static_cast<long long>(last.heap_busy - first.heap_busy),
                static_cast<long long>((last.private_bytes - first.private_bytes) / 1024));
    // The pointers in x are invalid once the module is unloaded, so this has to follow the last
    // session.
    ok(FreeLibrary(module), "FreeLibrary");
    return wine_test_finish();
}
