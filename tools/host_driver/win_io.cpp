/*
 * Moves text and bytes between the driver and Win32: paths are turned into wide names first, and
 * file, pipe and console traffic then goes through two shared loops, one reading and one writing.
 * Consoles are told apart by probing the handle, and only they get a UTF-16 conversion. Failures
 * while reading come back as false plus a short phrase made from the Windows error code. The Wine
 * mappings are looked up at run time, so the same program also runs where they don't exist.
 */
#include "win_io.h"

#include <windows.h>

namespace {

// Wine's own conversions between Unix and DOS file names; absent on Windows.
using DosNameFn = WCHAR*(CDECL*)(const char*);
using UnixNameFn = char*(CDECL*)(const WCHAR*);

template <typename F>
F WineFunction(const char* name) {
    // Yields null when kernel32 lacks the export, so callers must test the pointer before calling
    // it.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

std::string ReasonFor(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return "no such file";
        case ERROR_ACCESS_DENIED:
            return "permission denied";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "locked by another program";
        default:
            return "system error " + std::to_string(error);
    }
}

// Appends to `data` without clearing it, so bytes read before an error stay there.
bool ReadHandle(HANDLE h, std::string& data, std::string& reason) {
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buffer, sizeof buffer, &got, nullptr)) {
            DWORD error = GetLastError();
            // A pipe whose writer has closed its end fails with ERROR_BROKEN_PIPE; that is a
            // normal end of input, not an error.
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return true;
            reason = ReasonFor(error);
            return false;
        }
        if (got == 0) return true;
        data.append(buffer, got);
    }
}

// GetConsoleMode succeeds only on console handles, so it fails for redirected files and pipes; the
// mode itself is not used.
bool IsConsole(HANDLE h) {
    DWORD mode;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

bool WriteHandle(HANDLE h, const std::string& utf8) {
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
    if (IsConsole(h)) {
        std::wstring wide = WideFromUtf8(utf8);
        for (size_t done = 0; done < wide.size();) {
            DWORD put = 0;
            // A call may take less than it was offered, so `done` advances by `put`. With full
            // writes, 40000 units go out as 16384, 16384 and 7232.
            DWORD chunk = DWORD(wide.size() - done < 16384 ? wide.size() - done : 16384);
            if (!WriteConsoleW(h, wide.data() + done, chunk, &put, nullptr) || put == 0) return false;
            done += put;
        }
        return true;
    }
    for (size_t done = 0; done < utf8.size();) {
        DWORD put = 0;
        DWORD chunk = DWORD(utf8.size() - done < (1u << 20) ? utf8.size() - done : (1u << 20));
        if (!WriteFile(h, utf8.data() + done, chunk, &put, nullptr) || put == 0) return false;
        done += put;
    }
    return true;
}

}  // namespace

std::string Utf8FromWide(const std::wstring& wide) {
    if (wide.empty()) return {};
    // The first call only measures. Passing the length explicitly keeps embedded NULs and leaves
    // no terminator in the count; a zero length would make the call fail, hence the early return.
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring WideFromUtf8(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &out[0], n);
    return out;
}

std::wstring SystemPath(const std::string& path) {
    static const DosNameFn dos_name = WineFunction<DosNameFn>("wine_get_dos_file_name");
    if (dos_name && !path.empty() && path[0] == '/') {
        if (WCHAR* mapped = dos_name(path.c_str())) {
            std::wstring result(mapped);
            // The mapped name is allocated on the process heap by Wine and owned by the caller, so
            // it is copied before being freed.
            HeapFree(GetProcessHeap(), 0, mapped);
            return result;
        }
    }
    return WideFromUtf8(path);
}

std::string DisplayPath(const std::wstring& path) {
    static const UnixNameFn unix_name = WineFunction<UnixNameFn>("wine_get_unix_file_name");
    if (unix_name) {
        if (char* mapped = unix_name(path.c_str())) {
            std::string result(mapped);
            HeapFree(GetProcessHeap(), 0, mapped);
            return result;
        }
    }
    return Utf8FromWide(path);
}

bool ReadWholeFile(const std::string& path, std::string& data, std::string& reason) {
    const std::wstring name = SystemPath(path);
    DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        reason = ReasonFor(GetLastError());
        return false;
    }
    // Checked before opening, because CreateFileW refuses a directory with ERROR_ACCESS_DENIED,
    // which would read as "permission denied".
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        reason = "is a directory";
        return false;
    }
    // Sharing read and write lets the open succeed while another program has the file open for
    // writing, provided that program shares reading.
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        reason = ReasonFor(GetLastError());
        return false;
    }
    bool read = ReadHandle(h, data, reason);
    CloseHandle(h);
    return read;
}

bool ReadStandardInput(std::string& data, std::string& reason) {
    HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return true;  // no input at all
    if (!IsConsole(h)) return ReadHandle(h, data, reason);
    // Typed text, line by line, up to a line with Ctrl+Z or Ctrl+D in it: a console hands
    // both over as characters once Enter is pressed (Wine's console on a Unix terminal
    // passes Ctrl+D on, and swallows Ctrl+Z).
    std::wstring typed;
    wchar_t buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (!ReadConsoleW(h, buffer, sizeof buffer / sizeof buffer[0], &got, nullptr) || got == 0) break;
        typed.append(buffer, got);
        size_t stop = typed.find_first_of(L"\x04\x1A");
        if (stop != std::wstring::npos) {
            // Drops the stop character and whatever follows it: "ab", Ctrl+Z, "cd" leaves "ab".
            typed.resize(stop);
            break;
        }
    }
    data = Utf8FromWide(typed);
    return true;
}

bool WriteStandardOutput(const std::string& utf8) { return WriteHandle(GetStdHandle(STD_OUTPUT_HANDLE), utf8); }

// Drops the result, so callers never learn that a write failed.
void WriteStandardError(const std::string& utf8) { WriteHandle(GetStdHandle(STD_ERROR_HANDLE), utf8); }
