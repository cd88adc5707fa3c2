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

// Each byte a normalised word can hold numbered densely, the NUL 0 and the letters from 1,
// so that the nodes of a word's first two bytes can be a small direct table.
struct LetterCodes {
    uint8_t of[256];
    int count;  // the NUL and the letters
};

constexpr LetterCodes MakeLetterCodes() {
    LetterCodes c{};
    c.count = 1;
    for (int b = 1; b < 256; ++b) {
        if (Letters.is[b]) c.of[b] = uint8_t(c.count++);
    }
    return c;
}

constexpr LetterCodes Codes = MakeLetterCodes();
constexpr int MaxWordLetters = 63;
static_assert(MaxWordLetters < 64, "a word's division points fit the 64 bits of LexStart::breaks");

// A trie node is one 64-bit slot: its entry above, its key below. The key is the parent's
// number << 8 | the node's byte: a letter, or 0 for the node under which a word ends
// (whole-word entries end there). The root's number is 0, every other node's its slot
// plus 1, so that a key names exactly one node wherever the node lies. The entry is the
// match number of the first entry that ends at the node, NoEntry for none: one that lets
// the word go on under a letter, one with '.' under a 0. A slot of 0 is free: no node has
// the key 0, the root's end.
//
// A node's slot is chosen by a hash of the whole string down to it, not by its key, so the
// slots of a word's way down follow from its letters alone: the loads of the levels do not
// wait for each other.
//
// Behind the nodes, in the same block, each slot has a tag byte: 0 while the slot is free,
// else some bits of its node's hash, never 0. A word's probes read the tags and a node only
// where the tag is its own, so a way that leaves the trie ends on the tags alone, which are
// an eighth of the table and mostly in the cache.
using Node = uint64_t;
constexpr int EntryBits = 24;
constexpr int KeyBits = 64 - EntryBits;
constexpr uint32_t NoEntry = (1u << EntryBits) - 1;  // above every match number, so that the earliest is the least
constexpr uint64_t KeyMask = (uint64_t(1) << KeyBits) - 1;
// Every entry that can match has a letter and a NUL of its own.
static_assert((LexiconFileLimit - LexiconHeaderLen) / 2 < NoEntry, "every match number fits a node");
// A trie has no more nodes than the body has bytes, and its table twice as many slots;
// parent numbers take the bits above the byte.
constexpr int ParentBits = KeyBits - 8;
constexpr uint64_t MostSlots = uint64_t(LexiconFileLimit) * 2 + 2;
static_assert(MostSlots + 1 < (uint64_t(1) << ParentBits), "every node's number fits a key");
static_assert(MostSlots * (sizeof(Node) + 1) < (uint64_t(1) << 32), "the table's bytes fit 32 bits");

platform::Block MatchBlock = nullptr;
platform::Block NodeBlock = nullptr;
uint32_t MatchBytes = 0, NodeBytes = 0;
// What each entry copies, in the order of the entries in the buckets: its division points
// as bits and one bit more behind them at its letters (which a word's 63 letters leave room
// for), 8 bytes where LexStart takes 16, so that more of them stay in the cache.
using PackedStart = uint64_t;
PackedStart* Matches = nullptr;
inline PackedStart Packed(const LexStart& start) { return start.breaks | uint64_t(1) << start.letters; }
static_assert(MaxWordLetters <= 63, "the bit behind the division points fits a PackedStart");
Node* Nodes = nullptr;
uint8_t* Tags = nullptr;  // behind the nodes
uint32_t Slots = 0;
uint32_t NodeCount = 0, MatchCount = 0;
uint32_t BuildRequests = 0;
// A word's first two steps without a hash, by the codes of its first two bytes (a letter,
// then a letter or the NUL): the earliest entry of the nodes of the two, and the slot plus
// 1 where the way goes on, 0 when it ends there (no node, or the word's NUL).
struct FirstSteps {
    uint32_t slot;
    uint32_t first;
};
FirstSteps Pairs[Codes.count * Codes.count];

constexpr uint32_t HashSeed = 0x811C9DC5u;
inline uint32_t HashOn(uint32_t h, uint32_t byte) { return (h + byte) * 0x9E3779B1u; }
// The slot of a hash: its high bits scaled to the table, which need not be a power of two.
inline uint32_t SlotOf(uint32_t h) { return uint32_t((uint64_t(h) * Slots) >> 32); }
inline uint32_t NextSlot(uint32_t i) { return i + 1 == Slots ? 0 : i + 1; }
// At most half of the slots in use keeps the probes short, also of the words that leave
// the trie (a free slot ends them).
inline uint32_t SlotsFor(uint32_t nodes) { return nodes * 2 + 2; }
inline uint64_t KeyOf(uint32_t parent, uint32_t byte) { return uint64_t(parent) << 8 | byte; }
inline uint32_t EntryOf(Node n) { return uint32_t(n >> KeyBits); }
inline uint32_t Earlier(uint32_t a, uint32_t b) { return a < b ? a : b; }
// Bits of a node's hash that its slot does not depend on (that takes the high ones).
inline uint8_t TagOf(uint32_t h) { return uint8_t(h >> 8 | 1); }

