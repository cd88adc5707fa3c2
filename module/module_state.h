// The module's static state, shared by every stage. There is one word in flight at a time
// (the host calls one export at a time), so the stages talk through these buffers instead
// of arguments.
#pragma once
#include <cstdint>

constexpr int16_t LanguageCzech = 1029;       // 0x0405, the Windows language id of Czech
constexpr uint16_t CzechLanguageHandle = 50007;
constexpr int WordBufferSize = 128;

// The word after LetterMap, 0x16 removed, NUL-ended. While LoadLexicon runs, the same
// 128 bytes are its read buffer.
extern uint8_t NormWord[WordBufferSize];
// NormWord's letters with a '-' behind each letter after which a division is allowed.
extern uint8_t Pattern[WordBufferSize];
extern int16_t WordPos;     // first letter of NormWord no stage has consumed yet
extern int16_t PatternLen;  // bytes written to Pattern
// Pattern's division points as bits, for the marking: bit i for a '-' behind letter i.
extern uint64_t PatternBreaks;

// Host-facing state.
extern uint8_t ModuleReady;
extern uint16_t LanguageHandle;
extern int16_t MinBefore;
extern int16_t MinAfter;
extern void* ModuleInstance;
