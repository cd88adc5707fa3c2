// The one place on the Windows side where HYPLAM32.VPH's exports are looked up: every
// program that calls the module (the host driver, the Wine tests, the stress test, the
// Wine benchmark) binds them here, by name, the way the host does.
#pragma once
#include <windows.h>

#include "exports.h"

struct ModuleExports {
    decltype(&VPHYPH_Init) init = nullptr;
    decltype(&VPHYPH_Capabilities) capabilities = nullptr;
    decltype(&VPHYPH_Terminate) terminate = nullptr;
    decltype(&VPHYPH_InitLanguage) init_language = nullptr;
    decltype(&VPHYPH_Hyphenate) hyphenate = nullptr;
    decltype(&VPHYPH_SpellCheck) spell_check = nullptr;
};

// GetProcAddress by name for the six exports of a loaded module. False when any of them
// is missing; the ones found are filled in all the same.
bool BindExports(HMODULE library, ModuleExports& x);
