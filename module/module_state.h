// The module's static state. The per-word buffers are shared by every stage: there is one
// word in flight at a time (the host calls one export at a time), so the stages talk
// through them instead of arguments. The lifecycle and the lexicon keep their state in one
// record each, whose member initialisers are the values a fresh load of the DLL starts with.
#pragma once
#include <cstdint>

#include "platform.h"

constexpr int16_t LexiconLanguage = 1029;  // 0x0405, the Windows language id of Czech: the only one served
constexpr uint16_t CzechLanguageHandle = 50007;
constexpr int16_t DefaultMinBefore = 1;  // the limits until the host sets its own
constexpr int16_t DefaultMinAfter = 2;
constexpr int WordBufferSize = 128;
constexpr int LexBucketCount = 20;

// The word after LetterMap, 0x16 removed, NUL-ended.
extern uint8_t NormWord[WordBufferSize];
// NormWord's letters with a '-' behind each letter after which a division is allowed.
extern uint8_t Pattern[WordBufferSize];
extern int16_t WordPos;     // first letter of NormWord no stage has consumed yet
extern int16_t PatternLen;  // bytes written to Pattern
// Pattern's division points as bits, for the marking: bit i for a '-' behind letter i.
extern uint64_t PatternBreaks;

// What the exports keep between the host's calls.
struct ModuleRecord {
    uint8_t ModuleReady = 0;               // from a successful Init to a successful Terminate
    uint16_t LanguageHandle = 0;           // CzechLanguageHandle while the lexicon is loaded for the host
    int16_t MinBefore = DefaultMinBefore;  // least letters before and after a break, 1 to 4;
    int16_t MinAfter = DefaultMinAfter;    // Terminate keeps them
    void* ModuleInstance = nullptr;        // recorded by the DLL's entry point
};
extern ModuleRecord ModuleState;

// The loaded lexicon (lexicon_store.h). Bucket b holds the entries whose first byte modulo
// LexBucketCount is b; a null handle while it is empty.
struct LexiconRecord {
    platform::Block LexBuckets[LexBucketCount] = {};
    uint16_t LexiconUsers = 0;  // successful loads not yet matched by an unload
};
extern LexiconRecord LexiconState;

// Releases the lexicon and puts both records back to their values at load. The DLL never
// needs it (a fresh load starts there); the native tests and fuzz targets start every case
// from it.
void ResetModuleState();
