#include "host_module.h"

#include <cstring>

namespace {

// The lexicon path that the module forms from its own file name: cut behind the last '\'
// or ':' and append HYPLAM.LEX.
std::wstring LexiconBeside(HMODULE library) {
    // Serves the error message only; nothing is opened here. "C:\dir\HYPLAM32.VPH" gives
    // "C:\dir\HYPLAM.LEX", and a failed conversion gives an empty path.
    char name[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(library, name, MAX_PATH);
    if (n > MAX_PATH) n = MAX_PATH;
    name[n] = '\0';
    while (n > 0 && name[n - 1] != '\\' && name[n - 1] != ':') --n;
    std::string path(name, n);
    path += "HYPLAM.LEX";
    wchar_t wide[MAX_PATH + 16];
    int w = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH + 16);
    return w > 0 ? std::wstring(wide) : std::wstring();
}

OpenResult Fail(HostModule& m, OpenResult result) {
    if (result >= OpenResult::NoLexicon) m.x.terminate();
    FreeLibrary(m.library);
    m.library = nullptr;
    return result;
}

}  // namespace

OpenResult OpenModule(HostModule& m, const std::wstring& dir, bool limits, int32_t min_before, int32_t min_after) {
    // LoadLibrary searches elsewhere for a relative name: give it the full path.
    std::wstring given = dir;
    if (!given.empty() && given.back() != L'\\' && given.back() != L'/') given += L'\\';
    given += L"HYPLAM32.VPH";
    wchar_t full[32768];
    DWORD n = GetFullPathNameW(given.c_str(), 32768, full, nullptr);
    m.module_path = n > 0 && n < 32768 ? std::wstring(full) : given;

    DWORD attributes = GetFileAttributesW(m.module_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return OpenResult::NotFound;
    m.library = LoadLibraryW(m.module_path.c_str());
    if (!m.library) {
        m.load_error = GetLastError();
        return OpenResult::NotLoadable;
    }
    if (!BindExports(m.library, m.x)) return Fail(m, OpenResult::NotAModule);

    m.lexicon_path = LexiconBeside(m.library);
    m.x.init();
    std::memset(&m.record, 0, sizeof m.record);
    m.x.capabilities(&m.record);
    if (m.record.loaded != 1) return Fail(m, OpenResult::NoLexicon);
    if (limits && m.x.init_language(uint32_t(m.record.language_handle), 0, min_before, min_after) != 1)
        return Fail(m, OpenResult::LanguageRefused);
    return OpenResult::Ready;
}

void CloseModule(HostModule& m) {
    if (!m.library) return;
    m.x.terminate();
    FreeLibrary(m.library);
    m.library = nullptr;
}

WordResult MarkWord(HostModule& m, const uint8_t* word, size_t length, bool* marks) {
    uint8_t exchange[WordExchangeSize] = {};
    std::memcpy(exchange, word, length < WordExchangeHalf ? length : WordExchangeHalf);
    if (m.x.hyphenate(exchange) != 1) return WordResult::Refused;

    // The output half must be the word again, with 0x17 only behind its bytes.
    const uint8_t* out = exchange + WordExchangeHalf;
    size_t j = 0;  // j >= i, so marks is written only below the half's size
    for (size_t i = 0; i < length; ++i) {
        if (j >= WordExchangeHalf || out[j] != word[i]) return WordResult::Corrupted;
        ++j;
        marks[i] = j < WordExchangeHalf && out[j] == WordExchangeBreak;
        if (marks[i]) ++j;
    }
    return j < WordExchangeHalf && out[j] == 0 ? WordResult::Marked : WordResult::Corrupted;
}
