#include "lexicon_index.h"

#include "lexicon_store.h"
#include "tables/letter_map.h"

namespace {

// The bytes LetterMap produces: the only bytes a normalised word holds.
struct LetterSet {
    bool is[256];
};

constexpr LetterSet MakeLetterSet() {
    LetterSet s{};
    for (int b = 0; b < 256; ++b) s.is[LetterMap.to_lower[b]] = true;
    s.is[0] = false;
    return s;
}

constexpr LetterSet Letters = MakeLetterSet();
constexpr int MaxWordLetters = 63;
static_assert(MaxWordLetters < 64, "a word's division points fit the 64 bits of LexStart::breaks");

// A trie node. `key` is (the parent's slot number + 1) << 8 | the node's letter, the root
// being parent 0; 0 marks a free slot. `prefix` and `whole` are match numbers plus 1, 0 for
// none: `whole` the first entry that ends with '.' here, `prefix` the first entry, of this
// node or of one above it, that a word reaching this node fits.
struct Node {
    uint32_t key;
    uint32_t prefix;
    uint32_t whole;
};
static_assert(sizeof(Node) == 12, "nodes stay small");

// The key holds a slot number in 24 bits.
constexpr uint32_t MaxSlotsLog = 24;
constexpr uint32_t MaxNodes = (1u << MaxSlotsLog) / 3 * 2;

platform::Block IndexBlock = nullptr;
uint32_t IndexBytes = 0;
LexStart* Matches = nullptr;  // in the order of their entries in the buckets
Node* Nodes = nullptr;
uint32_t SlotShift = 32;  // 32 - log2 of the slots
uint32_t MatchCount = 0;

inline uint32_t SlotOf(uint32_t key) { return (key * 2654435769u) >> SlotShift; }
inline uint32_t NextSlot(uint32_t i) { return (i + 1) & ((1u << (32 - SlotShift)) - 1); }
// Match numbers plus 1 compared as match numbers: 0 (none) wraps to the largest.
inline uint32_t Earlier(uint32_t a, uint32_t b) { return a - 1 < b - 1 ? a : b; }

// The letters an entry matches, as MatchAtCursor compares them: the first byte, then each
// next byte behind at most one '-', up to a NUL (the word may go on) or a '.' (the word
// must end there). Returns their number, or 0 when the entry can match no word: a byte
// that is not a letter where a letter is compared, no letter at all, or more letters than
// a word has.
int EntryLetters(const uint8_t* entry, uint8_t* letters, LexStart* start, bool* whole) {
    int n = 0, i = 0;
    start->breaks = 0;
    for (;;) {
        uint8_t b = entry[i];
        if (b == 0 || b == '.') {
            *whole = b == '.';
            start->letters = uint8_t(n);
            return n;
        }
        if (!Letters.is[b] || n == MaxWordLetters) return 0;
        letters[n] = b;
        ++i;
        if (entry[i] == '-') {
            start->breaks |= uint64_t(1) << n;
            ++i;
        }
        ++n;
    }
}

// Calls visit(letters, n, start, whole) for every entry that can match a word, bucket by
// bucket and in file order within a bucket.
template <typename Visit>
void ForEachEntry(const platform::Block* buckets, Visit visit) {
    for (int b = 0; b < LexBucketCount; ++b) {
        if (!buckets[b]) continue;
        const uint8_t* data = platform::Lock(buckets[b]);
        for (const uint8_t* e = data; *e != 0; ++e) {
            uint8_t letters[MaxWordLetters];
            LexStart start;
            bool whole = false;
            int n = EntryLetters(e, letters, &start, &whole);
            if (n != 0) visit(letters, n, start, whole);
            while (*e != 0) ++e;
        }
        platform::Unlock(buckets[b]);
    }
}

// The slot of the node for `letter` below the node `parent` (slot + 1, 0 the root); a
// free slot's number when there is none.
inline uint32_t Find(uint32_t parent, uint8_t letter) {
    const uint32_t key = parent << 8 | letter;
    uint32_t i = SlotOf(key);
    while (Nodes[i].key != key && Nodes[i].key != 0) i = NextSlot(i);
    return i;
}

}  // namespace

