// Init, Capabilities, InitLanguage, Terminate and SpellCheck: the module's small lifecycle.
#include <cstring>

#include "exports.h"
#include "lexicon_store.h"
#include "module_state.h"
#include "platform.h"

namespace {

constexpr char LexiconFileName[] = "HYPLAM.LEX";
constexpr char LanguageName[12] = "Czech_Vekon";
// Eleven letters and the NUL fill the 12 bytes exactly, so the copy into the record carries its
// own end.
constexpr uint32_t ModuleNameLimit = 260;

// Loads HYPLAM.LEX from the module's own directory; true when loaded.
bool LoadLexiconBesideModule() {
    char path[LexiconPathSize];
    uint32_t len = platform::ModuleFileName(ModuleState.ModuleInstance, path, ModuleNameLimit + 1);
    if (len == 0) return false;
    // Cuts behind the last backslash or colon: C:\APP\X.DLL gives cut 7 and then
    // C:\APP\HYPLAM.LEX. Without either, cut reaches 0 and the bare file name is left.
    uint32_t cut = len;
    while (cut > 0 && path[cut - 1] != '\\' && path[cut - 1] != ':') --cut;
    // sizeof counts the NUL, so the name is copied only when its end fits too.
    if (cut + sizeof LexiconFileName > sizeof path) return false;
    std::memcpy(path + cut, LexiconFileName, sizeof LexiconFileName);
    return LoadLexicon(path, LexiconLanguage) == LexiconLoaded;
}

// Out-of-range values are moved to the nearer limit, not refused: 0 becomes 1, 9 becomes 4.
int16_t ClampLimit(int32_t value) {
    return int16_t(value < LeastLetterLimit ? LeastLetterLimit : value > MostLetterLimit ? MostLetterLimit : value);
}

}  // namespace

extern "C" int32_t VPHYPH_Init(void) {
    if (ModuleState.ModuleReady) return 0;
    ModuleState.ModuleReady = 1;
    ModuleState.LanguageHandle = 0;
    return 1;
}

extern "C" void VPHYPH_Capabilities(void* record) {
    if (!ModuleState.ModuleReady) VPHYPH_Init();
    // A nonzero handle means this module holds one use of the lexicon. Loading only while it is 0
    // keeps repeated calls from raising the user count, which Terminate lowers just once; after a
    // failed load the next call tries again.
    if (ModuleState.LanguageHandle == 0 && LoadLexiconBesideModule()) ModuleState.LanguageHandle = CzechLanguageHandle;
    uint8_t* out = static_cast<uint8_t*>(record);
    CapabilitiesRecord r{};
    r.loaded = ModuleState.LanguageHandle != 0;
    if (!r.loaded) {
        std::memcpy(out, &r.loaded, sizeof r.loaded);
        return;
    }
    r.constant_one = 1;
    r.constant_zero = 0;
    r.language_handle = ModuleState.LanguageHandle;
    r.constant_128 = 128;
    std::memcpy(r.language_name, LanguageName, sizeof LanguageName);
    std::memcpy(out, &r, sizeof r);
}

extern "C" int32_t VPHYPH_InitLanguage(uint32_t handle, uint32_t, int32_t min_before, int32_t min_after) {
    if (!ModuleState.ModuleReady || handle != uint32_t(ModuleState.LanguageHandle)) return 0;
    ModuleState.MinBefore = ClampLimit(min_before);
    ModuleState.MinAfter = ClampLimit(min_after);
    return 1;
}

extern "C" int32_t VPHYPH_Terminate(void) {
    if (!ModuleState.ModuleReady) return 0;
    if (ModuleState.LanguageHandle != 0) {
        // When the unload is refused, the handle and the ready flag stay set, so the module
        // remains usable.
        if (UnloadLexicon(LexiconLanguage) != LexiconUnloaded) return 0;
        ModuleState.LanguageHandle = 0;
    }
    ModuleState.ModuleReady = 0;
    return 1;
}

extern "C" int32_t VPHYPH_SpellCheck(void) { return 0; }
