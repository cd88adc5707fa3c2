/*
 * Drives the module's exported host calls against a lexicon held in memory and checks what they
 * return, what they write into the host's record and which module state they leave. The fixture
 * sets the module's file name and puts the lexicon beside it, because the lexicon's path comes
 * from that name. A Capabilities call initialises if needed and loads the lexicon, after which
 * InitLanguage accepts the loaded handle until Terminate releases everything. Single tests cover
 * the details, and a table of call sequences then covers the state changes. All calls share global
 * state, so every sequence has to start from a reset module.
 */
#include <cstdint>

#include "module_fixture.h"

namespace {

// One record as the host passes it: 32 bytes and a guard area that must stay untouched.
struct HostRecord {
    uint8_t bytes[48];
    HostRecord() { std::memset(bytes, 0xCC, sizeof bytes); }
    int32_t Field(int offset) const {
        int32_t v;
        // Copying avoids an unaligned or type-punned read of the byte array.
        std::memcpy(&v, bytes + offset, 4);
        return v;
    }
};

class HostInterface : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // The base set-up resets the module, so the name and the file are put in place after it.
        platform_native::SetModuleFileName("E:\\HOST\\HYPLAM32.VPH");
        PutFile("E:\\HOST\\HYPLAM.LEX", WithHeader("ab"));
    }
};

TEST_F(HostInterface, CapabilitiesFillsExactly32Bytes) {
    HostRecord r;
    VPHYPH_Capabilities(r.bytes);
    EXPECT_EQ(r.Field(0), 1);
    EXPECT_EQ(r.Field(4), 1);
    EXPECT_EQ(r.Field(8), 0);
    EXPECT_EQ(r.Field(12), 50007);
    EXPECT_EQ(r.Field(16), 128);
    // Eleven characters and the closing NUL make 12 bytes, which end the record at 20 + 12 = 32.
    EXPECT_EQ(std::memcmp(r.bytes + 20, "Czech_Vekon\0", 12), 0);
    for (int i = 32; i < 48; ++i) EXPECT_EQ(r.bytes[i], 0xCC) << "byte " << i << " behind the record";
    EXPECT_STREQ(platform_native::Recorded().last_opened, "E:\\HOST\\HYPLAM.LEX");
}

TEST_F(HostInterface, CapabilitiesBeforeInitInitialisesAndLoads) {
    HostRecord r;
    VPHYPH_Capabilities(r.bytes);
    EXPECT_EQ(r.Field(0), 1);
    EXPECT_EQ(ModuleState.ModuleReady, 1);
    // Init returns 0 here because the module is already ready, not because it failed.
    EXPECT_EQ(VPHYPH_Init(), 0);
    EXPECT_EQ(LexiconState.LexiconUsers, 1);
    EXPECT_EQ(ModuleState.LanguageHandle, 50007);
}

TEST_F(HostInterface, RepeatedCapabilitiesReadTheFileOnce) {
    HostRecord r;
    for (int i = 0; i < 3; ++i) VPHYPH_Capabilities(r.bytes);
    EXPECT_EQ(platform_native::Recorded().opens, 1u);
    // Repeated calls add no user, so a single Terminate is enough to free the lexicon.
    EXPECT_EQ(LexiconState.LexiconUsers, 1);
    EXPECT_EQ(VPHYPH_Terminate(), 1);
    EXPECT_EQ(LexiconState.LexiconUsers, 0);
    EXPECT_EQ(AllocatedBuckets(), 0);
    VPHYPH_Capabilities(r.bytes);
    EXPECT_EQ(platform_native::Recorded().opens, 2u) << "after Terminate the file is read anew";
}