bool BuildLexiconIndex(const platform::Block* buckets) {
    ClearLexiconIndex();
    // A bound on the nodes: each entry adds at most its letters behind those it shares
    // with the entry before it. Every entry that can match may need a match.
    uint32_t bound = 0, entries = 0;
    uint8_t before[MaxWordLetters];
    int before_n = 0;
    ForEachEntry(buckets, [&](const uint8_t* letters, int n, const LexStart&, bool) {
        int shared = 0;
        while (shared < n && shared < before_n && letters[shared] == before[shared]) ++shared;
        bound += uint32_t(n - shared);
        for (int j = shared; j < n; ++j) before[j] = letters[j];
        before_n = n;
        ++entries;
    });
    if (entries == 0) return true;  // no entry can match: every word finds none
    if (bound > MaxNodes) return false;

    // At most two thirds of the slots in use keeps the probes short.
    uint32_t slots_log = 1;
    while ((1u << slots_log) / 3 * 2 < bound) ++slots_log;
    const uint32_t slots = 1u << slots_log;
    const uint32_t match_bytes = entries * uint32_t(sizeof(LexStart));
    IndexBytes = match_bytes + slots * uint32_t(sizeof(Node));
    IndexBlock = platform::AllocZeroed(IndexBytes);
    if (!IndexBlock) {
        IndexBytes = 0;
        return false;
    }
    uint8_t* memory = platform::Lock(IndexBlock);
    Matches = reinterpret_cast<LexStart*>(memory);
    Nodes = reinterpret_cast<Node*>(memory + match_bytes);
    SlotShift = 32 - slots_log;
    MatchCount = 0;

    // The nodes, and each node's first entry of either kind. A node's entries all lie in
    // the bucket of its first letter, and arrive in that bucket's order.
    ForEachEntry(buckets, [](const uint8_t* letters, int n, const LexStart& start, bool whole) {
        uint32_t parent = 0, i = 0;
        for (int j = 0; j < n; ++j) {
            i = Find(parent, letters[j]);
            if (Nodes[i].key == 0) Nodes[i].key = parent << 8 | letters[j];
            parent = i + 1;
        }
        uint32_t& first = whole ? Nodes[i].whole : Nodes[i].prefix;
        if (first == 0) {
            Matches[MatchCount] = start;
            first = ++MatchCount;
        }
    });
    // Each node's prefix becomes the earliest one on its way from the root; every node
    // lies on the way of some entry.
    ForEachEntry(buckets, [](const uint8_t* letters, int n, const LexStart&, bool) {
        uint32_t parent = 0, earliest = 0;
        for (int j = 0; j < n; ++j) {
            const uint32_t i = Find(parent, letters[j]);
            earliest = Nodes[i].prefix = Earlier(Nodes[i].prefix, earliest);
            parent = i + 1;
        }
    });
    return true;
}

void ClearLexiconIndex() {
    if (IndexBlock) {
        platform::Unlock(IndexBlock);
        platform::Free(IndexBlock);
    }
    IndexBlock = nullptr;
    IndexBytes = 0;
    Matches = nullptr;
    Nodes = nullptr;
}

int LexiconIndexBlocks() { return IndexBlock ? 1 : 0; }

uint32_t LexiconIndexBytes() { return IndexBytes; }

LexMatchResult FindFirstLexMatch(const uint8_t* word, LexStart* start) {
    if (!Nodes) return LexNoMatch;
    // The deepest node the word's letters reach decides: its prefix is the earliest entry
    // that fits a start of the word, and its whole the earliest that is the whole word.
    uint32_t parent = 0;
    int n = 0;
    for (; word[n] != 0; ++n) {
        const uint32_t i = Find(parent, word[n]);
        if (Nodes[i].key == 0) break;
        parent = i + 1;
    }
    if (parent == 0) return LexNoMatch;
    const Node& node = Nodes[parent - 1];
    const uint32_t first = word[n] == 0 ? Earlier(node.prefix, node.whole) : node.prefix;
    if (first == 0) return LexNoMatch;
    *start = Matches[first - 1];
    return LexMatched;
}
