// HOSTDRV caps MODULE_DIR
//   Loads MODULE_DIR\HYPLAM32.VPH as the host does (LoadLibrary, GetProcAddress by name,
//   Init then Capabilities) and prints whether the lexicon loaded and the record it got.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using InitFn = int32_t(__cdecl*)(void);
using CapsFn = void(__cdecl*)(void*);

int Caps(const char* dir) {
    char path[MAX_PATH + 16];
    std::snprintf(path, sizeof path, "%s\\HYPLAM32.VPH", dir);
    HMODULE m = LoadLibraryA(path);
    if (!m) {
        std::fprintf(stderr, "host_driver: cannot load %s (error %lu)\n", path, GetLastError());
        return 1;
    }
    auto init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(m, "VPHYPH_Init")));
    auto caps = reinterpret_cast<CapsFn>(reinterpret_cast<void*>(GetProcAddress(m, "VPHYPH_Capabilities")));
    if (!init || !caps) {
        std::fprintf(stderr, "host_driver: %s lacks the VPHYPH_ exports\n", path);
        return 1;
    }
    init();
    uint8_t record[32];
    std::memset(record, 0, sizeof record);
    caps(record);
    int32_t f[5];
    std::memcpy(f, record, sizeof f);
    std::printf("lexicon %s\n", f[0] ? "loaded" : "not loaded");
    std::printf("record %ld %ld %ld %ld %ld \"%.11s\"\n", long(f[0]), long(f[1]), long(f[2]), long(f[3]),
                long(f[4]), reinterpret_cast<const char*>(record + 20));
    FreeLibrary(m);
    return f[0] ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "caps") == 0) return Caps(argv[2]);
    std::fprintf(stderr, "usage: HOSTDRV caps MODULE_DIR\n");
    return 2;
}
