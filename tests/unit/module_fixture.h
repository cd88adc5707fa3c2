// Shared set-up for the native module tests: a clean module before every test, lexicon
// files held in memory, and a readable view of the buckets.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exports.h"
#include "lexicon_store.h"
#include "module_state.h"
#include "platform_native.h"
#include "tables/lexicon_header.h"

inline std::string WithHeader(const std::string& body) { return std::string(LexiconHeader) + body; }

// Keeps the bytes of the memory file alive while the test runs.
inline void PutFile(const char* path, const std::string& bytes) {
    static std::string storage[8];
    static int next = 0;
    std::string& s = storage[next++ % 8];
    s = bytes;
    platform_native::SetMemoryFile(path, reinterpret_cast<const uint8_t*>(s.data()), uint32_t(s.size()));
}

inline LoadStatus LoadBody(const std::string& body) {
    PutFile("HYPLAM.LEX", WithHeader(body));
    return LoadLexicon("HYPLAM.LEX", LexiconLanguage);
}

// The entries of bucket b as stored, checking the block's layout on the way: each entry
// NUL-ended, one closing NUL, and the block exactly that long.
inline std::vector<std::string> BucketEntries(int b) {
    std::vector<std::string> entries;
    if (!LexiconState.LexBuckets[b]) return entries;
    uint32_t size = platform_native::BlockSize(LexiconState.LexBuckets[b]);
    const uint8_t* data = platform::Lock(LexiconState.LexBuckets[b]);
    uint32_t i = 0;
    while (i < size && data[i] != 0) {
        uint32_t start = i;
        while (i < size && data[i] != 0) ++i;
        entries.emplace_back(reinterpret_cast<const char*>(data + start), i - start);
        ++i;
    }
    EXPECT_EQ(i + 1, size) << "bucket " << b << " is not closed by exactly one NUL at its end";
    platform::Unlock(LexiconState.LexBuckets[b]);
    return entries;
}

inline int AllocatedBuckets() {
    int n = 0;
    for (platform::Block b : LexiconState.LexBuckets) n += b != nullptr;
    return n;
}

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ResetModule(); }
    void TearDown() override {
        ResetModule();
        EXPECT_EQ(platform_native::Recorded().live_blocks, 0) << "blocks leaked";
        EXPECT_EQ(platform_native::Recorded().open_files, 0) << "files left open";
        EXPECT_EQ(platform_native::Recorded().locked_blocks, 0) << "blocks left locked";
    }
};
