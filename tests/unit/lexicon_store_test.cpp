/*
 * Loads lexicon files through the real loader and compares the resulting buckets, status codes and
 * resource counts with what the file's bytes demand. Most files live in memory, where the platform
 * layer can also cut reads into pieces or make a chosen read or block request fail; the pipe and
 * directory tests use real paths. A load checks the header, sorts the entries into buckets by
 * first byte and counts one user, and a further load only adds a user. Tests that load again
 * therefore unload or reset the module first. After a refused or failed load, no bucket, block or
 * open file may remain.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <thread>

#include "module_fixture.h"

namespace {

using Buckets = std::map<int, std::vector<std::string>>;

// Empty buckets are left out of the map, so a comparison also proves that no unexpected bucket was
// filled. BucketEntries checks the block's layout while reading.
Buckets AllBuckets() {
    Buckets all;
    for (int b = 0; b < LexBucketCount; ++b) {
        std::vector<std::string> e = BucketEntries(b);
        if (!e.empty()) all[b] = e;
        // A bucket without entries must have a null handle; an allocated block holding only its
        // closing NUL breaks that rule.
        if (LexiconState.LexBuckets[b]) {
            EXPECT_FALSE(e.empty()) << "bucket " << b << " has a block but no entry";
        }
    }
    return all;
}

// The expected lists are in file order, since entries of one bucket are stored as they come,
// duplicates included.
struct LayoutCase {
    const char* name;
    std::string body;
    Buckets expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// These two lengths sit on either side of the limit: 126 bytes is the longest entry kept, 127 the
// shortest run dropped.
const std::string Long126(126, 'k');  // 'k' is 107: bucket 7
const std::string Long127(127, 'k');

class LexiconLayout : public ModuleTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LexiconLayout, BodyBytesGiveTheseBuckets) {
    const LayoutCase& c = GetParam();
    ASSERT_EQ(LoadBody(c.body), LexiconLoaded);
    EXPECT_EQ(LexiconState.LexiconUsers, 1);
    EXPECT_EQ(AllBuckets(), c.expected);
    // The file is closed by the time the load returns; the buckets do not depend on it.
    EXPECT_EQ(platform_native::Recorded().open_files, 0);
}

// A bucket's number is the entry's first byte modulo 20: 'a' is 97 and gives 17, and 0xE8 is 232
// and gives 12, the same as 'p' (112). The byte must be taken as unsigned, since as a signed value
// 0xE8 is -24. The separators used here run from NUL to the blank, while 0xA0 begins an entry.
// Literals such as "\xE8" "a" are split because the hex escape would otherwise take in the 'a'.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LexiconLayout,
    ::testing::Values(
        LayoutCase{"two_lines_crlf", "ab cd\r\nef gh\r\n", {{17, {"ab"}}, {19, {"cd"}}, {1, {"ef"}}, {3, {"gh"}}}},
        LayoutCase{"same_bucket_keeps_file_order", "ab u-x", {{17, {"ab", "u-x"}}}},
        LayoutCase{"high_bytes_by_value",
                   "\xE8" "a p \xF8" "a \x9A" "a \x9E" "a b \xA0" "x",
                   {{12, {"\xE8" "a", "p"}}, {8, {"\xF8" "a"}}, {14, {"\x9A" "a"}}, {18, {"\x9E" "a", "b"}}, {0, {"\xA0" "x"}}}},
        LayoutCase{"last_entry_without_separator", "ab\ncd", {{17, {"ab"}}, {19, {"cd"}}}},
        LayoutCase{"separators_everywhere",
                   std::string(300, '\n') + "ab" + std::string(200, '\0') + "\t\x1F cd" + std::string(500, ' '),
                   {{17, {"ab"}}, {19, {"cd"}}}},
        LayoutCase{"duplicates_stored_each_time", "ab ab ab", {{17, {"ab", "ab", "ab"}}}},
        LayoutCase{"empty_body", "", {}},
        LayoutCase{"separators_only", std::string(1000, '\r'), {}},
        LayoutCase{"entry_of_126_bytes_kept", "a " + Long126 + " b", {{17, {"a"}}, {7, {Long126}}, {18, {"b"}}}},
        LayoutCase{"run_of_127_bytes_skipped", "a " + Long127 + " b", {{17, {"a"}}, {18, {"b"}}}},
        LayoutCase{"long_run_at_end_skipped", "a " + std::string(1000, 'z'), {{17, {"a"}}}},
        LayoutCase{"long_run_then_entry", std::string(400, 'z') + "\nb", {{18, {"b"}}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Wherever the pieces of the reads end, also where a full read buffer ends, an entry of
// 126 bytes is stored whole and a run of 127 is dropped whole, and the entries around them
// are untouched.
TEST_F(ModuleTest, EntryAt126BytesSurvivesEveryPieceBoundary) {
    // The leading blanks shift both long runs against the read boundaries. An ASSERT in the lambda
    // leaves only that one check, and the loops go on with the next combination.
    auto check = [](uint32_t piece, uint32_t lead) {
        std::string body = std::string(lead, ' ') + Long126 + "\n" + Long127 + " ab";
        // A lexicon still loaded from the previous round would make the next load only add a user
        // and read nothing.
        ResetModule();
        const uint32_t pieces[] = {LexiconHeaderLen, piece};  // the header comes in one read
        platform_native::SetReadPieces(pieces, 2);
        ASSERT_EQ(LoadBody(body), LexiconLoaded) << "piece " << piece << " lead " << lead;
        Buckets expected{{7, {Long126}}, {17, {"ab"}}};
        ASSERT_EQ(AllBuckets(), expected) << "piece " << piece << " lead " << lead;
    };
    for (uint32_t piece = 1; piece <= 127; piece += 7) {
        for (uint32_t lead = 0; lead < 130; lead += 3) check(piece, lead);
    }
    // After the blanks come 126 + 1 + 127 + 3 = 257 bytes. At the smallest lead they end 3 bytes
    // before the first full piece does, and at the largest that piece ends within the blanks, so
    // its end passes over every position in both runs.
    for (uint32_t lead = LexReadPiece - 260; lead <= LexReadPiece + 2; ++lead) check(LexReadPiece, lead);
}

TEST_F(ModuleTest, PiecesOfChangingSizesGiveTheSameBuckets) {
    std::string body;
    // Every third entry ends in a blank and the others in CR LF, so piece ends also fall between
    // the two bytes of a line end. All entries begin with 'e' (101) and land in bucket 1.
    for (int i = 0; i < 300; ++i) body += "e" + std::to_string(i * 37) + (i % 3 ? "\r\n" : " ");
    ASSERT_EQ(LoadBody(body), LexiconLoaded);
    // The load without set piece sizes is the reference for the split one.
    Buckets whole = AllBuckets();
    const uint32_t pieces[] = {LexiconHeaderLen, 1, 2, 127, 5, 64, 3, 126, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
    ResetModule();
    platform_native::SetReadPieces(pieces, 20);
    ASSERT_EQ(LoadBody(body), LexiconLoaded);
    EXPECT_EQ(AllBuckets(), whole);
}

TEST_F(ModuleTest, BucketOver64KiBLosesNothing) {
    std::string body;
    const std::string entry(100, 'a');
    for (int i = 0; i < 1000; ++i) body += entry + "\n";  // 101,001 bytes in bucket 17
    ASSERT_EQ(LoadBody(body), LexiconLoaded);
    std::vector<std::string> e = BucketEntries(17);
    EXPECT_EQ(e.size(), 1000u);
    // A size kept in 16 bits would wrap from 101,001 to 35,465.
    EXPECT_EQ(platform_native::BlockSize(LexiconState.LexBuckets[17]), 1000u * 101 + 1);
}

// The largest file the loader takes, built as the costliest kind: entries of 100 bytes, all
// in one bucket, so that its block grows through every size up to the whole body. The
// bytes past the last entry are separators, so that the file's size alone decides.
std::string LexiconOfSize(uint32_t size) {
    std::string file = LexiconHeader;
    const std::string entry = std::string(100, 'a') + "\n";  // bucket 17
    while (file.size() + entry.size() <= size) file += entry;
    // The loop stops with fewer than 101 bytes to go, and this fills them. The size must be at
    // least the header's length, or the header itself would be cut.
    file.resize(size, '\n');
    return file;
}

TEST_F(ModuleTest, LexiconAtTheSizeLimitLoadsWholeAndOneByteMoreIsRefused) {
    const std::string at_limit = LexiconOfSize(LexiconFileLimit);
    // The division drops the padding, giving the same count as the loop that built the file.
    const uint32_t entries = uint32_t((at_limit.size() - LexiconHeaderLen) / 101);
    PutFile("HYPLAM.LEX", at_limit);
    ASSERT_EQ(LoadLexicon("HYPLAM.LEX", LexiconLanguage), LexiconLoaded);
    EXPECT_EQ(AllocatedBuckets(), 1);
    // Each entry takes its 100 bytes and a NUL, and one more NUL closes the block. Any spare room
    // from growing must be gone after the load.
    EXPECT_EQ(platform_native::BlockSize(LexiconState.LexBuckets[17]), entries * 101 + 1) << "block not trimmed";
    EXPECT_EQ(BucketEntries(17).size(), entries);
    EXPECT_LT(platform_native::Recorded().block_requests, 32u) << "the block grew entry by entry";
    EXPECT_EQ(UnloadLexicon(LexiconLanguage), LexiconUnloaded);

    // The extra bytes are separators in two cases and entries in one, so the refusal rests on the
    // size and not on what follows the limit.
    for (const char* beyond : {"\n", "ab cd", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"}) {
        platform_native::Reset();
        PutFile("HYPLAM.LEX", at_limit + beyond);
        EXPECT_EQ(LoadLexicon("HYPLAM.LEX", LexiconLanguage), LexiconRefused) << std::strlen(beyond) << " bytes over";
        // One byte past the limit is all it takes to tell a file that is too long from one exactly
        // at the limit.
        EXPECT_EQ(platform_native::Recorded().bytes_read, LexiconFileLimit + 1) << "read on past the limit";
        EXPECT_EQ(AllocatedBuckets(), 0);
        EXPECT_EQ(LexiconState.LexiconUsers, 0);
        EXPECT_EQ(platform_native::Recorded().live_blocks, 0);
        EXPECT_EQ(platform_native::Recorded().open_files, 0);
    }
}

// A lexicon path naming a pipe whose writer never stops: the loader reads up to the limit,
// refuses the file and closes it, and the writer sees its reader gone.
TEST_F(ModuleTest, EndlessPipeIsRefusedAtTheSizeLimit) {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char dir[] = "/tmp/hyplam-fifo-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string fifo = std::string(dir) + "/HYPLAM.LEX";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Writing to a pipe without a reader raises SIGPIPE, which would end the whole test program.
    // Ignored, it turns into a failed write, and that ends the writer's loop.
    void (*old_handler)(int) = std::signal(SIGPIPE, SIG_IGN);
    uint64_t written = 0;
    // Opening a pipe blocks until the other end is opened too, so writer and loader need separate
    // threads.
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        std::string chunk;
        while (chunk.size() < 65536) chunk += "ab cd ef-gh\r\n";
        if (write(fd, LexiconHeader, LexiconHeaderLen) == LexiconHeaderLen) {
            written = LexiconHeaderLen;
            for (ssize_t n; (n = write(fd, chunk.data(), chunk.size())) > 0;) written += uint64_t(n);
        }
        close(fd);
    });
    const LoadStatus status = LoadLexicon(fifo.c_str(), LexiconLanguage);
    // The join comes before any check: the writer stops only once the loader has closed its end,
    // and the count of written bytes may be read here only after the thread has ended.
    writer.join();
    std::signal(SIGPIPE, old_handler);
    unlink(fifo.c_str());
    rmdir(dir);
    EXPECT_EQ(status, LexiconRefused);
    EXPECT_EQ(AllocatedBuckets(), 0);
    EXPECT_EQ(platform_native::Recorded().live_blocks, 0);
    EXPECT_EQ(platform_native::Recorded().open_files, 0);
    // More bytes than the limit went into the pipe, so the refusal came from the size and not from
    // an early end of the data.
    EXPECT_GT(written, uint64_t(LexiconFileLimit)) << "the pipe ended before the limit";
}

struct HeaderCase {
    const char* name;
    std::string file;
    LoadStatus status;
};

// The replacement may be shorter than the part it replaces, which moves the rest of the header
// forward.
std::string HeaderWith(size_t at, const std::string& replacement, size_t len) {
    std::string h = LexiconHeader;
    return h.replace(at, len, replacement);
}

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class LexiconHeaderVariants : public ModuleTest, public ::testing::WithParamInterface<HeaderCase> {};

// A refused header must leave no user and no bucket behind, and the file is closed whatever the
// outcome.
TEST_P(LexiconHeaderVariants, AcceptedOrRefused) {
    PutFile("HYPLAM.LEX", GetParam().file);
    EXPECT_EQ(LoadLexicon("HYPLAM.LEX", LexiconLanguage), GetParam().status);
    EXPECT_EQ(LexiconState.LexiconUsers, GetParam().status == LexiconLoaded ? 1 : 0);
    EXPECT_EQ(platform_native::Recorded().open_files, 0);
    if (GetParam().status != LexiconLoaded) {
        EXPECT_EQ(AllocatedBuckets(), 0);
    }
}

// The four bytes from offset 48 may hold anything; changes elsewhere are refused. Where a
// replacement shortens the header to 54 bytes, the body adds three, so the file has 57 and is
// refused for its content, not for being shorter than 55.
INSTANTIATE_TEST_SUITE_P(
    Variants, LexiconHeaderVariants,
    ::testing::Values(
        HeaderCase{"edition_1998", HeaderWith(48, "1998", 4) + "ab", LexiconLoaded},
        HeaderCase{"edition_any_bytes", HeaderWith(48, "\x01\xFF" "zz", 4), LexiconLoaded},
        HeaderCase{"lower_case_czech", HeaderWith(9, "c", 1) + "ab", LexiconRefused},
        HeaderCase{"one_blank_before_hyphenation", HeaderWith(14, " ", 2) + " ab", LexiconRefused},
        HeaderCase{"lf_line_end", HeaderWith(53, "\n", 2) + "\nab", LexiconRefused},
        HeaderCase{"no_full_stop", HeaderWith(52, " ", 1), LexiconRefused},
        HeaderCase{"shorter_than_55_bytes", std::string(LexiconHeader, 54), LexiconRefused},
        HeaderCase{"empty_file", "", LexiconRefused}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, MissingFileIsNotOpenedWithAllHandlesNull) {
    // The handle 1 belongs to no block, so the loader must overwrite it without freeing or locking
    // it, even when the file cannot be opened.
    for (platform::Block& b : LexiconState.LexBuckets) b = reinterpret_cast<platform::Block>(1);  // stale
    EXPECT_EQ(LoadLexicon("/nonexistent/HYPLAM.LEX", LexiconLanguage), LexiconNotOpened);
    EXPECT_EQ(AllocatedBuckets(), 0);
    EXPECT_EQ(LexiconState.LexiconUsers, 0);
}

TEST_F(ModuleTest, DirectoryInPlaceOfTheFileIsRefused) {
    LoadStatus status = LoadLexicon("/", LexiconLanguage);
    // Some systems refuse to open a directory and others, such as Linux, open it and fail the
    // read, so either status is right.
    EXPECT_TRUE(status == LexiconRefused || status == LexiconNotOpened) << status;
    EXPECT_EQ(LexiconState.LexiconUsers, 0);
}

TEST_F(ModuleTest, OtherLanguageTouchesNothing) {
    EXPECT_EQ(LoadBody("ab"), LexiconLoaded);
    const uint32_t opens = platform_native::Recorded().opens;
    platform::Block before = LexiconState.LexBuckets[17];
    // The language is checked before the user count, the buckets or the file are touched, both
    // with a lexicon loaded and, after the reset below, without one.
    EXPECT_EQ(LoadLexicon("HYPLAM.LEX", 1051), LexiconRefused);
    EXPECT_EQ(UnloadLexicon(1051), LexiconNotLoaded);
    EXPECT_EQ(LexiconState.LexiconUsers, 1);
    EXPECT_EQ(LexiconState.LexBuckets[17], before);
    EXPECT_EQ(platform_native::Recorded().opens, opens);
    ResetModule();
    EXPECT_EQ(LoadLexicon("HYPLAM.LEX", 1051), LexiconRefused);
    EXPECT_EQ(platform_native::Recorded().opens, 0u);
}

TEST_F(ModuleTest, UsersCountLoadsAndTheLastUnloadFrees) {
    ASSERT_EQ(LoadBody("ab cd"), LexiconLoaded);
    // The path is not looked at while a lexicon is loaded; this one names no file and the load
    // still succeeds.
    EXPECT_EQ(LoadLexicon("somewhere/else.lex", LexiconLanguage), LexiconLoaded);
    EXPECT_EQ(LexiconState.LexiconUsers, 2);
    EXPECT_EQ(platform_native::Recorded().opens, 1u) << "the second load must not open a file";
    EXPECT_EQ(UnloadLexicon(LexiconLanguage), LexiconUnloaded);
    EXPECT_EQ(AllocatedBuckets(), 2) << "one user left: buckets stay";
    EXPECT_EQ(UnloadLexicon(LexiconLanguage), LexiconUnloaded);
    EXPECT_EQ(AllocatedBuckets(), 0);
    EXPECT_EQ(platform_native::Recorded().live_blocks, 0);
    // With the count already at 0, an unload reports that nothing is loaded and the count does not
    // go below zero.
    EXPECT_EQ(UnloadLexicon(LexiconLanguage), LexiconNotLoaded);
}

// Every block request and every read of a load fails in turn: each run reports its status,
// leaves nothing allocated, open or loaded, and the next load starts from scratch.
TEST_F(ModuleTest, EveryFailurePointCleansUp) {
    std::string body;
    // 7919 shares no factor with 1000, so the 300 numbers all differ: 0, 919, 838 and so on. The
    // common first letter 'w' (119) puts every entry into bucket 19.
    for (int i = 0; i < 300; ++i) body += "w" + std::to_string(i * 7919 % 1000) + "-x\r\n";
    ASSERT_EQ(LoadBody(body), LexiconLoaded);
    const Buckets whole = AllBuckets();
    // A load without failures counts the requests and reads, and these counts set how many failure
    // points the loops below go through.
    const uint32_t requests = platform_native::Recorded().block_requests;
    const uint32_t reads = platform_native::Recorded().reads;
    // One bucket: its allocation, its growths and the final trim are all among them.
    ASSERT_EQ(AllBuckets().size(), 1u);
    ASSERT_GE(requests, 8u);
    ResetModule();

    struct Kind {
        void (*inject)(uint32_t);
        uint32_t points;
        // A failed read counts as a refused file; only a failed block request reports lack of
        // memory.
        LoadStatus status;
    } kinds[] = {{platform_native::FailBlockRequest, requests, LexiconOutOfMemory},
                 {platform_native::FailRead, reads, LexiconRefused}};
    for (const Kind& kind : kinds) {
        for (uint32_t n = 1; n <= kind.points; ++n) {
            PutFile("HYPLAM.LEX", WithHeader(body));
            kind.inject(n);
            ASSERT_EQ(LoadLexicon("HYPLAM.LEX", LexiconLanguage), kind.status) << "failure point " << n;
            ASSERT_EQ(AllocatedBuckets(), 0) << "failure point " << n;
            ASSERT_EQ(LexiconState.LexiconUsers, 0);
            ASSERT_EQ(platform_native::Recorded().live_blocks, 0) << "leak at failure point " << n;
            ASSERT_EQ(platform_native::Recorded().open_files, 0);
            // Only the platform layer is reset here, not the module, so the clean load that
            // follows works only if the failed one left the module's state in order.
            platform_native::Reset();
            PutFile("HYPLAM.LEX", WithHeader(body));
            ASSERT_EQ(LoadLexicon("HYPLAM.LEX", LexiconLanguage), LexiconLoaded);
            ASSERT_EQ(AllBuckets(), whole);
            ResetModule();
        }
    }
}

// The entries start three different buckets, 17, 19 and 1, so the third request fails while two
// blocks are already held.
TEST_F(ModuleTest, ThirdBlockFailingFreesTheTwoBefore) {
    PutFile("HYPLAM.LEX", WithHeader("ab cd ef"));
    platform_native::FailBlockRequest(3);
    EXPECT_EQ(LoadLexicon("HYPLAM.LEX", LexiconLanguage), LexiconOutOfMemory);
    EXPECT_EQ(AllocatedBuckets(), 0);
    EXPECT_EQ(platform_native::Recorded().live_blocks, 0);
    EXPECT_EQ(platform_native::Recorded().open_files, 0);
}

// The added 'O' makes a converted path recognisable. The target needs room for the path, this
// letter and the NUL.
void MarkOem(const char* from, char* into) {
    into[0] = 'O';
    std::strcpy(into + 1, from);
}

TEST_F(ModuleTest, OemFileApisConvertThePathFirst) {
    // The file exists only under the converted name, so a load that skipped the conversion would
    // not find it.
    PutFile("OC:\\HOST\\HYPLAM.LEX", WithHeader("ab"));
    platform_native::SetFileApisAnsi(false);
    platform_native::SetOemConverter(MarkOem);
    EXPECT_EQ(LoadLexicon("C:\\HOST\\HYPLAM.LEX", LexiconLanguage), LexiconLoaded);
    EXPECT_EQ(platform_native::Recorded().path_to_oem, 1u);
    EXPECT_STREQ(platform_native::Recorded().last_opened, "OC:\\HOST\\HYPLAM.LEX");
}

// Nothing is set here, so the test relies on the ANSI file functions being the state after a
// reset.
TEST_F(ModuleTest, AnsiFileApisUseThePathUnchanged) {
    PutFile("C:\\HOST\\HYPLAM.LEX", WithHeader("ab"));
    EXPECT_EQ(LoadLexicon("C:\\HOST\\HYPLAM.LEX", LexiconLanguage), LexiconLoaded);
    EXPECT_EQ(platform_native::Recorded().path_to_oem, 0u);
}

}  // namespace
