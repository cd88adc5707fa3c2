#include "lexicon_index.h"

#include "lexicon_store.h"
#include "module_state.h"
#include "platform.h"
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
constexpr uint32_t None = 0xFFFFFFFFu;
constexpr int MaxWordLetters = WordBufferSize / 2 - 1;  // 63
static_assert((LexIndexSlots & (LexIndexSlots - 1)) == 0, "slot numbers are masked");

// One slot per distinct letter string: the offsets of the first entry (in file order) that
// matches words beginning with it, and of the first that matches it only as a whole word.
struct Slot {
    uint32_t prefix;
    uint32_t whole;
    uint16_t check;  // high bits of the string's hash
    uint8_t length;  // letters; 0: slot free
    uint8_t first;   // the first letter: the offsets lie in that letter's bucket only
};
static_assert(sizeof(Slot) == 12, "slots stay small");

// A bit for every string that begins some indexed string (the hash's high bits choose
// it): when a word's first n letters have no bit, no entry can match more of the word.
constexpr int StartBitsLog = 18;
uint32_t StartBits[(1u << StartBitsLog) / 32];

Slot Slots[LexIndexSlots];
uint32_t StringCount = 0;
int LongestString = 0;
platform::Block IndexedBlocks[LexBucketCount];  // the buckets the index was built from
bool IndexReady = false;

inline uint32_t HashStep(uint32_t h, uint8_t letter) { return (h ^ letter) * 16777619u; }
constexpr uint32_t HashSeed = 2166136261u;
inline uint32_t SlotOf(uint32_t h) { return (h ^ (h >> 15)) & (LexIndexSlots - 1); }
inline uint16_t CheckOf(uint32_t h) { return uint16_t(h >> 16); }
inline uint32_t StartBitOf(uint32_t h) { return (h * 0x9E3779B1u) >> (32 - StartBitsLog); }
inline bool HasStart(uint32_t h) { return (StartBits[StartBitOf(h) / 32] >> (StartBitOf(h) % 32)) & 1; }
inline void AddStart(uint32_t h) { StartBits[StartBitOf(h) / 32] |= 1u << (StartBitOf(h) % 32); }

// The letters an entry matches, as MatchAtCursor compares them: the first byte, then each
// next byte behind at most one '-', up to a NUL (the word may go on) or a '.' (the word
// must end there). Returns their number, or 0 when the entry can match no word: a byte
// that is not a letter where a letter is compared, no letter at all, or more letters than
// a word has.
int EntryLetters(const uint8_t* entry, uint8_t* letters, bool* whole) {
    int n = 0, i = 0;
    for (;;) {
        uint8_t b = entry[i];
        if (b == 0 || b == '.') {
            *whole = b == '.';
            return n;
        }
        if (!Letters.is[b] || n == MaxWordLetters) return 0;
        letters[n++] = b;
        ++i;
        if (entry[i] == '-') ++i;
    }
}

// Whether the entry at `entry` matches exactly the n letters at `letters`.
bool SameLetters(const uint8_t* entry, const uint8_t* letters, int n) {
    int i = 0;
    for (int j = 0; j < n; ++j) {
        if (entry[i] != letters[j]) return false;
        ++i;
        if (entry[i] == '-') ++i;
    }
    return true;
}

inline uint32_t Representative(const Slot& slot) { return slot.prefix != None ? slot.prefix : slot.whole; }

// Records an entry of the bucket `data` at `offset`; false when the index is full.
bool AddEntry(const uint8_t* data, uint32_t offset) {
    uint8_t letters[MaxWordLetters];
    bool whole = false;
    int n = EntryLetters(data + offset, letters, &whole);
    if (n == 0) return true;
    uint32_t h = HashSeed;
    for (int j = 0; j < n; ++j) {
        h = HashStep(h, letters[j]);
        AddStart(h);
    }
    uint32_t i = SlotOf(h);
    // Strings whose hashes collide may begin with letters of other buckets, whose offsets
    // would be read in the wrong block: only a slot of the same first letter is compared.
    while (Slots[i].length != 0 && !(Slots[i].check == CheckOf(h) && Slots[i].length == n &&
                                     Slots[i].first == letters[0] &&
                                     SameLetters(data + Representative(Slots[i]), letters, n))) {
        i = (i + 1) & (LexIndexSlots - 1);
    }
    Slot& slot = Slots[i];
    if (slot.length == 0) {
        if (StringCount == LexIndexMaxStrings) return false;
        ++StringCount;
        slot = Slot{None, None, CheckOf(h), uint8_t(n), letters[0]};
        if (n > LongestString) LongestString = n;
    }
    // Entries arrive in file order and a letter string lies in one bucket: the first stays.
    uint32_t& first = whole ? slot.whole : slot.prefix;
    if (first == None) first = offset;
    return true;
}

}  // namespace

void ClearLexiconIndex() {
    IndexReady = false;
    for (platform::Block& b : IndexedBlocks) b = nullptr;
}

void BuildLexiconIndex() {
    ClearLexiconIndex();
    for (Slot& slot : Slots) slot.length = 0;
    for (uint32_t& bits : StartBits) bits = 0;
    StringCount = 0;
    LongestString = 0;
    // Bucket by bucket: when the slots run out, the buckets indexed whole so far keep the
    // index and the others are walked. Strings of the unfinished bucket stay in the slots,
    // but only words of that bucket could find them, and those never ask the index.
    IndexReady = true;
    for (int b = 0; b < LexBucketCount; ++b) {
        platform::Block block = LexiconState.LexBuckets[b];
        if (!block) continue;
        const uint8_t* data = platform::Lock(block);
        bool full = false;
        for (const uint8_t* e = data; *e != 0 && !full; ++e) {
            full = !AddEntry(data, uint32_t(e - data));
            while (*e != 0) ++e;
        }
        platform::Unlock(block);
        if (full) return;
        IndexedBlocks[b] = block;
    }
}

int16_t FindFirstLexMatch(platform::Block bucket, const uint8_t** data, uint32_t* offset) {
    int b = LexBucketOf(NormWord[0]);
    if (!IndexReady || IndexedBlocks[b] != LexiconState.LexBuckets[b]) return -1;
    // Every entry that matches is a string of the word's first letters, the whole word for
    // an entry ending in '.'; of those, the one earliest in the bucket wins.
    uint32_t best = None;
    uint32_t h = HashSeed;
    for (int n = 1; n <= LongestString && NormWord[n - 1] != 0; ++n) {
        h = HashStep(h, NormWord[n - 1]);
        if (!HasStart(h)) break;
        for (uint32_t i = SlotOf(h); Slots[i].length != 0; i = (i + 1) & (LexIndexSlots - 1)) {
            const Slot& slot = Slots[i];
            if (slot.check != CheckOf(h) || slot.length != n || slot.first != NormWord[0]) continue;
            if (!*data) *data = platform::Lock(bucket);
            if (!SameLetters(*data + Representative(slot), NormWord, n)) continue;
            if (slot.prefix < best) best = slot.prefix;
            if (NormWord[n] == 0 && slot.whole < best) best = slot.whole;
            break;
        }
    }
    if (best == None) return 0;
    *offset = best;
    return 1;
}
