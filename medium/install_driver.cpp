// MEDDRV: runs one step of the installer on the medium the way a user would, for the
// end-to-end test of the medium (tests/extra/medium_e2e.sh).
//   MEDDRV install EXE     Voľba - Inštaluj!, then OK on the box, then Koniec
//   MEDDRV uninstall EXE   Voľba - Odinštaluj!, then OK on the box, then Koniec
//   MEDDRV readme EXE      Pomoc - Info ...; prints the title of the WordPad window that
//                          opens, then closes it (with --keep MS: after MS milliseconds)
// Prints what the user would see, as UTF-8 lines "box: TITLE | TEXT", "wordpad: TITLE",
// "exit: CODE"; returns 0 when every window showed up and the installer ended with 0.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui_driver.h"

namespace {

constexpr int CommandInstall = 62;
constexpr int CommandUninstall = 63;
constexpr int CommandReadme = 65;

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string Directory(const std::string& path) {
    size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// WordPad runs as a process of its own, started by the installer: any visible window of
// its class will do.
BOOL CALLBACK FindWordPad(HWND w, LPARAM lp) {
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (!IsWindowVisible(w) || lstrcmpiA(cls, "WORDPADTOP") != 0) return TRUE;
    *reinterpret_cast<HWND*>(lp) = w;
    return FALSE;
}

HWND WaitWordPad() {
    DWORD start = GetTickCount();
    for (;;) {
        HWND found = nullptr;
        EnumWindows(FindWordPad, reinterpret_cast<LPARAM>(&found));
        if (found || GetTickCount() - start > WaitLimitMs) return found;
        Sleep(10);
    }
}

// A message box of the installer: a dialog of its process with an OK button and no owner.
// The progress dialog is a dialog too, but the main window owns it and it has no OK.
struct BoxSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindOwnerlessBox(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<BoxSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (pid != s->pid || !IsWindowVisible(w) || lstrcmpA(cls, "#32770") != 0) return TRUE;
    if (GetWindow(w, GW_OWNER) || !GetDlgItem(w, IDOK) || !GetDlgItem(w, 0xFFFF)) return TRUE;
    s->found = w;
    return FALSE;
}

HWND WaitOwnerlessBox(DWORD pid) {
    DWORD start = GetTickCount();
    for (;;) {
        BoxSearch s{pid, nullptr};
        EnumWindows(FindOwnerlessBox, reinterpret_cast<LPARAM>(&s));
        if (s.found || GetTickCount() - start > WaitLimitMs) return s.found;
        Sleep(10);
    }
}

bool RunPass(HWND main, DWORD pid, int command) {
    PostCommand(main, command);
    HWND box = WaitOwnerlessBox(pid);
    if (!box) {
        Print("error: no message box after the command");
        return false;
    }
    Print("box: " + Utf8Text(box) + " | " + ItemText(box, 0xFFFF));
    DismissBox(box);
    if (!WaitGone(box)) {
        Print("error: the box stays after OK");
        return false;
    }
    return true;
}

bool RunReadme(HWND main, DWORD keep_ms) {
    PostCommand(main, CommandReadme);
    HWND pad = WaitWordPad();
    if (!pad) {
        Print("error: no WordPad window after the readme command");
        return false;
    }
    Print("wordpad: " + Utf8Text(pad));
    if (keep_ms) Sleep(keep_ms);
    PostMessageA(pad, WM_CLOSE, 0, 0);
    return WaitGone(pad);
}

int Usage() {
    std::fputs("usage: MEDDRV install|uninstall|readme [--keep MS] EXE\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc < 3) return Usage();
    const std::string step = argv[1];
    DWORD keep_ms = 0;
    int arg = 2;
    if (step == "readme" && argc == 5 && std::strcmp(argv[2], "--keep") == 0) {
        keep_ms = DWORD(std::strtoul(argv[3], nullptr, 10));
        arg = 4;
    }
    if (arg != argc - 1) return Usage();
    if (step != "install" && step != "uninstall" && step != "readme") return Usage();
    const std::string exe = argv[arg];

    Program p = StartProgram(exe, "", Directory(exe));
    if (!p.started) {
        Print("error: cannot start " + exe);
        return 1;
    }
    HWND main = WaitTopLevel(p.pi.dwProcessId, "HYPLASET");
    if (!main) {
        Print("error: no main window");
        Kill(p);
        return 1;
    }
    bool ok = step == "readme" ? RunReadme(main, keep_ms)
                               : RunPass(main, p.pi.dwProcessId,
                                         step == "install" ? CommandInstall : CommandUninstall);
    PostMessageA(main, WM_CLOSE, 0, 0);
    long code = WaitExit(p);
    if (code < 0) {
        Print("error: the installer does not end");
        Kill(p);
        return 1;
    }
    Print("exit: " + std::to_string(code));
    return ok && code == 0 ? 0 : 1;
}