// The directory is kept up to the last backslash or colon and the file name is replaced, so
// "D:HYPLAM32.VPH" keeps "D:" and a bare name stays without a directory.
TEST_F(HostInterface, LexiconPathFromTheModuleName) {
    struct {
        const char* module;
        const char* lexicon;
    } cases[] = {
        {"E:\\HOST\\HYPLAM32.VPH", "E:\\HOST\\HYPLAM.LEX"},
        {"D:HYPLAM32.VPH", "D:HYPLAM.LEX"},
        {"HYPLAM32.VPH", "HYPLAM.LEX"},
        {"C:\\Program Files\\Corel\\A B\\hyplam32.vph", "C:\\Program Files\\Corel\\A B\\HYPLAM.LEX"},
    };
    for (const auto& c : cases) {
        // Without a reset the lexicon of an earlier case could still be loaded, and then no new
        // path would be tried.
        ResetModule();
        platform_native::SetModuleFileName(c.module);
        HostRecord r;
        VPHYPH_Capabilities(r.bytes);
        EXPECT_STREQ(platform_native::Recorded().last_opened, c.lexicon) << c.module;
    }
}

TEST_F(HostInterface, ModulePathTooLongForTheLexiconPathLoadsNothing) {
    // 255 characters of directory and a 4-character name: the lexicon's path would need 266.
    std::string name = "C:\\" + std::string(250, 'd') + "\\a.vp";
    ASSERT_EQ(name.size(), 258u);
    platform_native::SetModuleFileName(name.c_str());
    HostRecord r;
    VPHYPH_Capabilities(r.bytes);
    EXPECT_EQ(r.Field(0), 0);
    EXPECT_EQ(platform_native::Recorded().opens, 0u);
    // A failed load writes the first field only; the byte right after it still holds the fill
    // value.
    EXPECT_EQ(r.bytes[4], 0xCC);
}

TEST_F(HostInterface, NoModuleNameNoLexicon) {
    platform_native::SetModuleFileName(nullptr);
    HostRecord r;
    VPHYPH_Capabilities(r.bytes);
    EXPECT_EQ(r.Field(0), 0);
    // Being ready and having a lexicon are separate: initialisation stands although the load
    // failed.
    EXPECT_EQ(ModuleState.ModuleReady, 1);
}

TEST_F(HostInterface, MissingLexicon) {
    platform_native::ClearMemoryFiles();
    // With no memory file left, the name must also lead to no real file on disk.
    platform_native::SetModuleFileName("/nonexistent/dir\\HYPLAM32.VPH");
    HostRecord r;
    VPHYPH_Capabilities(r.bytes);
    EXPECT_EQ(r.Field(0), 0);
    for (int i = 4; i < 48; ++i) ASSERT_EQ(r.bytes[i], 0xCC) << "byte " << i;
    EXPECT_EQ(VPHYPH_InitLanguage(50007, 0, 2, 2), 0);
    EXPECT_EQ(VPHYPH_InitLanguage(0, 0, 3, 3), 1) << "handle 0 matches while nothing is loaded";
    EXPECT_EQ(ModuleState.MinBefore, 3);
    uint8_t exchange[128] = "slovo";
    EXPECT_EQ(VPHYPH_Hyphenate(exchange), 0);
    EXPECT_EQ(VPHYPH_Terminate(), 1);
    EXPECT_EQ(ModuleState.ModuleReady, 0);
}