// The build and the walk compare nodes by their low 32 bits, which costs the DLL's i686
// code far less than 64-bit keys: node numbers stay below 2^24, so a key fits the low half of its node,
// and no node has the key 0, so the low half alone tells a free slot from a node.
static_assert(MostSlots + 1 < (uint64_t(1) << 24) && KeyBits >= 32, "every key fits a node's low 32 bits");
inline uint32_t LowKey(uint32_t parent, uint32_t byte) { return parent << 8 | byte; }
inline uint32_t LowHalf(Node n) { return uint32_t(n); }

// Find by the low halves, for the build.
inline uint32_t FindLow(uint32_t h, uint32_t key) {
    uint32_t i = SlotOf(h);
    for (uint32_t k; (k = LowHalf(Nodes[i])) != 0 && k != key;) i = NextSlot(i);
    return i;
}

// The slot of the node with `key` and hash `h`, or the free slot where it would go.
inline uint32_t Find(uint32_t h, uint64_t key) {
    uint32_t i = SlotOf(h);
    while (Nodes[i] != 0 && (Nodes[i] & KeyMask) != key) i = NextSlot(i);
    return i;
}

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
// a word has. *read: the bytes of the entry looked at, so that the caller goes on there.
int EntryLetters(const uint8_t* entry, uint8_t* letters, LexStart* start, bool* whole, int* read) {
    const uint8_t* p = entry;
    uint64_t breaks = 0;
    int n = 0;
    for (; Letters.is[*p]; ++n) {
        if (n == MaxWordLetters) return 0;
        letters[n] = *p++;
        if (*p == '-') {
            breaks |= uint64_t(1) << n;
            ++p;
        }
    }
    *read = int(p - entry);
    if (*p != 0 && *p != '.') return 0;
    *whole = *p == '.';
    start->breaks = breaks;
    start->letters = uint8_t(n);
    return n;
}

// Calls visit(letters, n, start, whole) for every entry that can match a word, bucket by
// bucket and in file order within a bucket, until it returns false. For a whole word,
// letters[n] is its 0.
template <typename Visit>
void ForEachEntry(const platform::Block* buckets, Visit visit) {
    bool go_on = true;
    for (int b = 0; b < LexBucketCount && go_on; ++b) {
        if (!buckets[b]) continue;
        const uint8_t* data = platform::Lock(buckets[b]);
        for (const uint8_t* e = data; *e != 0 && go_on; ++e) {
            uint8_t letters[MaxWordLetters + 1];
            LexStart start;
            bool whole = false;
            int read = 0;
            int n = EntryLetters(e, letters, &start, &whole, &read);
            if (n != 0) {
                letters[n] = 0;
                go_on = visit(letters, n, start, whole);
            }
            for (e += read; *e != 0;) ++e;
        }
        platform::Unlock(buckets[b]);
    }
}

enum TrieFill : int16_t {
    TrieFilled = 0,    // every entry is in the trie
    TrieFull = 1,      // the guess of its nodes was short: nothing of it stays allocated
    TrieNoMemory = 2,  // the table could not be had
};

// Puts every entry into a table for at most `most` nodes.
TrieFill FillTrie(const platform::Block* buckets, uint32_t most) {
    Slots = SlotsFor(most);
    NodeBytes = Slots * uint32_t(sizeof(Node) + 1);
    Nodes = reinterpret_cast<Node*>(TakeBlock(&NodeBlock, NodeBytes));
    if (!Nodes) return TrieNoMemory;
    Tags = reinterpret_cast<uint8_t*>(Nodes + Slots);
    bool room = true;
    // A node's entries all lie in the bucket of its first letter, and arrive in that
    // bucket's order.
    ForEachEntry(buckets, [&](const uint8_t* letters, int n, const LexStart& start, bool whole) {
        const int levels = n + int(whole);
        uint32_t h = HashSeed, parent = 0, i = 0;
        int j = 0;
        // Down the nodes the entry shares with earlier ones...
        for (; j < levels; ++j) {
            h = HashOn(h, letters[j]);
            i = FindLow(h, LowKey(parent, letters[j]));
            if (LowHalf(Nodes[i]) == 0) break;
            parent = i + 1;
        }
        // ...then new ones: a new node has no children yet, so each level below it takes the
        // first free slot from its own, where Find would have stopped.
        if (j < levels) {
            if (most - NodeCount < uint32_t(levels - j)) return room = false;
            NodeCount += uint32_t(levels - j);
            for (;;) {
                Nodes[i] = uint64_t(NoEntry) << KeyBits | KeyOf(parent, letters[j]);
                Tags[i] = TagOf(h);
                parent = i + 1;
                if (++j == levels) break;
                h = HashOn(h, letters[j]);
                for (i = SlotOf(h); LowHalf(Nodes[i]) != 0;) i = NextSlot(i);
            }
        }
        if (EntryOf(Nodes[i]) == NoEntry) {
            Matches[MatchCount] = Packed(start);
            Nodes[i] = uint64_t(MatchCount++) << KeyBits | (Nodes[i] & KeyMask);
        }
        return true;
    });
    if (room) return TrieFilled;
    DropBlock(&NodeBlock);
    Nodes = nullptr;
    Tags = nullptr;
    Slots = NodeBytes = NodeCount = MatchCount = 0;
    return TrieFull;
}

