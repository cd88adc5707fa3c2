// Any sequence of the six exports, with the lexicon file appearing, vanishing or turning
// bad and allocations or reads failing in between. A small model of the module's states
// (not initialised, initialised, lexicon loaded) says what every call must return; after
// every call the module's state, its lexicon users and the blocks and files it holds must
// agree with the model.
//
// Input: a sequence of operations, each an opcode byte followed by its argument bytes.
#include "fuzz_support.h"
#include "lexicon_index.h"

#include <cstring>

namespace {

constexpr char ModulePath[] = "C:\\HOST\\HYPLAM32.VPH";
constexpr char LexiconPath[] = "C:\\HOST\\HYPLAM.LEX";
constexpr uint32_t Handle = 50007;

// NamedModule: the module's file name comes from the input, and the lexicon lies where
// that name says (when a path to it fits the module's path buffer).
enum class LexFile : uint8_t { Valid, Missing, BadHeader, NoModuleName, NamedModule };

const std::string ValidFile = ValidHeader() + "doktor- nerv- pa-ra. ro-zum.\r\n";
const std::string BadFile = ValidHeader().replace(9, 1, "c") + "ab";  // "czech"

char module_name[300];
char named_lexicon[300];  // empty: no lexicon path fits beside the named module

// Reads a module name (1 to 259 bytes, no NUL) and works out where its lexicon lies: the
// name cut behind its last backslash or colon, then HYPLAM.LEX, if that fits 264 bytes with its NUL.
void NameModule(InputReader& in) {
    const size_t len = 1 + (in.Byte() + in.Byte()) % 259u;  // two bytes: every length is reachable
    size_t cut = 0;
    for (size_t i = 0; i < len; ++i) {
        uint8_t b = in.Byte();
        if (b == 0) b = '\\';
        module_name[i] = char(b);
        if (b == '\\' || b == ':') cut = i + 1;
    }
    module_name[len] = 0;
    named_lexicon[0] = 0;
    if (cut + sizeof "HYPLAM.LEX" <= 264) {
        std::memcpy(named_lexicon, module_name, cut);
        std::memcpy(named_lexicon + cut, "HYPLAM.LEX", sizeof "HYPLAM.LEX");
    }
}

struct Model {
    bool ready = false;
    uint32_t handle = 0;
    int32_t before = 1, after = 2;
    LexFile file = LexFile::Valid;
    uint32_t fail_block_in = 0, fail_read_in = 0;  // the n-th request from now fails; 0: none
};

void UseFile(LexFile f) {
    platform_native::ClearMemoryFiles();
    if (f == LexFile::NamedModule) {
        platform_native::SetModuleFileName(module_name);
        if (named_lexicon[0]) {
            platform_native::SetMemoryFile(named_lexicon, reinterpret_cast<const uint8_t*>(ValidFile.data()),
                                           uint32_t(ValidFile.size()));
        }
        return;
    }
    platform_native::SetModuleFileName(f == LexFile::NoModuleName ? nullptr : ModulePath);
    const std::string* bytes = f == LexFile::Valid ? &ValidFile : f == LexFile::BadHeader ? &BadFile : nullptr;
    if (bytes) {
        platform_native::SetMemoryFile(LexiconPath, reinterpret_cast<const uint8_t*>(bytes->data()),
                                       uint32_t(bytes->size()));
    }
}

int32_t Clamp(int32_t v) { return v < 1 ? 1 : v > 4 ? 4 : v; }

// Consumes `used` requests of a pending fault; true when it struck among them.
bool Strikes(uint32_t* pending, uint32_t used) {
    if (*pending == 0) return false;
    if (used >= *pending) {
        *pending = 0;
        return true;
    }
    *pending -= used;
    return false;
}

void CheckAgainst(const Model& m, const char* op) {
    const platform_native::Counts& c = platform_native::Recorded();
    const ModuleRecord& s = ModuleState;
    const uint16_t users = LexiconState.LexiconUsers;
    CHECK(s.ModuleReady == m.ready, "after %s: ModuleReady %d", op, s.ModuleReady);
    CHECK(s.LanguageHandle == m.handle, "after %s: LanguageHandle %u, model %u", op, s.LanguageHandle, m.handle);
    CHECK(users == (m.handle ? 1 : 0), "after %s: LexiconUsers %u", op, unsigned(users));
    CHECK(s.MinBefore == m.before && s.MinAfter == m.after, "after %s: limits %d %d", op, s.MinBefore, s.MinAfter);
    CHECK(c.open_files == 0 && c.locked_blocks == LexiconIndexBlocks(), "after %s: a file open or a bucket locked", op);
    if (!m.handle) CHECK(c.live_blocks == 0 && AllBucketsNull(), "after %s: blocks live without a lexicon", op);
}

const char* const Words[] = {"Rozum", "ab", "abc-def", "Ne\x16n\xE1vid\xECt", "doktorand", "parapet",
                             "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na"
                             "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na" "na"};  // 64 bytes

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    ResetModule();
    Model m;
    UseFile(m.file);
    for (int step = 0; step < 64 && in.More(); ++step) {
        const uint8_t op = in.Byte() % 8;
        const platform_native::Counts& c = platform_native::Recorded();
        switch (op) {
        case 0: {
            int32_t want = m.ready ? 0 : 1;
            CHECK(VPHYPH_Init() == want, "Init must return %d", want);
            if (!m.ready) {
                m.ready = true;
                m.handle = 0;
            }
            CheckAgainst(m, "Init");
            break;
        }
        case 1: {
            uint8_t record[40];
            std::memset(record, 0xAA, sizeof record);
            const uint32_t opens = c.opens, reads = c.reads, blocks = c.block_requests;
            VPHYPH_Capabilities(record);
            m.ready = true;
            const uint32_t used_reads = c.reads - reads, used_blocks = c.block_requests - blocks;
            const bool read_struck = Strikes(&m.fail_read_in, used_reads);
            const bool block_struck = Strikes(&m.fail_block_in, used_blocks);
            const bool struck = read_struck || block_struck;
            if (m.handle == 0) {
                const bool named = m.file == LexFile::NamedModule;
                const bool opens_one = named ? named_lexicon[0] != 0 : m.file != LexFile::NoModuleName;
                CHECK(c.opens - opens == (opens_one ? 1u : 0u), "Capabilities opened %u files", c.opens - opens);
                if (named && opens_one) {
                    CHECK(std::strcmp(c.last_opened, named_lexicon) == 0, "opened %s, expected %s", c.last_opened,
                          named_lexicon);
                }
                if ((m.file == LexFile::Valid || (named && opens_one)) && !struck) m.handle = Handle;
            } else {
                CHECK(c.opens == opens, "Capabilities reread a loaded lexicon");
            }
            int32_t field[5];
            std::memcpy(field, record, sizeof field);
            if (m.handle) {
                CHECK(field[0] == 1 && field[1] == 1 && field[2] == 0 && field[3] == int32_t(Handle) && field[4] == 128,
                      "record fields %d %d %d %d %d", field[0], field[1], field[2], field[3], field[4]);
                CHECK(std::memcmp(record + 20, "Czech_Vekon", 12) == 0, "language name");
                CHECK(record[32] == 0xAA, "Capabilities wrote past 32 bytes");
            } else {
                CHECK(field[0] == 0, "record outcome %d without a lexicon", field[0]);
                for (int i = 4; i < 40; ++i) CHECK(record[i] == 0xAA, "byte %d written without a lexicon", i);
            }
            CheckAgainst(m, "Capabilities");
            break;
        }
        case 2: {
            const uint8_t which = in.Byte() % 4;
            const uint32_t handle = which == 0 ? Handle : which == 1 ? 0 : which == 2 ? Handle + 0x10000 : uint32_t(in.Int32());
            const int32_t before = int8_t(in.Byte()), after = int8_t(in.Byte());
            const bool accept = m.ready && handle == m.handle;
            CHECK(VPHYPH_InitLanguage(handle, 0, before, after) == int32_t(accept), "InitLanguage(%u)", handle);
            if (accept) {
                m.before = Clamp(before);
                m.after = Clamp(after);
            }
            CheckAgainst(m, "InitLanguage");
            break;
        }
        case 3: {
            uint8_t exchange[WordExchangeSize];
            std::memset(exchange, 0xAA, sizeof exchange);
            const char* word = Words[in.Byte() % (sizeof Words / sizeof Words[0])];
            const size_t len = std::strlen(word);
            std::memcpy(exchange, word, len + 1);  // a word of 64 bytes has its NUL at byte 64
            const int32_t result = VPHYPH_Hyphenate(exchange);
            if (!m.ready || !m.handle) {
                CHECK(result == 0, "Hyphenate without a lexicon returned %d", result);
                for (size_t i = len < WordExchangeHalf ? WordExchangeHalf : len + 1; i < WordExchangeSize; ++i) {
                    CHECK(exchange[i] == 0xAA, "Hyphenate without a lexicon wrote byte %zu", i);
                }
            } else {
                int32_t want = len >= WordExchangeHalf || std::strchr(word, '-') || len < 3 ? 0 : 1;
                CHECK(result == want, "Hyphenate(%s) returned %d", word, result);
            }
            CheckAgainst(m, "Hyphenate");
            break;
        }
        case 4: {
            const int32_t want = m.ready ? 1 : 0;
            CHECK(VPHYPH_Terminate() == want, "Terminate must return %d", want);
            m.ready = false;
            m.handle = 0;
            CheckAgainst(m, "Terminate");
            break;
        }
        case 5:
            CHECK(VPHYPH_SpellCheck() == 0, "SpellCheck");
            CheckAgainst(m, "SpellCheck");
            break;
        case 6:
            m.file = LexFile(in.Byte() % 5);
            if (m.file == LexFile::NamedModule) NameModule(in);
            UseFile(m.file);
            break;
        case 7: {
            const uint8_t arg = in.Byte();
            const uint32_t n = (arg >> 1) % 8 + 1;
            if (arg & 1) {
                platform_native::FailRead(n);
                m.fail_read_in = n;
            } else {
                platform_native::FailBlockRequest(n);
                m.fail_block_in = n;
            }
            break;
        }
        }
    }
    if (m.ready) CHECK(VPHYPH_Terminate() == 1, "final Terminate");
    CheckNothingHeld("after the sequence");
    return 0;
}
