// Shared by the fuzz targets and the fault-injection run: a clean module before every
// input, a check that aborts (so that libFuzzer saves the input as a crash), and a reader
// for the fuzzer's bytes that yields zeros once the input is used up.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exports.h"
#include "lexicon_store.h"
#include "module_state.h"
#include "platform.h"
#include "platform_native.h"
#include "tables/lexicon_header.h"

#define CHECK(cond, ...)                                                     \
    do {                                                                     \
        if (!(cond)) {                                                       \
            std::fprintf(stderr, "%s:%d: check failed: %s: ", __FILE__, __LINE__, #cond); \
            std::fprintf(stderr, __VA_ARGS__);                               \
            std::fprintf(stderr, "\n");                                      \
            std::abort();                                                    \
        }                                                                    \
    } while (0)

inline bool AllBucketsNull() {
    for (platform::Block b : LexiconState.LexBuckets) {
        if (b) return false;
    }
    return true;
}

// Nothing open, locked or allocated, and no lexicon user.
inline void CheckNothingHeld(const char* when) {
    const platform_native::Counts& c = platform_native::Recorded();
    CHECK(c.open_files == 0, "%s: %d files open", when, c.open_files);
    CHECK(c.locked_blocks == 0, "%s: %d blocks locked", when, c.locked_blocks);
    CHECK(c.live_blocks == 0, "%s: %d blocks live", when, c.live_blocks);
    CHECK(LexiconState.LexiconUsers == 0, "%s: LexiconUsers %u", when, unsigned(LexiconState.LexiconUsers));
    CHECK(AllBucketsNull(), "%s: a bucket handle is not null", when);
}

inline std::string ValidHeader() { return std::string(LexiconHeader, LexiconHeaderLen); }

class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return pos_ < size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int32_t Int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(Byte()) << (8 * i);
        return int32_t(v);
    }
    void Bytes(uint8_t* into, size_t n) {
        for (size_t i = 0; i < n; ++i) into[i] = Byte();
    }
    std::string Rest(size_t limit = SIZE_MAX) {
        size_t n = size_ - pos_ < limit ? size_ - pos_ : limit;
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The entries a body must give, bucket by bucket: the maximal runs of bytes above 0x20,
// in file order, runs longer than the longest entry dropped whole.
struct ExpectedBuckets {
    std::vector<std::string> of[LexBucketCount];
    uint32_t entries = 0;
};

inline ExpectedBuckets EntriesOf(const std::string& body) {
    ExpectedBuckets e;
    size_t i = 0;
    while (i < body.size()) {
        if (uint8_t(body[i]) <= 0x20) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < body.size() && uint8_t(body[i]) > 0x20) ++i;
        if (i - start <= 126) {
            e.of[uint8_t(body[start]) % 20].push_back(body.substr(start, i - start));
            ++e.entries;
        }
    }
    return e;
}

// The most block requests a load of these entries may make: per bucket its allocation, one
// growth per doubling of its block, and the trim to its exact size.
inline uint32_t MostBlockRequests(const ExpectedBuckets& want) {
    uint32_t most = 0;
    for (const std::vector<std::string>& entries : want.of) {
        if (entries.empty()) continue;
        size_t bytes = 1;
        for (const std::string& s : entries) bytes += s.size() + 1;
        most += 2;
        for (; bytes > 1; bytes >>= 1) ++most;
    }
    return most;
}

// Compares every bucket block with the expectation: null exactly when empty, exactly as
// long as its entries with their NULs plus the closing NUL, the entries in order.
inline void CheckBuckets(const ExpectedBuckets& want) {
    for (int b = 0; b < LexBucketCount; ++b) {
        const std::vector<std::string>& entries = want.of[b];
        if (entries.empty()) {
            CHECK(LexiconState.LexBuckets[b] == nullptr, "bucket %d should be empty", b);
            continue;
        }
        CHECK(LexiconState.LexBuckets[b] != nullptr, "bucket %d should hold %zu entries", b, entries.size());
        std::string image;
        for (const std::string& s : entries) image += s + '\0';
        image += '\0';
        uint32_t size = platform_native::BlockSize(LexiconState.LexBuckets[b]);
        CHECK(size == image.size(), "bucket %d is %u bytes, expected %zu", b, size, image.size());
        const uint8_t* data = platform::Lock(LexiconState.LexBuckets[b]);
        bool same = std::string(reinterpret_cast<const char*>(data), size) == image;
        platform::Unlock(LexiconState.LexBuckets[b]);
        CHECK(same, "bucket %d holds other bytes than its entries", b);
    }
}