// The lower limit of 1 shows on the first value and the upper limit of 4 on the second. INT32_MAX
// also fixes the order of steps: cut to 16 bits before clamping it would be -1 and could not end
// as 4.
TEST_F(HostInterface, InitLanguageClampsTheLimits) {
    HostRecord r;
    VPHYPH_Capabilities(r.bytes);
    struct {
        int32_t before, after;
        int16_t min_before, min_after;
    } cases[] = {{0, 9, 1, 4}, {-5, 3, 1, 3}, {4, 1, 4, 1}, {INT32_MIN, INT32_MAX, 1, 4}, {2, 2, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(VPHYPH_InitLanguage(50007, 12345, c.before, c.after), 1);
        EXPECT_EQ(ModuleState.MinBefore, c.min_before) << c.before;
        EXPECT_EQ(ModuleState.MinAfter, c.min_after) << c.after;
    }
    // 50007 + 65536 = 115543 has the same low 16 bits as the handle, so a 16-bit comparison would
    // accept it.
    EXPECT_EQ(VPHYPH_InitLanguage(50007u | 0x10000u, 0, 3, 3), 0) << "compared as 32 bits";
    EXPECT_EQ(VPHYPH_InitLanguage(0, 0, 3, 3), 0);
    // The two refused calls asked for 3, but the limits are still those of the last accepted case.
    EXPECT_EQ(ModuleState.MinBefore, 2);
}

TEST_F(HostInterface, LimitsSurviveTerminateAndInit) {
    HostRecord r;
    VPHYPH_Capabilities(r.bytes);
    ASSERT_EQ(VPHYPH_InitLanguage(50007, 0, 3, 3), 1);
    EXPECT_EQ(VPHYPH_Terminate(), 1);
    EXPECT_EQ(VPHYPH_Init(), 1);
    EXPECT_EQ(ModuleState.MinBefore, 3);
    EXPECT_EQ(ModuleState.MinAfter, 3);
}

// The state table: each row is a call sequence from a freshly loaded module and the
// results it must give, with the state it must end in.
enum Call { Init, Caps, InitLangZero, InitLangHandle, Hyphenate, Terminate, SpellCheck };

// Results pair with calls by index, so both lists need the same length.
struct Sequence {
    const char* name;
    std::vector<Call> calls;
    std::vector<int32_t> results;  // Caps reports its record's first field
    uint8_t ready;
    uint16_t handle;
};

// Each call gets a fresh record and a fresh zero-filled word buffer, so calls of a sequence can
// affect each other only through the module's state. A value outside the enum gives -1, which no
// row expects.
int32_t RunCall(Call c) {
    HostRecord r;
    uint8_t exchange[128] = "kniha";
    switch (c) {
        case Init: return VPHYPH_Init();
        case Caps: VPHYPH_Capabilities(r.bytes); return r.Field(0);
        case InitLangZero: return VPHYPH_InitLanguage(0, 0, 1, 2);
        case InitLangHandle: return VPHYPH_InitLanguage(50007, 0, 1, 2);
        case Hyphenate: return VPHYPH_Hyphenate(exchange);
        case Terminate: return VPHYPH_Terminate();
        case SpellCheck: return VPHYPH_SpellCheck();
    }
    return -1;
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class StateTable : public HostInterface, public ::testing::WithParamInterface<Sequence> {};

TEST_P(StateTable, CallsGiveResultsAndState) {
    const Sequence& s = GetParam();
    for (size_t i = 0; i < s.calls.size(); ++i) EXPECT_EQ(RunCall(s.calls[i]), s.results[i]) << "call " << i;
    EXPECT_EQ(ModuleState.ModuleReady, s.ready);
    EXPECT_EQ(ModuleState.LanguageHandle, s.handle);
    // The handle is nonzero exactly while the lexicon has its one user, however often Capabilities
    // ran.
    EXPECT_EQ(LexiconState.LexiconUsers, s.handle ? 1 : 0);
}

// Handle 0 shows how the states differ: it is refused before Init, accepted once ready with
// nothing loaded, and refused again when 50007 is loaded. In "loaded" the second Init gives 0
// because the module is already ready.
INSTANTIATE_TEST_SUITE_P(
    Rows, StateTable,
    ::testing::Values(
        Sequence{"not_initialised", {Init, Init}, {1, 0}, 1, 0},
        Sequence{"uninitialised_refuses", {InitLangZero, InitLangHandle, Hyphenate, Terminate, SpellCheck}, {0, 0, 0, 0, 0}, 0, 0},
        Sequence{"initialised", {Init, InitLangZero, InitLangHandle, Hyphenate, SpellCheck}, {1, 1, 0, 0, 0}, 1, 0},
        Sequence{"initialised_terminates", {Init, Terminate, Terminate}, {1, 1, 0}, 0, 0},
        Sequence{"loaded", {Init, Caps, Init, InitLangZero, InitLangHandle, SpellCheck}, {1, 1, 0, 0, 1, 0}, 1, 50007},
        Sequence{"loaded_caps_again", {Caps, Caps, Caps}, {1, 1, 1}, 1, 50007},
        Sequence{"loaded_terminates", {Init, Caps, Terminate, Terminate}, {1, 1, 1, 0}, 0, 0},
        Sequence{"reinitialised_loads_again", {Init, Caps, Terminate, Init, Caps}, {1, 1, 1, 1, 1}, 1, 50007}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

}  // namespace