// What the walk found: the earliest of the entries on the word's way, NoEntry for none.
// Before any lexicon was indexed the first steps' table is all zeros, and no match is
// numbered at all.
inline LexMatchResult Answer(uint32_t first, LexStart* start) {
    if (first >= MatchCount) return LexNoMatch;
    const PackedStart packed = Matches[first];
    start->letters = uint8_t(63 - __builtin_clzll(packed));
    start->breaks = packed ^ uint64_t(1) << start->letters;
    return LexMatched;
}

}  // namespace

bool BuildLexiconIndex(const platform::Block* buckets, uint32_t entries, uint32_t bytes) {
    ClearLexiconIndex();
    BuildRequests = 0;
    // Room for a match of every entry, and the bytes of the entries for the trie's table.
    if (entries == 0) return true;
    MatchBytes = entries * uint32_t(sizeof(PackedStart));
    Matches = reinterpret_cast<PackedStart*>(TakeBlock(&MatchBlock, MatchBytes));
    if (!Matches) {
        ClearLexiconIndex();
        return false;
    }
    // The nodes are guessed at one for every two bytes of the entries (the shipped lexicon
    // has one for four, lexicons of whole words up to one for two). When they are more, the
    // trie is built again for one a byte, which no trie exceeds: its nodes are letters and
    // '.' of the entries.
    TrieFill fill = FillTrie(buckets, bytes / 2 + 1);
    if (fill == TrieFull) fill = FillTrie(buckets, bytes);
    if (fill != TrieFilled) {
        ClearLexiconIndex();
        return false;
    }
    if (MatchCount == 0) {  // no entry can match: every word finds none
        ClearLexiconIndex();
        return true;
    }
    for (uint32_t letter = 1; letter < 256; ++letter) {
        if (!Letters.is[letter]) continue;
        const uint32_t i = Find(HashOn(HashSeed, letter), KeyOf(0, letter));
        const uint32_t top = Nodes[i] != 0 ? i + 1 : 0, entry = top != 0 ? EntryOf(Nodes[i]) : NoEntry;
        for (uint32_t next = 0; next < 256; ++next) {
            if (next != 0 && !Letters.is[next]) continue;
            FirstSteps& steps = Pairs[Codes.of[letter] * Codes.count + Codes.of[next]];
            steps = {0, entry};
            if (top == 0) continue;
            const uint32_t j = Find(HashOn(HashOn(HashSeed, letter), next), KeyOf(top, next));
            if (Nodes[j] == 0) continue;
            steps.first = Earlier(EntryOf(Nodes[j]), entry);
            if (next != 0) steps.slot = j + 1;
        }
    }
    return true;
}

void ClearLexiconIndex() {
    DropBlock(&MatchBlock);
    DropBlock(&NodeBlock);
    MatchBytes = NodeBytes = 0;
    Matches = nullptr;
    Nodes = nullptr;
    Tags = nullptr;
    NodeCount = MatchCount = 0;
    Slots = 0;
    for (FirstSteps& steps : Pairs) steps = {0, NoEntry};
}

int LexiconIndexBlocks() { return (MatchBlock ? 1 : 0) + (NodeBlock ? 1 : 0); }

uint32_t LexiconIndexBytes() { return MatchBytes + NodeBytes; }

uint32_t LexiconIndexRequests() { return BuildRequests; }

LexMatchResult FindFirstLexMatch(const uint8_t* word, LexStart* start) {
    // Every entry that fits is a node on the word's way down the trie: of their entries
    // under letters the earliest, and the one under the 0 where the word ends.
    const FirstSteps steps = Pairs[Codes.of[word[0]] * Codes.count + Codes.of[word[1]]];
    uint32_t first = steps.first;
    if (steps.slot == 0) return Answer(first, start);
    uint32_t h = HashOn(HashOn(HashSeed, word[0]), word[1]), parent = steps.slot;
    for (int n = 2;; ++n) {
        const uint32_t byte = word[n];
        h = HashOn(h, byte);
        const uint32_t key = LowKey(parent, byte);
        uint32_t i = SlotOf(h);
        const uint8_t tag = TagOf(h);
        Node node;
        for (;; i = NextSlot(i)) {
            const uint8_t t = Tags[i];
            if (t == tag) {
                node = Nodes[i];
                if (LowHalf(node) == key) break;
            } else if (t == 0) {
                return Answer(first, start);
            }
        }
        first = Earlier(EntryOf(node), first);
        if (byte == 0) return Answer(first, start);
        parent = i + 1;
    }
}
