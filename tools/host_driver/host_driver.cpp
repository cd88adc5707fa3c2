// HOSTDRV: a stand-in for the host program. It loads HYPLAM32.VPH the way the host does
// and drives it through its exports.
//   HOSTDRV caps MODULE_DIR                  whether the lexicon loaded, and the record
//   HOSTDRV hyphenate [options] [FILE...]    UTF-8 text with the module's break points
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "commands.h"
#include "host_module.h"
#include "win_io.h"

int RunCaps(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        WriteStandardError("usage: HOSTDRV caps MODULE_DIR\n");
        return ExitUsage;
    }
    HostModule m;
    OpenResult result = OpenModule(m, SystemPath(args[0]), false, 0, 0);
    if (result != OpenResult::Ready && result != OpenResult::NoLexicon) {
        WriteStandardError("host_driver: " + DescribeOpenFailure(m, result, args[0]) + "\n");
        return ExitNoModule;
    }
    const CapabilitiesRecord& r = m.record;
    char text[160];
    std::snprintf(text, sizeof text, "lexicon %s\nrecord %ld %ld %ld %ld %ld \"%.11s\"\n",
                  r.loaded ? "loaded" : "not loaded", long(r.loaded), long(r.constant_one), long(r.constant_zero),
                  long(r.language_handle), long(r.constant_128), r.language_name);
    WriteStandardOutput(text);
    CloseModule(m);
    return r.loaded ? ExitOk : ExitFailure;
}

// When HOSTDRV_DONE names a file, the driver creates it as its last act. A Wine process
// that is ended from outside (its server told to stop) reports exit code 0 to its Unix
// parent, so the caller takes a run as finished only when the file is there.
int Finished(int code) {
    wchar_t path[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"HOSTDRV_DONE", path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return code;
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    return code;
}

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 2; i < argc; ++i) args.push_back(Utf8FromWide(argv[i]));
    if (argc >= 2 && std::wcscmp(argv[1], L"caps") == 0) return Finished(RunCaps(args));
    if (argc >= 2 && std::wcscmp(argv[1], L"hyphenate") == 0) return Finished(RunHyphenate(args));
    WriteStandardError("usage: HOSTDRV caps MODULE_DIR\n       HOSTDRV hyphenate [options] [FILE...]\n");
    return Finished(ExitUsage);
}
