#include "lexicon_index.h"

#include "lexicon_store.h"
#include "tables/letter_map.h"
#include "tables/lexicon_header.h"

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

// A trie node. `key` is the parent's number << 8 | the node's letter, the root being number
// 0; 0 marks a free slot. `prefix` and `whole` are match numbers plus 1, 0 for none: the
// first entry that ends here and lets the word go on, and the first that ends here with '.'.
// Keys name numbers, not slots, so that the slots can be spread over a larger table.
struct Node {
    uint32_t key;
    uint32_t number;
    uint32_t prefix;
    uint32_t whole;
};
static_assert(sizeof(Node) == 16, "four nodes to a cache line");
// Node numbers take 24 bits of a key; a trie has no more nodes than the body has letters.
static_assert(LexiconFileLimit - LexiconHeaderLen < (1u << 24), "every node of a lexicon the loader accepts has a number");

platform::Block MatchBlock = nullptr;
platform::Block NodeBlock = nullptr;
uint32_t MatchBytes = 0, NodeBytes = 0;
LexStart* Matches = nullptr;  // in the order of their entries in the buckets
Node* Nodes = nullptr;
uint32_t SlotShift = 32;  // 32 - log2 of the slots
uint32_t SlotMask = 0;    // the slots - 1
uint32_t NodeCount = 0, MatchCount = 0;
uint32_t BuildRequests = 0;
// The slot plus 1 of the node of each first letter, 0 for none: a word's first step
// without a probe.
uint32_t FirstSlot[256];

inline uint32_t SlotsLog() { return 32 - SlotShift; }
inline uint32_t SlotOf(uint32_t key) { return (key * 2654435769u) >> SlotShift; }
inline uint32_t NextSlot(uint32_t i) { return (i + 1) & SlotMask; }
// At most two thirds of the slots in use keeps the probes short.
inline uint32_t MostNodes(uint32_t slots_log) { return (1u << slots_log) / 3 * 2; }
// Match numbers plus 1 compared as match numbers: 0 (none) wraps to the largest.
inline uint32_t Earlier(uint32_t a, uint32_t b) { return a - 1 < b - 1 ? a : b; }

// A zero-filled block of `bytes`, locked for as long as the index lives; null when none.
uint8_t* TakeBlock(platform::Block* block, uint32_t bytes) {
    ++BuildRequests;
    *block = platform::AllocZeroed(bytes);
    return *block ? platform::Lock(*block) : nullptr;
}

void DropBlock(platform::Block* block) {
    if (!*block) return;
    platform::Unlock(*block);
    platform::Free(*block);
    *block = nullptr;
}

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
// bucket and in file order within a bucket, until it returns false.
template <typename Visit>
void ForEachEntry(const platform::Block* buckets, Visit visit) {
    bool go_on = true;
    for (int b = 0; b < LexBucketCount && go_on; ++b) {
        if (!buckets[b]) continue;
        const uint8_t* data = platform::Lock(buckets[b]);
        for (const uint8_t* e = data; *e != 0 && go_on; ++e) {
            uint8_t letters[MaxWordLetters];
            LexStart start;
            bool whole = false;
            int n = EntryLetters(e, letters, &start, &whole);
            if (n != 0) go_on = visit(letters, n, start, whole);
            while (*e != 0) ++e;
        }
        platform::Unlock(buckets[b]);
    }
}

// The slot of the node with `key`, or the free slot where it would go.
inline uint32_t Find(uint32_t key) {
    uint32_t i = SlotOf(key);
    while (Nodes[i].key != key && Nodes[i].key != 0) i = NextSlot(i);
    return i;
}

// The node with `key`, or null.
inline const Node* Child(uint32_t key) {
    for (uint32_t i = SlotOf(key);; i = NextSlot(i)) {
        const uint32_t k = Nodes[i].key;
        if (k == key) return &Nodes[i];
        if (k == 0) return nullptr;
    }
}

// Spreads the nodes over a table of 2^slots_log slots; false when it cannot be had.
bool SpreadNodes(uint32_t slots_log) {
    platform::Block old_block = NodeBlock;
    Node* const old = Nodes;
    const uint32_t old_slots = old ? 1u << SlotsLog() : 0;
    const uint32_t bytes = (1u << slots_log) * uint32_t(sizeof(Node));
    Node* const spread = reinterpret_cast<Node*>(TakeBlock(&NodeBlock, bytes));
    if (!spread) {
        NodeBlock = old_block;
        return false;
    }
    Nodes = spread;
    NodeBytes = bytes;
    SlotShift = 32 - slots_log;
    SlotMask = (1u << slots_log) - 1;
    for (uint32_t i = 0; i < old_slots; ++i) {
        if (old[i].key != 0) Nodes[Find(old[i].key)] = old[i];
    }
    DropBlock(&old_block);
    return true;
}

}  // namespace

