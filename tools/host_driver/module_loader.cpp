/*
 * Looks up a loaded module's exports by name and stores each in its typed pointer.
 */
#include "module_loader.h"

namespace {

template <typename F>
bool Bind(HMODULE library, const char* name, F& fn) {
    fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return fn != nullptr;
}

}  // namespace

bool BindExports(HMODULE library, ModuleExports& x) {
    // Joined with &= rather than &&, so a missing export does not stop the later lookups.
    bool all = Bind(library, "VPHYPH_Init", x.init);
    all &= Bind(library, "VPHYPH_Capabilities", x.capabilities);
    all &= Bind(library, "VPHYPH_Terminate", x.terminate);
    all &= Bind(library, "VPHYPH_InitLanguage", x.init_language);
    all &= Bind(library, "VPHYPH_Hyphenate", x.hyphenate);
    all &= Bind(library, "VPHYPH_SpellCheck", x.spell_check);
    return all;
}
