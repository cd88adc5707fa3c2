// Drives a running HYPLASET.EXE from another process, through its real windows: starts it,
// finds its main window, message boxes and progress dialog, reads their texts (as UTF-8)
// and dismisses boxes. Waits poll every 10 ms up to a generous limit, which only bounds a
// failing test; nothing here measures time.
#pragma once
#include <windows.h>

#include <string>

constexpr DWORD WaitLimitMs = 20000;

struct Program {
    PROCESS_INFORMATION pi = {};
    bool started = false;
};

// Starts exe with the given arguments (may be empty) in directory cwd (or the current one).
Program StartProgram(const std::string& exe, const std::string& args = "", const std::string& cwd = "");
// Waits for the end of the program and returns its exit code; -1 when it did not end.
long WaitExit(Program& p, DWORD limit_ms = WaitLimitMs);
void Kill(Program& p);

// A visible top-level window of the process with that class name (case-insensitive).
HWND FindTopLevel(DWORD pid, const char* cls);
HWND WaitTopLevel(DWORD pid, const char* cls, DWORD limit_ms = WaitLimitMs);
int CountTopLevel(DWORD pid, const char* cls);

// A message box: a dialog of the process that has the text static 0xFFFF.
HWND FindBox(DWORD pid);
HWND WaitBox(DWORD pid, DWORD limit_ms = WaitLimitMs);
// The progress dialog: a dialog of the process that has the percentage control 71.
HWND FindProgress(DWORD pid);

bool WaitGone(HWND window, DWORD limit_ms = WaitLimitMs);

std::string ToUtf8(const wchar_t* wide);
std::string Utf8Text(HWND window);
std::string ItemText(HWND dialog, int id);

// Which standard icon a box shows: "hand", "exclamation", "asterisk", or "?".
std::string BoxIcon(HWND box);

// Presses OK in a box.
void DismissBox(HWND box);
void PostCommand(HWND window, int id);
// Returns once the window's thread has handled everything sent to it before.
bool Sync(HWND window);
