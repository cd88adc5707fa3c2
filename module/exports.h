// The module's face to the host: six functions exported by name with fixed ordinals (see
// HYPLAM32.def), C calling convention, called one at a time from one thread.
//
// Call order: VPHYPH_Init; VPHYPH_Capabilities (loads HYPLAM.LEX from the module's own
// directory); VPHYPH_InitLanguage with the handle from the record; VPHYPH_Hyphenate per
// word; VPHYPH_Terminate (releases the lexicon).
#pragma once
#include <cstddef>
#include <cstdint>

// The host's WordExchange buffer of VPHYPH_Hyphenate: the input word in the first half,
// NUL-ended (so at most 63 bytes), the output word written to the second half.
constexpr size_t WordExchangeSize = 128;
constexpr size_t WordExchangeHalf = 64;         // offset of the output half, room of each half
constexpr uint8_t WordExchangeBreak = 0x17;     // written behind a letter where the line may break
constexpr uint8_t WordExchangeKeep = 0x16;      // not a letter: passed through unchanged
static_assert(2 * WordExchangeHalf == WordExchangeSize, "the word and its output each get half the buffer");
static_assert(WordExchangeBreak != WordExchangeKeep && WordExchangeBreak < 0x20 && WordExchangeKeep < 0x20,
              "both marks are control bytes, never letters of Windows-1250");

// VPHYPH_InitLanguage confines the least letters before and after a break to this range.
constexpr int32_t LeastLetterLimit = 1, MostLetterLimit = 4;

// What VPHYPH_Capabilities writes: exactly these 32 bytes, little-endian.
struct CapabilitiesRecord {
    int32_t loaded;          // 1 when initialised and the lexicon is loaded; else 0, and nothing else written
    int32_t constant_one;    // 1
    int32_t constant_zero;   // 0
    int32_t language_handle; // 50007, for VPHYPH_InitLanguage
    int32_t constant_128;    // 128
    char language_name[12];  // "Czech_Vekon"
};
static_assert(sizeof(CapabilitiesRecord) == 32, "the host's record is 32 bytes");

extern "C" {
// 1 when this call initialised the module, 0 when it already was.
int32_t VPHYPH_Init(void);
// Fills the host's record (at least 32 bytes); the outcome is its first field.
void VPHYPH_Capabilities(void* record);
// 1 when the module was shut down (lexicon released), 0 otherwise.
int32_t VPHYPH_Terminate(void);
// Accepts the handle of the record and the least letters before/after a break (each
// confined to LeastLetterLimit..MostLetterLimit); the second argument is ignored. 1 when accepted.
int32_t VPHYPH_InitLanguage(uint32_t handle, uint32_t ignored, int32_t min_before, int32_t min_after);
// `exchange` is the host's WordExchange buffer (above): the word with a WordExchangeBreak
// behind every letter where the line may break goes to the output half.
// 1 when the word was processed, 0 when refused or the module is not ready.
int32_t VPHYPH_Hyphenate(uint8_t* exchange);
// No spell checking: always 0.
int32_t VPHYPH_SpellCheck(void);
}
