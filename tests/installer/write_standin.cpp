// Stands in for the word processor WRITE.EXE: writes the command line it was started with,
// byte for byte, to WRITE.LOG beside itself, and ends.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH + 16];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\') --n;
    lstrcpyA(path + n, "WRITE.LOG");
    const char* line = GetCommandLineA();
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, line, DWORD(lstrlenA(line)), &written, nullptr);
    CloseHandle(h);
    return 0;
}
