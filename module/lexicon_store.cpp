#include "lexicon_store.h"

#include <cstring>

#include "lexicon_index.h"
#include "module_state.h"
#include "tables/lexicon_header.h"

namespace {

char LexiconPath[LexiconPathSize];
// Bytes used in each bucket (entries and their NULs, without the closing NUL). Wider than
// the 16 bits the file format suggests, so that an oversized bucket loses nothing.
uint32_t LexBucketLen[LexBucketCount];
uint32_t LexEntryCount;  // entries stored by the load, for the index
// Size of each bucket's block while the file is read. A block grows by doubling, so that
// storing n bytes costs O(n) copying however the entries fall into buckets; the load trims
// every block to its exact size when the file is complete.
uint32_t LexBucketSize[LexBucketCount];
// Each block's data while the file is read: a block stays locked from its allocation to the
// end of the load, unlocked only to grow, so that an entry costs no lock of its own.
uint8_t* LexBucketData[LexBucketCount];

// The loader's read buffer: file data in pieces of at most LexReadPiece bytes, and room for
// the NUL behind an entry.
uint8_t ReadBuffer[LexReadPiece + 1];
static_assert(sizeof ReadBuffer > LexiconHeaderLen, "the header and its NUL fit");
constexpr uint32_t LexiconBodyLimit = LexiconFileLimit - LexiconHeaderLen;

inline bool IsSeparator(uint8_t b) { return b <= 0x20; }

void UnlockBuckets() {
    for (int b = 0; b < LexBucketCount; ++b) {
        if (LexBucketData[b]) platform::Unlock(LexiconState.LexBuckets[b]);
        LexBucketData[b] = nullptr;
    }
}

void FreeAllBuckets() {
    ClearLexiconIndex();
    UnlockBuckets();
    for (platform::Block& b : LexiconState.LexBuckets) {
        if (b) platform::Free(b);
        b = nullptr;
    }
}

// Appends one NUL-terminated entry of `len` bytes to its bucket; false when out of memory.
bool StoreEntry(const uint8_t* entry, uint32_t len) {
    int b = LexBucketOf(entry[0]);
    platform::Block& block = LexiconState.LexBuckets[b];
    const uint32_t need = LexBucketLen[b] + len + 2;  // with room for the closing NUL
    if (LexBucketLen[b] == 0) {
        block = platform::AllocZeroed(need);
        if (!block) return false;
        LexBucketSize[b] = need;
        LexBucketData[b] = platform::Lock(block);
    } else if (need > LexBucketSize[b]) {
        // A bucket never holds more than the body, so doubling stops at the body's limit.
        uint32_t size = LexBucketSize[b] < LexiconBodyLimit / 2 ? LexBucketSize[b] * 2 : LexiconBodyLimit;
        if (size < need) size = need;
        platform::Unlock(block);  // a locked movable block cannot move
        LexBucketData[b] = nullptr;
        if (!platform::Grow(block, size)) return false;
        LexBucketSize[b] = size;
        LexBucketData[b] = platform::Lock(block);
    }
    std::memcpy(LexBucketData[b] + LexBucketLen[b], entry, len + 1);
    LexBucketLen[b] += len + 1;
    ++LexEntryCount;
    return true;
}

// Trims every block to its entries and the closing NUL, writes that NUL and unlocks the
// block; false when a block cannot be resized.
bool CloseBuckets() {
    for (int b = 0; b < LexBucketCount; ++b) {
        if (!LexiconState.LexBuckets[b]) continue;
        const uint32_t size = LexBucketLen[b] + 1;
        LexBucketData[b][LexBucketLen[b]] = 0;
        platform::Unlock(LexiconState.LexBuckets[b]);
        LexBucketData[b] = nullptr;
        if (size != LexBucketSize[b] && !platform::Grow(LexiconState.LexBuckets[b], size)) return false;
        LexBucketSize[b] = size;
    }
    return true;
}

// Reads the body through ReadBuffer in pieces and stores every entry.
LoadStatus ReadBody(platform::File file) {
    uint8_t* const buf = ReadBuffer;
    uint32_t held = 0;      // bytes of file data at the start of buf
    uint32_t body = 0;      // bytes of the body read so far
    bool skipping = false;  // inside a run too long to be an entry
    for (;;) {
        // Never more than one byte past the limit: enough to tell that the file goes on.
        uint32_t want = LexReadPiece - held;
        if (want > LexiconBodyLimit + 1 - body) want = LexiconBodyLimit + 1 - body;
        uint32_t got = 0;
        if (!platform::Read(file, buf + held, want, &got)) return LexiconRefused;
        if (got == 0) break;
        body += got;
        if (body > LexiconBodyLimit) return LexiconRefused;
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
                if (i - start <= LexMaxEntry && !StoreEntry(buf + start, i - start)) return LexiconOutOfMemory;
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
        if (!StoreEntry(buf, held)) return LexiconOutOfMemory;
    }
    return LexiconLoaded;
}

}  // namespace

LoadStatus LoadLexicon(const char* path, int16_t language) {
    if (language != LexiconLanguage) return LexiconRefused;
    if (LexiconState.LexiconUsers != 0) {
        ++LexiconState.LexiconUsers;
        return LexiconLoaded;
    }
    for (int b = 0; b < LexBucketCount; ++b) {
        LexiconState.LexBuckets[b] = nullptr;
        LexBucketLen[b] = 0;
        LexBucketSize[b] = 0;
        LexBucketData[b] = nullptr;
    }
    LexEntryCount = 0;
    if (std::strlen(path) >= sizeof LexiconPath) return LexiconNotOpened;
    if (platform::FileApisAreAnsi()) {
        std::strcpy(LexiconPath, path);
    } else {
        platform::PathToOem(path, LexiconPath);
    }
    platform::File file = platform::OpenForRead(LexiconPath);
    if (!file) return LexiconNotOpened;

    uint32_t got = 0;
    if (!platform::Read(file, ReadBuffer, LexiconHeaderLen, &got) || got != uint32_t(LexiconHeaderLen)) {
        platform::Close(file);
        return LexiconRefused;
    }
    ReadBuffer[LexiconHeaderLen] = 0;
    std::memcpy(ReadBuffer + LexiconEditionAt, LexiconHeader + LexiconEditionAt, LexiconEditionLen);
    if (std::memcmp(ReadBuffer, LexiconHeader, LexiconHeaderLen) != 0) {
        platform::Close(file);
        return LexiconRefused;
    }

    LoadStatus status = ReadBody(file);
    platform::Close(file);
    if (status == LexiconLoaded && !CloseBuckets()) status = LexiconOutOfMemory;
    if (status != LexiconLoaded) {
        FreeAllBuckets();
        return status;
    }
    uint32_t bytes = 0;
    for (uint32_t len : LexBucketLen) bytes += len;
    if (!BuildLexiconIndex(LexiconState.LexBuckets, LexEntryCount, bytes)) {
        FreeAllBuckets();
        return LexiconOutOfMemory;
    }
    LexiconState.LexiconUsers = 1;
    return LexiconLoaded;
}

UnloadStatus UnloadLexicon(int16_t language) {
    if (LexiconState.LexiconUsers == 0 || language != LexiconLanguage) return LexiconNotLoaded;
    if (--LexiconState.LexiconUsers > 0) return LexiconUnloaded;
    FreeAllBuckets();
    return LexiconUnloaded;
}
