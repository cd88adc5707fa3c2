/*
 * Starts the installer, admits one instance at a time and turns menu commands into work. WinMain
 * registers the window classes before it creates the main window, whose dialog template relies on
 * them, then pumps messages until WndProc posts the quit. WndProc stores the chosen mode before
 * calling RunInstallMode, which reads it and runs the whole pass inside that one WM_COMMAND.
 */
#include "main_window.h"

#include "bitbut.h"
#include "ids.h"
#include "messages.h"
#include "passes.h"
#include "program_state.h"
#include "window_class.h"

namespace {

// "WRITE.EXE \"" + the longest directory (260) + the readme's name + "\"" and the NUL.
constexpr int CommandLineSize = 11 + (SourcePathLimit - 1) + (sizeof ReadmeName - 1) + 1 + 1;
static_assert(CommandLineSize == 285, "room for the longest readme command line");

void OpenReadme() {
    char command[CommandLineSize];
    // wsprintfA is not told the buffer's size; the array's length alone keeps this in bounds: 11 +
    // 260 + 12 + 1 + 1 = 285.
    wsprintfA(command, "WRITE.EXE \"%s%s\"", SourceDir, ReadmeName);
    if (WinExec(command, SW_SHOWMAXIMIZED) < 32) ShowWarning(Status::NoWordProcessor);
}

void RegisterClasses() {
    WNDCLASSA main_class = {};
    main_class.style = CS_HREDRAW | CS_VREDRAW;
    main_class.lpfnWndProc = WndProc;
    // The dialog manager keeps its own state in these extra bytes, so a class used for a dialog
    // template must reserve them.
    main_class.cbWndExtra = DLGWINDOWEXTRA;
    main_class.hInstance = Instance;
    main_class.hIcon = LoadIconA(Instance, "Install");
    main_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    main_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    main_class.lpszClassName = "HYPLASET";
    RegisterClassA(&main_class);

    WNDCLASSA picture_class = {};
    picture_class.style = CS_HREDRAW | CS_VREDRAW;
    picture_class.lpfnWndProc = BitButWndProc;
    picture_class.hInstance = Instance;
    picture_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    picture_class.lpszClassName = "BitBut";
    RegisterClassA(&picture_class);
}

// SourceDir: the directory of the program's own path, with its backslash.
void FindSourceDir() {
    DWORD n = GetModuleFileNameA(nullptr, SourceDir, SourcePathLimit);
    // A path cut to the buffer returns the full limit; one less keeps the NUL inside.
    if (n >= DWORD(SourcePathLimit)) n = SourcePathLimit - 1;
    SourceDir[n] = '\0';
    int last = -1;
    for (DWORD i = 0; i < n; ++i) {
        if (SourceDir[i] == '\\') last = int(i);
    }
    SourceDirLen = last + 1;
    SourceDir[SourceDirLen] = '\0';
}

}  // namespace

// FALSE stops the enumeration and makes EnumWindows return 0, which WinMain takes as a running
// instance.
extern "C" BOOL CALLBACK SearchInstEnum(HWND window, LPARAM) {
    return WindowClassIs(window, "HYPLASET") ? FALSE : TRUE;
}

extern "C" LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDM_INSTALL:
        case IDM_UNINSTALL:
            InstallMode = LOWORD(wparam) == IDM_INSTALL ? PassMode::Install : PassMode::Uninstall;
            RunInstallMode(window);
            return 0;
        case IDM_EXIT:
            // DefWindowProcA answers WM_CLOSE by destroying the window, and WM_DESTROY then ends
            // the loop.
            SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        case IDM_README:
            OpenReadme();
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    Instance = instance;
    // This must precede the creation of our own window, which the search would find.
    if (!EnumWindows(SearchInstEnum, 0)) {
        ShowInstanceError();
        return 0;
    }
    RegisterClasses();
    FindSourceDir();

    HWND main_window = CreateDialogParamA(Instance, "Install", nullptr, nullptr, 0);
    ShowWindow(main_window, show);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (ProgressDialog && IsDialogMessageA(ProgressDialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return int(msg.wParam);
}
