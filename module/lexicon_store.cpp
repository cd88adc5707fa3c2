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

constexpr uint32_t ReadBufferData = WordBufferSize - 1;  // room for the NUL behind an entry
static_assert(LexMaxEntry + 1 == ReadBufferData, "a 126-byte entry and one look-ahead byte fit");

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
    if (LexBucketLen[b] == 0) {
        LexBuckets[b] = platform::AllocZeroed(len + 2);
        if (!LexBuckets[b]) return false;
    } else if (!platform::Grow(LexBuckets[b], LexBucketLen[b] + len + 2)) {
        return false;
    }
    uint8_t* data = platform::Lock(LexBuckets[b]);
    std::memcpy(data + LexBucketLen[b], entry, len + 1);
    platform::Unlock(LexBuckets[b]);
    LexBucketLen[b] += len + 1;
    return true;
}

// Reads the body through NormWord in pieces and stores every entry. Returns the load status.
int16_t ReadBody(platform::File file) {
    uint8_t* const buf = NormWord;
    uint32_t held = 0;      // bytes of file data at the start of buf
    bool skipping = false;  // inside a run too long to be an entry
    for (;;) {
        uint32_t got = 0;
        if (!platform::Read(file, buf + held, ReadBufferData - held, &got)) return 2;
        if (got == 0) break;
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
    if (status != 0) {
        FreeAllBuckets();
        return status;
    }
    for (int b = 0; b < LexBucketCount; ++b) {
        if (!LexBuckets[b]) continue;
        uint8_t* data = platform::Lock(LexBuckets[b]);
        data[LexBucketLen[b]] = 0;
        platform::Unlock(LexBuckets[b]);
    }
    if (!BuildLexiconIndex(LexBuckets)) {
        FreeAllBuckets();
        return 1;
    }
    LexiconUsers = 1;
    return 0;
}

int16_t UnloadLexicon(int16_t language) {
    if (LexiconUsers == 0 || language != LexiconLanguage) return 2;
    if (--LexiconUsers > 0) return 0;
    FreeAllBuckets();
    return 0;
}
