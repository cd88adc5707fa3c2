// Fault injection through the native platform layer: for a lexicon of a few hundred
// entries, every block allocation or growth is failed in turn, and every read in turn for
// each piece size from 1 to 127 bytes and for unlimited reads. Each failed load must give
// its status (out of memory, or refused for a read), leave every handle null, no lexicon user, no
// live block and no open file, and the next load must succeed with the whole lexicon.
// Prints the failure points tried; exits 1 on the first violation (CHECK aborts).
#include "fuzz_support.h"
#include "lexicon_index.h"

#include <cstring>

namespace {

constexpr char Path[] = "HYPLAM.LEX";

// A few hundred entries of lexicon shape (letters, '-', a final '.'), over every bucket,
// with the separators a hand-edited file has: CR LF, blank lines, TABs, blanks.
std::string MakeBody(uint32_t entries) {
    static const char* const Syllables[] = {"pa", "ro", "ne", "ko", "st", "\xE8" "e", "\xF8" "i", "\x9A" "a",
                                            "\x9E" "i", "v\xFD", "d\xEC", "mu", "tr", "le", "za", "by",
                                            "ch", "h\xE1", "\xF9" "m", "\xED" "k", "o", "u", "x", "j",
                                            "e", "gu", "i", "\xE9" "r"};
    constexpr uint32_t n = sizeof Syllables / sizeof Syllables[0];
    std::string body = "\r\n\r\n";
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (uint32_t e = 0; e < entries; ++e) {
        const uint32_t parts = 1 + next() % 4;
        for (uint32_t p = 0; p < parts; ++p) {
            body += Syllables[(e + next()) % n];
            if (p + 1 < parts || next() % 2) body += '-';
        }
        if (next() % 5 == 0) body += '.';
        static const char* const Gaps[] = {"\r\n", "\r\n", "\r\n\r\n", "\t", " ", "\r\n  \r\n"};
        body += Gaps[next() % 6];
    }
    return body + "zaver";  // the last entry without a separator behind it
}

struct Setup {
    const std::string& file;
    uint32_t piece;  // 0: unlimited
};

// The header in one read, the body in pieces; the list starts again with the next read.
void RestartPieces(const Setup& s) {
    const uint32_t pieces[] = {LexiconHeaderLen, s.piece};
    if (s.piece) platform_native::SetReadPieces(pieces, 2);
}

void Prepare(const Setup& s) {
    ResetModule();
    platform_native::SetMemoryFile(Path, reinterpret_cast<const uint8_t*>(s.file.data()), uint32_t(s.file.size()));
    RestartPieces(s);
}

// A load without faults: the whole lexicon, then unloaded. Returns the counts it used.
platform_native::Counts CleanLoad(const Setup& s, const ExpectedBuckets& want) {
    Prepare(s);
    CHECK(LoadLexicon(Path, LexiconLanguage) == LexiconLoaded, "a clean load failed (piece %u)", s.piece);
    platform_native::Counts used = platform_native::Recorded();
    CheckBuckets(want);
    CHECK(UnloadLexicon(LexiconLanguage) == LexiconUnloaded, "unload");
    CheckNothingHeld("after a clean load");
    return used;
}

// Fails the `point`-th request of one kind and checks the load and the one after it.
void FailAt(const Setup& s, const ExpectedBuckets& want, void (*fail)(uint32_t), uint32_t point, LoadStatus status) {
    Prepare(s);
    fail(point);
    const LoadStatus got = LoadLexicon(Path, LexiconLanguage);
    CHECK(got == status, "failure point %u (piece %u): status %d, expected %d", point, s.piece, got, status);
    CheckNothingHeld("after a failed load");
    fail(0);
    RestartPieces(s);
    const LoadStatus again = LoadLexicon(Path, LexiconLanguage);
    CHECK(again == LexiconLoaded, "the load after failure point %u (piece %u) gave %d", point, s.piece, again);
    CheckBuckets(want);
    CHECK(UnloadLexicon(LexiconLanguage) == LexiconUnloaded, "unload after recovery");
    CheckNothingHeld("after the recovery load");
}

}  // namespace

int main(int argc, char** argv) {
    const uint32_t entries = argc > 1 ? uint32_t(std::atoi(argv[1])) : 300;
    const std::string body = MakeBody(entries);
    const std::string file = ValidHeader() + body;
    const ExpectedBuckets want = EntriesOf(body);
    int used_buckets = 0;
    for (const std::vector<std::string>& b : want.of) used_buckets += !b.empty();

    uint64_t block_points = 0, read_points = 0, piece_sizes = 0;
    // Allocation and growth: their number does not depend on the pieces, but where the
    // load stands when one fails does; a few piece sizes cover both kinds of position.
    for (uint32_t piece : {0u, 1u, 2u, 55u, 126u, 127u}) {
        const Setup s{file, piece};
        const uint32_t requests = CleanLoad(s, want).block_requests;
        // The buckets' requests, and the index's.
        const uint32_t index = LexiconIndexRequests();
        CHECK(requests >= uint32_t(used_buckets) + index && requests <= MostBlockRequests(want) + index,
              "%u block requests for %d buckets", requests, used_buckets);
        for (uint32_t k = 1; k <= requests; ++k) {
            FailAt(s, want, platform_native::FailBlockRequest, k, LexiconOutOfMemory);
        }
        block_points += requests;
    }
    for (uint32_t piece = 0; piece <= 127; ++piece) {
        const Setup s{file, piece};
        const uint32_t reads = CleanLoad(s, want).reads;
        for (uint32_t k = 1; k <= reads; ++k) FailAt(s, want, platform_native::FailRead, k, LexiconRefused);
        read_points += reads;
        ++piece_sizes;
    }
    std::printf("fault injection: lexicon of %u entries (%zu body bytes, %d buckets)\n", want.entries, body.size(),
                used_buckets);
    std::printf("fault injection: %llu block failure points (6 piece sizes), %llu read failure points (%llu piece sizes)\n",
                static_cast<unsigned long long>(block_points), static_cast<unsigned long long>(read_points),
                static_cast<unsigned long long>(piece_sizes));
    std::printf("fault injection: %llu failure points, every one cleaned up and recovered\n",
                static_cast<unsigned long long>(block_points + read_points));
    return 0;
}
