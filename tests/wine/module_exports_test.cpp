// The real HYPLAM32.VPH under Wine: exports, lexicon beside the module, the lifecycle.
//   module_exports_test DLL SCRATCH_DIR
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "module_loader.h"
#include "tables/lexicon_header.h"
#include "wine_test.h"

namespace {

// The order matters: TestExports expects name i at ordinal 10 + i, so VPHYPH_Init is 10 and
// VPHYPH_SpellCheck is 15.
const char* const ExportNames[] = {"VPHYPH_Init", "VPHYPH_Capabilities", "VPHYPH_Terminate",
                                   "VPHYPH_InitLanguage", "VPHYPH_Hyphenate", "VPHYPH_SpellCheck"};

// The module loaded from a path, with its exports bound the shared way. TestExports looks
// them up by itself, by name and by ordinal, to check that binding independently.
struct Module {
    HMODULE handle = nullptr;
    ModuleExports x;
    // Stays false when the load fails as well as when an export is missing, so Usable covers both
    // cases.
    bool bound = false;

    explicit Module(const std::string& path) {
        handle = LoadLibraryA(path.c_str());
        ok(handle != nullptr, "LoadLibrary(%s): error %lu", path.c_str(), GetLastError());
        if (handle) bound = BindExports(handle, x);
    }
    // Frees the library without VPHYPH_Terminate, so a test that wants the lexicon released calls
    // terminate itself. Hand a Module on by reference, as Hyphenated takes it: a copy would free
    // the same handle again.
    ~Module() {
        if (handle) FreeLibrary(handle);
    }
    bool Usable() const { return bound; }
};

// Hides the Win32 function of the same name inside this namespace, hence the :: on the inner call.
// An existing file is replaced.
void WriteFile(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    ::WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr);
    CloseHandle(h);
}

// A fresh directory holding a copy of the module and, optionally, a lexicon.
std::string Prepare(const std::string& scratch, const char* name, const std::string& dll, const char* lexicon) {
    std::string dir = scratch + "\\" + name;
    // CreateDirectoryA makes one level at a time, so the parent comes first. Both results are
    // ignored because the directories may remain from an earlier run; a real failure shows in the
    // copy check.
    CreateDirectoryA(scratch.c_str(), nullptr);
    CreateDirectoryA(dir.c_str(), nullptr);
    // A lexicon left by an earlier run would spoil the test that needs none.
    DeleteFileA((dir + "\\HYPLAM.LEX").c_str());
    ok(CopyFileA(dll.c_str(), (dir + "\\HYPLAM32.VPH").c_str(), FALSE), "copy module to %s", dir.c_str());
    // Null means no file at all, while "" still writes one that holds just the header.
    if (lexicon) WriteFile(dir + "\\HYPLAM.LEX", std::string(LexiconHeader) + lexicon);
    return dir;
}

// Puts the word and its NUL into the input half and reads the answer from the output half, up to a
// NUL or the end of the exchange. The 0xAA fill keeps an output that was never written from
// passing as an empty string. After a refusal only `result` counts.
std::string Hyphenated(Module& m, const char* word, int32_t* result) {
    uint8_t exchange[WordExchangeSize];
    std::memset(exchange, 0xAA, sizeof exchange);
    std::memcpy(exchange, word, std::strlen(word) + 1);
    *result = m.x.hyphenate(exchange);
    std::string out;
    for (size_t i = WordExchangeHalf; i < WordExchangeSize && exchange[i]; ++i)
        out += exchange[i] == WordExchangeBreak ? '|' : char(exchange[i]);
    return out;
}

void TestExports(const std::string& dll) {
    Module m(dll);
    // Tests the handle and not Usable, so that a failed binding still gets its lookups reported
    // one by one.
    if (!m.handle) return;
    for (int i = 0; i < 6; ++i) {
        FARPROC by_name = GetProcAddress(m.handle, ExportNames[i]);
        FARPROC by_ordinal = GetProcAddress(m.handle, MAKEINTRESOURCEA(10 + i));
        ok(by_name != nullptr, "export %s by name", ExportNames[i]);
        // Two null pointers would also compare equal; the check by name above rules that out.
        ok(by_name == by_ordinal, "%s has ordinal %d", ExportNames[i], 10 + i);
    }
    // The neighbours on both sides of 10 to 15 must be empty, which catches a shifted or extended
    // export table.
    ok(GetProcAddress(m.handle, MAKEINTRESOURCEA(9)) == nullptr, "no ordinal 9");
    ok(GetProcAddress(m.handle, MAKEINTRESOURCEA(16)) == nullptr, "no ordinal 16");
}

