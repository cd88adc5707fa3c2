/*
 * Defines the state the stages share; its reset unloads the lexicon user by user first, as
 * clearing the records alone would lose the block handles.
 */
#include "module_state.h"

#include "lexicon_store.h"

uint8_t NormWord[WordBufferSize];
uint8_t Pattern[WordBufferSize];
int16_t WordPos;
int16_t PatternLen;
uint64_t PatternBreaks;

ModuleRecord ModuleState;
LexiconRecord LexiconState;

void ResetModuleState() {
    while (LexiconState.LexiconUsers != 0) UnloadLexicon(LexiconLanguage);
    ModuleState = ModuleRecord{};
    LexiconState = LexiconRecord{};
}
