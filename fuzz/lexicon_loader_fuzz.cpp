// The lexicon loader against any file, read in pieces of the fuzzer's choosing, with an
// optional injected fault. The result is held against a simple model of the format.
//
// Input: flags, fault point, piece count, piece sizes, then the file (the valid header is
// put in front when flag bit 0 is set).
#include "fuzz_support.h"
#include "lexicon_index.h"

#include <cstring>

namespace {

enum Flag : uint8_t {
    PrependHeader = 1 << 0,
    OemFileApis = 1 << 1,     // the path goes through the OEM conversion
    InjectFault = 1 << 2,
    FaultInRead = 1 << 3,     // else in a block allocation or growth
    PiecesFromHeader = 1 << 4, // the first piece limits the header read too
    WrongLanguageFirst = 1 << 5,
    LoadTwice = 1 << 6,
};

constexpr char Path[] = "C:\\HOST\\HYPLAM.LEX";

// The status a load of `file` must give when no fault strikes.
LoadStatus ExpectedStatus(const std::string& file, uint32_t header_piece) {
    if (file.size() < 55 || header_piece < 55) return LexiconRefused;
    std::string head = file.substr(0, 55);
    head.replace(48, 4, "1994");
    return head == ValidHeader() ? LexiconLoaded : LexiconRefused;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const uint8_t flags = in.Byte();
    const uint8_t fault_at = in.Byte();
    const uint32_t piece_count = in.Byte() % 16;
    uint32_t pieces[17];
    uint32_t n = 0;
    // A read that returns 0 bytes means the end of the file, so every piece is at least 1.
    if (!(flags & PiecesFromHeader) && piece_count > 0) pieces[n++] = 255;
    for (uint32_t i = 0; i < piece_count; ++i) pieces[n++] = (in.Byte() & 0x7F) + 1u;
    const uint32_t header_piece = (flags & PiecesFromHeader) && piece_count > 0 ? pieces[0] : 255;
    const std::string file = (flags & PrependHeader ? ValidHeader() : std::string()) + in.Rest();

    ResetModule();
    platform_native::SetMemoryFile(Path, reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size()));
    platform_native::SetFileApisAnsi(!(flags & OemFileApis));

    if (flags & WrongLanguageFirst) {
        CHECK(LoadLexicon(Path, 1051) == LexiconRefused, "another language must be refused");
        CHECK(platform_native::Recorded().opens == 0, "a refused language opened the file");
        CheckNothingHeld("after the refused language");
    }

    platform_native::SetReadPieces(pieces, n);
    const bool inject = (flags & InjectFault) && fault_at != 0;
    const bool in_read = flags & FaultInRead;
    if (inject) (in_read ? platform_native::FailRead : platform_native::FailBlockRequest)(fault_at);

    const LoadStatus status = LoadLexicon(Path, LexiconLanguage);
    const platform_native::Counts& c = platform_native::Recorded();
    const bool struck = inject && (in_read ? c.reads : c.block_requests) >= fault_at;
    const LoadStatus want =
        struck ? (in_read ? LexiconRefused : LexiconOutOfMemory) : ExpectedStatus(file, header_piece);
    CHECK(status == want, "load gave %d, expected %d", status, want);
    CHECK(c.open_files == 0, "the file was left open");
    CHECK(c.locked_blocks == LexiconIndexBlocks(), "a bucket was left locked");

    if (status != LexiconLoaded) {
        CheckNothingHeld("after a failed load");
        return 0;
    }
    const ExpectedBuckets expected = EntriesOf(file.substr(55));
    CHECK(c.block_requests <= MostBlockRequests(expected) + LexiconIndexRequests(), "%u block requests for %u entries: blocks grew entry by entry",
          c.block_requests, expected.entries);
    CHECK(LexiconState.LexiconUsers == 1, "LexiconUsers %u after a load", unsigned(LexiconState.LexiconUsers));
    CheckBuckets(expected);
    int32_t used = 0;
    for (const std::vector<std::string>& b : expected.of) used += !b.empty();
    CHECK(c.live_blocks == used + LexiconIndexBlocks(), "%d blocks live for %d buckets in use", c.live_blocks, used);

    if (flags & LoadTwice) {
        const uint32_t opens = c.opens;
        CHECK(LoadLexicon(Path, LexiconLanguage) == LexiconLoaded, "a second load must add a user");
        CHECK(c.opens == opens && LexiconState.LexiconUsers == 2, "a second load reopened the file or counted wrong");
        CHECK(UnloadLexicon(LexiconLanguage) == LexiconUnloaded && LexiconState.LexiconUsers == 1,
              "first unload of two");
        CheckBuckets(expected);
    }
    CHECK(UnloadLexicon(1051) == LexiconNotLoaded && LexiconState.LexiconUsers == 1,
          "unload of another language must be refused");
    CHECK(UnloadLexicon(LexiconLanguage) == LexiconUnloaded, "unload of a loaded lexicon");
    CheckNothingHeld("after the unload");
    CHECK(UnloadLexicon(LexiconLanguage) == LexiconNotLoaded, "unload with nothing loaded");
    return 0;
}
