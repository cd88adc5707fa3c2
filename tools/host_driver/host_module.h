// HYPLAM32.VPH driven the way the host program drives it: LoadLibrary from the module's
// directory, GetProcAddress by name, then VPHYPH_Init, VPHYPH_Capabilities,
// VPHYPH_InitLanguage with the record's handle, VPHYPH_Hyphenate per word, and
// VPHYPH_Terminate before the library is freed.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "module_loader.h"

// The code page of the words that the module takes.
constexpr UINT ModuleCodePage = 1250;

enum class OpenResult { Ready, NotFound, NotLoadable, NotAModule, NoLexicon, LanguageRefused };

struct HostModule {
    HMODULE library = nullptr;
    ModuleExports x;
    CapabilitiesRecord record = {};
    std::wstring module_path;   // the file that LoadLibrary was given
    std::wstring lexicon_path;  // the lexicon that the module looks for beside itself
    DWORD load_error = 0;       // GetLastError of a failed LoadLibrary
};

// Loads DIR\HYPLAM32.VPH and calls Init and Capabilities. With `limits`, also InitLanguage
// with the record's handle and the two limits. On any result but Ready the library is
// already freed again.
OpenResult OpenModule(HostModule& m, const std::wstring& dir, bool limits, int32_t min_before, int32_t min_after);

// VPHYPH_Terminate, then FreeLibrary.
void CloseModule(HostModule& m);

// Hyphenates one Windows-1250 word through a WordExchange buffer. Marked: the module
// processed it, and `marks[i]` (room for WordExchangeHalf) says whether a break follows byte i.
// Corrupted: its output was not the word with 0x17 behind some bytes. A word that fills
// the input half is handed over as the host hands it, that half with no NUL.
enum class WordResult { Marked, Refused, Corrupted };
WordResult MarkWord(HostModule& m, const uint8_t* word, size_t length, bool* marks);
