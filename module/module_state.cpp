#include "module_state.h"

uint8_t NormWord[WordBufferSize];
uint8_t Pattern[WordBufferSize];
int16_t WordPos;
int16_t PatternLen;
uint64_t PatternBreaks;

uint8_t ModuleReady = 0;
uint16_t LanguageHandle = 0;
int16_t MinBefore = 1;
int16_t MinAfter = 2;
void* ModuleInstance = nullptr;
