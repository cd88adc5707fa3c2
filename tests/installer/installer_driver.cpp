// INSTDRV: drives HYPLASET.EXE through its windows, step by step, for tests and scripts.
//
//   INSTDRV [--refused] INSTALLER [STEP...]
//
// starts INSTALLER (in its own directory) and waits for its main window; with --refused it
// waits for no main window (a refused second instance). Then, in order:
//   cmd N              WM_COMMAND N to the main window: 62 install, 63 uninstall, 64 Koniec,
//                      65 readme
//   close              Close from the system menu
//   box TITLE TEXT     waits for a message box and checks its title and text (UTF-8)
//   progress PCT TEXT  while a box is up: the progress dialog shows PCT % and step TEXT
//   noprogress         while a box is up: there is no progress dialog
//   waitprogress PCT   waits until the progress dialog shows PCT %
//   pause FILE         prints "pausing" and waits until FILE exists
//   ok                 presses OK in the box and waits until it has gone
//   exit CODE          waits for the end of the installer and checks its exit code
// Prints every box it sees; the last line is "N passed, N failed"; exit status 0 when all
// checks passed. An installer still running at the end is killed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui_driver.h"
#include "wine_test.h"

namespace {

int Usage() {
    std::printf("usage: INSTDRV [--refused] INSTALLER [cmd N | close | box TITLE TEXT | progress PCT TEXT |\n"
                "       noprogress | waitprogress PCT | pause FILE | ok | exit CODE]...\n");
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** wargv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(ToUtf8(wargv[i]));
    size_t a = 0;
    bool refused = a < args.size() && args[a] == "--refused";
    if (refused) ++a;
    if (a >= args.size()) return Usage();

    std::string exe = args[a++];
    char full[MAX_PATH + 1] = "";
    GetFullPathNameA(exe.c_str(), MAX_PATH, full, nullptr);
    std::string dir = full;
    dir = dir.substr(0, dir.rfind('\\'));
    Program p = StartProgram(full, "", dir);
    ok(p.started, "start %s (error %lu)", full, GetLastError());
    if (!p.started) return wine_test_finish();
    DWORD pid = p.pi.dwProcessId;
    HWND main = nullptr;
    if (!refused) {
        main = WaitTopLevel(pid, "HYPLASET");
        ok(main != nullptr, "main window of class HYPLASET");
    }
    HWND box = nullptr;

    auto need = [&](size_t n) {
        if (a + n > args.size()) {
            ok(false, "step %s needs %zu argument(s)", args[a - 1].c_str(), n);
            a = args.size();
            return false;
        }
        return true;
    };
    while (a < args.size()) {
        std::string step = args[a++];
        if (step == "cmd" && need(1)) {
            ok(main != nullptr, "cmd %s: no main window", args[a].c_str());
            if (main) PostCommand(main, std::atoi(args[a].c_str()));
            ++a;
        } else if (step == "close") {
            if (main) PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (step == "box" && need(2)) {
            box = WaitBox(pid);
            ok(box != nullptr, "a message box appears");
            if (box) {
                std::string title = Utf8Text(box), text = ItemText(box, 0xFFFF);
                std::printf("box: %s: %s\n", title.c_str(), text.c_str());
                ok(title == args[a], "box title: expected \"%s\", got \"%s\"", args[a].c_str(), title.c_str());
                ok(text == args[a + 1], "box text: expected \"%s\", got \"%s\"", args[a + 1].c_str(), text.c_str());
            }
            a += 2;
        } else if (step == "progress" && need(2)) {
            HWND progress = FindProgress(pid);
            ok(progress != nullptr, "a progress dialog is shown");
            if (progress) {
                std::string pct = ItemText(progress, 71), text = ItemText(progress, 73);
                std::printf("progress: %s %% %s\n", pct.c_str(), text.c_str());
                ok(pct == args[a] && text == args[a + 1], "progress: expected %s \"%s\", got %s \"%s\"",
                   args[a].c_str(), args[a + 1].c_str(), pct.c_str(), text.c_str());
            }
            a += 2;
        } else if (step == "waitprogress" && need(1)) {
            HWND shown = nullptr;
            for (DWORD start = GetTickCount(); !shown && GetTickCount() - start < WaitLimitMs; Sleep(10)) {
                HWND progress = FindProgress(pid);
                if (progress && ItemText(progress, 71) == args[a]) shown = progress;
            }
            ok(shown != nullptr, "progress dialog reaches %s %%", args[a].c_str());
            ++a;
        } else if (step == "noprogress") {
            ok(FindProgress(pid) == nullptr, "no progress dialog");
        } else if (step == "pause" && need(1)) {
            std::printf("pausing\n");
            std::fflush(stdout);
            for (DWORD start = GetTickCount(); GetFileAttributesA(args[a].c_str()) == INVALID_FILE_ATTRIBUTES;) {
                if (GetTickCount() - start > 120000) break;
                Sleep(20);
            }
            ++a;
        } else if (step == "ok") {
            ok(box != nullptr, "ok: no box to dismiss");
            if (box) {
                DismissBox(box);
                ok(WaitGone(box), "box closed by OK");
                box = nullptr;
            }
        } else if (step == "exit" && need(1)) {
            long code = WaitExit(p);
            ok(code == std::atol(args[a].c_str()), "exit code: expected %s, got %ld", args[a].c_str(), code);
            ++a;
        } else if (a <= args.size()) {
            ok(false, "unknown step %s", step.c_str());
            break;
        }
        std::fflush(stdout);
    }
    Kill(p);
    return wine_test_finish();
}
