#include "lexicon_store.h"

#include <cstring>

#include "lexicon_index.h"
#include "module_state.h"
#include "tables/lexicon_header.h"

platform::Block LexBuckets[LexBucketCount];
uint16_t LexiconUsers = 0;

namespace {

char LexiconPath[LexiconPathSize];
// Bytes used in each bucket (entries and their NULs, without the closing NUL). Wider than
// the 16 bits the file format suggests, so that an oversized bucket loses nothing.
uint32_t LexBucketLen[LexBucketCount];
// Size of each bucket's block while the file is read. A block grows by doubling, so that
// storing n bytes costs O(n) copying however the entries fall into buckets; the load trims
// every block to its exact size when the file is complete.
uint32_t LexBucketSize[LexBucketCount];

constexpr uint32_t ReadBufferData = WordBufferSize - 1;  // room for the NUL behind an entry
static_assert(LexMaxEntry + 1 == ReadBufferData, "a 126-byte entry and one look-ahead byte fit");
constexpr uint32_t LexiconBodyLimit = LexiconFileLimit - LexiconHeaderLen;

inline bool IsSeparator(uint8_t b) { return b <= 0x20; }

void FreeAllBuckets() {
    ClearLexiconIndex();
    for (platform::Block& b : LexBuckets) {
        if (b) platform::Free(b);
        b = nullptr;
    }
}

// Appends one NUL-terminated entry of `len` bytes to its bucket; false when out of memory.
bool StoreEntry(const uint8_t* entry, uint32_t len) {
    int b = LexBucketOf(entry[0]);
    const uint32_t need = LexBucketLen[b] + len + 2;  // with room for the closing NUL
    if (LexBucketLen[b] == 0) {
        LexBuckets[b] = platform::AllocZeroed(need);
        if (!LexBuckets[b]) return false;
        LexBucketSize[b] = need;
    } else if (need > LexBucketSize[b]) {
        // A bucket never holds more than the body, so doubling stops at the body's limit.
        uint32_t size = LexBucketSize[b] < LexiconBodyLimit / 2 ? LexBucketSize[b] * 2 : LexiconBodyLimit;
        if (size < need) size = need;
        if (!platform::Grow(LexBuckets[b], size)) return false;
        LexBucketSize[b] = size;
    }
    uint8_t* data = platform::Lock(LexBuckets[b]);
    std::memcpy(data + LexBucketLen[b], entry, len + 1);
    platform::Unlock(LexBuckets[b]);
    LexBucketLen[b] += len + 1;
    return true;
}

// Trims every block to its entries and the closing NUL, and writes that NUL; false when a
// block cannot be resized.
bool CloseBuckets() {
    for (int b = 0; b < LexBucketCount; ++b) {
        if (!LexBuckets[b]) continue;
        const uint32_t size = LexBucketLen[b] + 1;
        if (size != LexBucketSize[b] && !platform::Grow(LexBuckets[b], size)) return false;
        LexBucketSize[b] = size;
        uint8_t* data = platform::Lock(LexBuckets[b]);
        data[LexBucketLen[b]] = 0;
        platform::Unlock(LexBuckets[b]);
    }
    return true;
}

// Reads the body through NormWord in pieces and stores every entry. Returns the load status.
int16_t ReadBody(platform::File file) {
    uint8_t* const buf = NormWord;
    uint32_t held = 0;      // bytes of file data at the start of buf
    uint32_t body = 0;      // bytes of the body read so far
    bool skipping = false;  // inside a run too long to be an entry
    for (;;) {
        // Never more than one byte past the limit: enough to tell that the file goes on.
        uint32_t want = ReadBufferData - held;
        if (want > LexiconBodyLimit + 1 - body) want = LexiconBodyLimit + 1 - body;
        uint32_t got = 0;
        if (!platform::Read(file, buf + held, want, &got)) return 2;
        if (got == 0) break;
        body += got;
        if (body > LexiconBodyLimit) return 2;
        held += got;
        uint32_t i = 0;
        uint32_t keep = 0;  // bytes of an unfinished entry moved to the start
        while (i < held) {
            if (skipping) {
                while (i < held && !IsSeparator(buf[i])) ++i;
                if (i == held) break;
                skipping = false;
            }
            if (IsSeparator(buf[i])) {
                ++i;
                continue;
            }
            uint32_t start = i;
            while (i < held && !IsSeparator(buf[i])) ++i;
            if (i < held) {
                buf[i] = 0;
                if (!StoreEntry(buf + start, i - start)) return 1;
                ++i;
            } else if (i - start > LexMaxEntry) {
                skipping = true;
            } else {
                keep = i - start;
                std::memmove(buf, buf + start, keep);
            }
        }
        held = keep;
    }
    if (held > 0) {  // the last entry needs no separator behind it
        buf[held] = 0;
        if (!StoreEntry(buf, held)) return 1;
    }
    return 0;
}

}  // namespace

int16_t LoadLexicon(const char* path, int16_t language) {
    if (language != LexiconLanguage) return 2;
    if (LexiconUsers != 0) {
        ++LexiconUsers;
        return 0;
    }
    for (int b = 0; b < LexBucketCount; ++b) {
        LexBuckets[b] = nullptr;
        LexBucketLen[b] = 0;
        LexBucketSize[b] = 0;
    }
    if (std::strlen(path) >= sizeof LexiconPath) return 3;
    if (platform::FileApisAreAnsi()) {
        std::strcpy(LexiconPath, path);
    } else {
        platform::PathToOem(path, LexiconPath);
    }
    platform::File file = platform::OpenForRead(LexiconPath);
    if (!file) return 3;

    uint32_t got = 0;
    if (!platform::Read(file, NormWord, LexiconHeaderLen, &got) || got != uint32_t(LexiconHeaderLen)) {
        platform::Close(file);
        return 2;
    }
    NormWord[LexiconHeaderLen] = 0;
    std::memcpy(NormWord + LexiconEditionAt, "1994", 4);
    if (std::memcmp(NormWord, LexiconHeader, LexiconHeaderLen) != 0) {
        platform::Close(file);
        return 2;
    }

    int16_t status = ReadBody(file);
    platform::Close(file);
    if (status == 0 && !CloseBuckets()) status = 1;
    if (status != 0) {
        FreeAllBuckets();
        return status;
    }
    BuildLexiconIndex();
    LexiconUsers = 1;
    return 0;
}

int16_t UnloadLexicon(int16_t language) {
    if (LexiconUsers == 0 || language != LexiconLanguage) return 2;
    if (--LexiconUsers > 0) return 0;
    FreeAllBuckets();
    return 0;
}