bool BuildLexiconIndex(const platform::Block* buckets) {
    ClearLexiconIndex();
    BuildRequests = 0;
    // Room for a match of every entry, and for about three nodes an entry (the shipped
    // lexicon has 2.5); the table grows when they are more.
    uint32_t entries = 0;
    for (int b = 0; b < LexBucketCount; ++b) {
        if (!buckets[b]) continue;
        const uint8_t* e = platform::Lock(buckets[b]);
        for (; *e != 0; ++e, ++entries) {
            while (*e != 0) ++e;
        }
        platform::Unlock(buckets[b]);
    }
    if (entries == 0) return true;
    const uint32_t expected = 3 * entries;
    uint32_t slots_log = 2;
    while (MostNodes(slots_log) < expected) ++slots_log;
    MatchBytes = entries * uint32_t(sizeof(LexStart));
    Matches = reinterpret_cast<LexStart*>(TakeBlock(&MatchBlock, MatchBytes));
    if (!Matches || !SpreadNodes(slots_log)) {
        ClearLexiconIndex();
        return false;
    }

    // The nodes, and each node's first entry of either kind. A node's entries all lie in
    // the bucket of its first letter, and arrive in that bucket's order.
    bool room = true;
    ForEachEntry(buckets, [&](const uint8_t* letters, int n, const LexStart& start, bool whole) {
        uint32_t parent = 0, i = 0;
        for (int j = 0; j < n; ++j) {
            const uint32_t key = parent << 8 | letters[j];
            i = Find(key);
            if (Nodes[i].key == 0) {
                if (NodeCount == MostNodes(SlotsLog())) {
                    if (!SpreadNodes(SlotsLog() + 1)) return room = false;
                    i = Find(key);
                }
                Nodes[i].key = key;
                Nodes[i].number = ++NodeCount;
            }
            parent = Nodes[i].number;
        }
        uint32_t& first = whole ? Nodes[i].whole : Nodes[i].prefix;
        if (first == 0) {
            Matches[MatchCount] = start;
            first = ++MatchCount;
        }
        return true;
    });
    if (!room) {
        ClearLexiconIndex();
        return false;
    }
    if (MatchCount == 0) {  // no entry can match: every word finds none
        ClearLexiconIndex();
        return true;
    }
    for (uint32_t letter = 1; letter < 256; ++letter) {
        const uint32_t i = Find(letter);
        FirstSlot[letter] = Nodes[i].key != 0 ? i + 1 : 0;
    }
    return true;
}

void ClearLexiconIndex() {
    DropBlock(&MatchBlock);
    DropBlock(&NodeBlock);
    MatchBytes = NodeBytes = 0;
    Matches = nullptr;
    Nodes = nullptr;
    NodeCount = MatchCount = 0;
    SlotShift = 32;
    SlotMask = 0;
    for (uint32_t& slot : FirstSlot) slot = 0;
}

int LexiconIndexBlocks() { return (MatchBlock ? 1 : 0) + (NodeBlock ? 1 : 0); }

uint32_t LexiconIndexBytes() { return MatchBytes + NodeBytes; }

uint32_t LexiconIndexRequests() { return BuildRequests; }

LexMatchResult FindFirstLexMatch(const uint8_t* word, LexStart* start) {
    // Every entry that fits is a node on the word's way down the trie: of their prefix
    // entries the earliest, and the whole-word entry of the node where the word ends.
    const uint32_t top = FirstSlot[word[0]];
    if (top == 0) return LexNoMatch;
    const Node* node = &Nodes[top - 1];
    uint32_t first = node->prefix, parent = node->number;
    int n = 1;
    for (; word[n] != 0; ++n) {
        const Node* const child = Child(parent << 8 | word[n]);
        if (!child) break;
        node = child;
        first = Earlier(node->prefix, first);
        parent = node->number;
    }
    if (word[n] == 0) first = Earlier(node->whole, first);
    if (first == 0) return LexNoMatch;
    *start = Matches[first - 1];
    return LexMatched;
}