void TestLoadedFromPathWithBlanks(const std::string& scratch, const std::string& dll) {
    std::string dir = Prepare(scratch, "Corel Ventura 8 dir", dll, "ne-na-vi. \r\n");
    Module m(dir + "\\HYPLAM32.VPH");
    if (!m.Usable()) return;
    ok(m.x.init() == 1, "first Init returns 1");
    // 32 bytes for the record and 8 guard bytes behind it, whose first and last are checked below.
    uint8_t record[40];
    std::memset(record, 0xCC, sizeof record);
    m.x.capabilities(record);
    int32_t f[5];
    std::memcpy(f, record, sizeof f);
    ok(f[0] == 1 && f[1] == 1 && f[2] == 0 && f[3] == 50007 && f[4] == 128,
       "record fields: expected 1 1 0 50007 128, got %ld %ld %ld %ld %ld", long(f[0]), long(f[1]), long(f[2]),
       long(f[3]), long(f[4]));
    // Twelve bytes are the 11 characters and their NUL, which end exactly at byte 32.
    ok(std::memcmp(record + 20, "Czech_Vekon", 12) == 0, "language name");
    ok(record[32] == 0xCC && record[39] == 0xCC, "nothing written behind the 32 bytes");
    // The limits 1 and 2 stay in force for the words hyphenated below.
    ok(m.x.init_language(50007, 0, 1, 2) == 1, "InitLanguage with the record's handle");

    // The lexicon is read once: with the file gone, Capabilities still reports it loaded.
    ok(DeleteFileA((dir + "\\HYPLAM.LEX").c_str()), "lexicon file deleted while loaded");
    // Cleared so that the 1 expected next can't be left over from the first call.
    std::memset(record, 0, sizeof record);
    m.x.capabilities(record);
    ok(record[0] == 1, "second Capabilities does not read the file again");

    int32_t result = 0;
    std::string out = Hyphenated(m, "Nenavi", &result);
    ok(result == 1 && out == "Ne|na|vi", "lexicon entry through the export: expected Ne|na|vi, got %s (%ld)",
       out.c_str(), long(result));
    out = Hyphenated(m, "N\xE1vrh", &result);  // návrh, no entry: prefix ná-
    ok(result == 1 && out == "N\xE1|vrh", "prefix word: got %s", out.c_str());
    out = Hyphenated(m, "12ab", &result);
    ok(result == 0, "a word with digits is refused");

    ok(m.x.terminate() == 1, "Terminate releases");
    ok(m.x.spell_check() == 0, "SpellCheck is always 0");
    m.x.capabilities(record);
    // The record still held 1 from the call before, so this 0 was written by the new attempt.
    ok(record[0] == 0, "after Terminate the file is read anew (and is gone now)");
    Hyphenated(m, "slovo", &result);
    ok(result == 0, "Hyphenate refuses without a lexicon");
    // The failed Capabilities above was enough to give Terminate something to end again; only the
    // next call finds nothing.
    ok(m.x.terminate() == 1, "Terminate from Initialised");
    ok(m.x.terminate() == 0, "second Terminate returns 0");
}

void TestLexiconMissing(const std::string& scratch, const std::string& dll) {
    std::string dir = Prepare(scratch, "nolex", dll, nullptr);
    Module m(dir + "\\HYPLAM32.VPH");
    if (!m.Usable()) return;
    uint8_t record[32];
    std::memset(record, 0xCC, sizeof record);
    // Called without Init before it, so this also covers a host that starts with Capabilities.
    m.x.capabilities(record);
    int32_t first;
    std::memcpy(&first, record, 4);
    ok(first == 0, "outcome 0 without a lexicon, got %ld", long(first));
    bool untouched = true;
    // The fill of 0xCC tells bytes left alone from bytes set to zero.
    for (int i = 4; i < 32; ++i) untouched = untouched && record[i] == 0xCC;
    ok(untouched, "bytes 4 to 31 untouched");
    ok(m.x.init_language(50007, 0, 2, 2) == 0, "handle 50007 refused");
    ok(m.x.init_language(0, 0, 2, 2) == 1, "handle 0 accepted");
    int32_t result = 1;
    Hyphenated(m, "slovo", &result);
    ok(result == 0, "Hyphenate returns 0");
    ok(m.x.terminate() == 1, "Terminate returns 1");
}

void TestLongWordStaysInItsBuffer(const std::string& scratch, const std::string& dll) {
    std::string dir = Prepare(scratch, "long", dll, "");
    Module m(dir + "\\HYPLAM32.VPH");
    if (!m.Usable()) return;
    uint8_t record[32];
    m.x.capabilities(record);
    // Calls the export directly, since Hyphenated would add a NUL and hide the input half. The 32
    // bytes behind the exchange get a different value, so that letters copied too far would show.
    uint8_t buffer[WordExchangeSize + 32];
    std::memset(buffer, 'a', sizeof buffer);  // no NUL anywhere in the exchange
    std::memset(buffer + WordExchangeSize, 0x5A, 32);
    ok(m.x.hyphenate(buffer) == 0, "a word without NUL in its 64 bytes is refused");
    bool kept = true;
    // Covers both halves: a refusal must leave the output half unwritten too.
    for (size_t i = 0; i < WordExchangeSize; ++i) kept = kept && buffer[i] == 'a';
    for (size_t i = WordExchangeSize; i < sizeof buffer; ++i) kept = kept && buffer[i] == 0x5A;
    ok(kept, "nothing changed inside or outside the buffer");
    m.x.terminate();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: module_exports_test DLL SCRATCH_DIR\n");
        return 2;
    }
    std::string dll = argv[1], scratch = argv[2];
    // Loads the DLL where it lies, while the later tests load copies in directories of their own.
    // Each test frees its library on return, and a failed check doesn't stop the next test.
    TestExports(dll);
    TestLoadedFromPathWithBlanks(scratch, dll);
    TestLexiconMissing(scratch, dll);
    TestLongWordStaysInItsBuffer(scratch, dll);
    return wine_test_finish();
}
