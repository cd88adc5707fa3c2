// A structure-aware mutator for the lexicon loader's input (linked into lexicon_entries_fuzz
// with the harness of lexicon_loader_fuzz.cpp). Byte-level mutation mostly breaks the header
// or shuffles bytes inside one entry; this one edits the body in units the loader knows:
// whole entries (copied, dropped, swapped, moved to another bucket, made from letters,
// stretched to the longest entry and one byte past it) and runs of separators. One mutation in
// four is still libFuzzer's own, on the control bytes or on the whole input.
//
// Input layout (lexicon_loader_fuzz.cpp): flags, fault point, piece count, piece sizes, file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lexicon_store.h"
#include "tables/lexicon_header.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

constexpr uint8_t PrependHeader = 1 << 0;  // flag bit 0 of the harness: the header comes from it

struct Token {
    std::string bytes;
    bool entry;  // else a run of separators
};

struct Parsed {
    std::string control;  // flags, fault point, piece count and sizes
    std::string head;     // the file's header when the harness does not supply it
    std::vector<Token> body;
};

bool IsSeparator(uint8_t b) { return b <= 0x20; }

Parsed Parse(const uint8_t* data, size_t size) {
    Parsed p;
    size_t control = size < 3 ? size : 3 + data[2] % 16;
    if (control > size) control = size;
    p.control.assign(reinterpret_cast<const char*>(data), control);
    size_t i = control;
    if (control >= 1 && !(data[0] & PrependHeader)) {
        const size_t head = size - i < size_t(LexiconHeaderLen) ? size - i : size_t(LexiconHeaderLen);
        p.head.assign(reinterpret_cast<const char*>(data + i), head);
        i += head;
    }
    while (i < size) {
        const bool entry = !IsSeparator(data[i]);
        const size_t start = i;
        while (i < size && IsSeparator(data[i]) != entry) ++i;
        p.body.push_back({std::string(reinterpret_cast<const char*>(data + start), i - start), entry});
    }
    return p;
}

std::string Join(const Parsed& p) {
    std::string out = p.control + p.head;
    for (const Token& t : p.body) out += t.bytes;
    return out;
}

// Letters as the matcher sees them, the signs of an entry, and a few bytes it never matches.
constexpr char EntryBytes[] = "abcdeghijklmnoprstuvyz-\xE1\xE8\xEC\xED\xF8\x9A\x9E\xF9\xFA\xFD.\xA0\xFF!";
const char* const Separators[] = {"\r\n", " ", "\t", "\n\n\n"};

std::string NewEntry(std::mt19937& rng) {
    static const size_t Lengths[] = {1, 2, 3, 5, 8, 13, 60, LexMaxEntry - 1, LexMaxEntry, LexMaxEntry + 1};
    const size_t len = Lengths[rng() % (sizeof Lengths / sizeof Lengths[0])];
    std::string e;
    for (size_t i = 0; i < len; ++i) e += EntryBytes[rng() % (sizeof EntryBytes - 1)];
    return e;
}

// Indexes of the entries, or of the separator runs.
std::vector<size_t> Kind(const Parsed& p, bool entry) {
    std::vector<size_t> at;
    for (size_t i = 0; i < p.body.size(); ++i) {
        if (p.body[i].entry == entry) at.push_back(i);
    }
    return at;
}

// Inserts an entry at a token boundary, with a separator on either side where needed.
void InsertEntry(Parsed& p, size_t at, const std::string& entry) {
    if (at > p.body.size()) at = p.body.size();
    p.body.insert(p.body.begin() + long(at), {{"\r\n", false}, {entry, true}, {"\r\n", false}});
}

void MutateBody(Parsed& p, std::mt19937& rng, size_t max_size) {
    const std::vector<size_t> entries = Kind(p, true), gaps = Kind(p, false);
    const size_t pick = entries.empty() ? 0 : entries[rng() % entries.size()];
    switch (rng() % 9) {
    case 0:  // a new entry anywhere
        InsertEntry(p, rng() % (p.body.size() + 1), NewEntry(rng));
        break;
    case 1:  // an existing entry copied elsewhere: duplicates and file order
        if (!entries.empty()) InsertEntry(p, rng() % (p.body.size() + 1), p.body[pick].bytes);
        break;
    case 2:  // an entry dropped
        if (!entries.empty()) p.body.erase(p.body.begin() + long(pick));
        break;
    case 3:  // two entries swapped: which one comes first in its bucket
        if (entries.size() >= 2) std::swap(p.body[pick].bytes, p.body[entries[rng() % entries.size()]].bytes);
        break;
    case 4: {  // an entry moved to another bucket by its first byte
        if (entries.empty()) break;
        uint8_t first = uint8_t(p.body[pick].bytes[0] + 1 + rng() % (LexBucketCount - 1));
        p.body[pick].bytes[0] = char(IsSeparator(first) ? first + 0x21 : first);
        break;
    }
    case 5: {  // an entry stretched to the longest that is kept, or one byte past it
        if (entries.empty()) break;
        std::string& e = p.body[pick].bytes;
        e.resize(LexMaxEntry + rng() % 2, e.back());
        break;
    }
    case 6: {  // an entry's own bytes mutated by libFuzzer, kept an entry
        if (entries.empty()) break;
        std::string& e = p.body[pick].bytes;
        std::vector<uint8_t> bytes(e.begin(), e.end());
        bytes.resize(LexMaxEntry + 2);
        const size_t used = LLVMFuzzerMutate(bytes.data(), e.size(), bytes.size());
        std::string out;
        for (size_t i = 0; i < used; ++i) out += char(IsSeparator(bytes[i]) ? '-' : bytes[i]);
        e = out.empty() ? "a" : out;
        break;
    }
    case 7: {  // a run of separators changed: another kind, or a long run
        if (gaps.empty()) break;
        std::string& g = p.body[gaps[rng() % gaps.size()]].bytes;
        g = rng() % 4 == 0 ? std::string(1 + rng() % 300, char(rng() % 0x21)) : Separators[rng() % 4];
        break;
    }
    default: {  // a bucket's worth of entries: many of one first byte
        const std::string e = entries.empty() ? NewEntry(rng) : p.body[pick].bytes;
        const size_t copies = 2 + rng() % 32;
        for (size_t i = 0; i < copies && Join(p).size() + e.size() + 2 < max_size; ++i) {
            InsertEntry(p, p.body.size(), e);
        }
        break;
    }
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
    std::mt19937 rng(seed);
    if (size < 3 || rng() % 4 == 0) {
        // A control byte (flags, fault point, pieces) set anew, or everything byte by byte.
        if (size >= 3 && rng() % 2 == 0) {
            const size_t control = 3 + data[2] % 16;
            data[rng() % (control < size ? control : size)] = uint8_t(rng());
            return size;
        }
        return LLVMFuzzerMutate(data, size, max_size);
    }
    Parsed p = Parse(data, size);
    const size_t steps = 1 + rng() % 3;
    for (size_t i = 0; i < steps; ++i) MutateBody(p, rng, max_size);
    const std::string out = Join(p);
    if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
