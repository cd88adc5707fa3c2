/*
 * Wraps the file, console and code page calls of Windows so that callers work with UTF-8 strings
 * and readable failure reasons. Conversions between UTF-8 and another code page go through UTF-16,
 * and so do file names, which Wine's own functions map where they exist. Output takes one of three
 * routes: UTF-16 to a console, the bytes unchanged for UTF-8, or a checked conversion to the code
 * page. Input comes in raw pieces from a handle, or as one whole text from a console.
 */
#include "win_io.h"

#include <windows.h>

namespace {

// Wine's own conversions between Unix and DOS file names; absent on Windows.
using DosNameFn = WCHAR*(CDECL*)(const char*);
using UnixNameFn = char*(CDECL*)(const WCHAR*);

template <typename F>
F WineFunction(const char* name) {
    // Null when kernel32.dll lacks the export, so callers test the result before using it.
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

// GetConsoleMode succeeds on console handles and fails on files and pipes, which tells them apart;
// the mode itself is not used.
bool IsConsole(HANDLE h) {
    DWORD mode;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

bool WriteBytes(HANDLE h, const char* bytes, size_t n, DWORD* error) {
    for (size_t done = 0; done < n;) {
        DWORD put = 0;
        DWORD chunk = DWORD(n - done < (1u << 20) ? n - done : (1u << 20));
        // WriteFile may take less than it was offered, so the loop moves on by what was put. Zero
        // bytes count as a failure, or the loop would never end. Such a call may leave no error
        // code, which Flush allows for.
        if (!WriteFile(h, bytes + done, chunk, &put, nullptr) || put == 0) {
            if (error) *error = GetLastError();
            return false;
        }
        done += put;
    }
    return true;
}

bool WriteHandle(HANDLE h, const std::string& utf8, UINT code_page, DWORD* error) {
    if (h == nullptr || h == INVALID_HANDLE_VALUE) {
        if (error) *error = ERROR_INVALID_HANDLE;
        return false;
    }
    // A console is given UTF-16 and code_page is ignored, so the text shows correctly whatever
    // code page the console is set to.
    if (IsConsole(h)) {
        std::wstring wide = WideFromUtf8(utf8);
        for (size_t done = 0; done < wide.size();) {
            DWORD put = 0;
            DWORD chunk = DWORD(wide.size() - done < 16384 ? wide.size() - done : 16384);
            if (!WriteConsoleW(h, wide.data() + done, chunk, &put, nullptr) || put == 0) {
                if (error) *error = GetLastError();
                return false;
            }
            done += put;
        }
        return true;
    }
    if (code_page == CP_UTF8) return WriteBytes(h, utf8.data(), utf8.size(), error);
    std::string bytes;
    if (!ToCodePage(WideFromUtf8(utf8), code_page, bytes)) {  // callers check what they add
        if (error) *error = ERROR_NO_UNICODE_TRANSLATION;
        return false;
    }
    return WriteBytes(h, bytes.data(), bytes.size(), error);
}

}  // namespace

std::string Utf8FromWide(const std::wstring& wide) {
    // The conversion call rejects a length of zero, so empty text is answered here. Otherwise the
    // first call measures and the second fills.
    if (wide.empty()) return {};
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

std::string Utf8FromCodePage(const char* bytes, size_t n, UINT code_page) {
    if (n == 0) return {};
    // In a single-byte code page such as Windows-1250 each byte gives one UTF-16 unit, so n units
    // are room enough.
    std::wstring wide(n, L'\0');
    int w = MultiByteToWideChar(code_page, 0, bytes, int(n), &wide[0], int(n));
    wide.resize(size_t(w > 0 ? w : 0));
    return Utf8FromWide(wide);
}

// True only when the text takes one byte per UTF-16 unit and converts back unchanged. EmitWord
// relies on the first condition: its marks are indexed by character, while the module works on
// bytes.
bool ToCodePage(const std::wstring& text, UINT code_page, std::string& bytes) {
    bytes.assign(text.size(), '\0');
    if (text.empty()) return true;
    int n = WideCharToMultiByte(code_page, 0, text.data(), int(text.size()), &bytes[0], int(bytes.size()), nullptr,
                                nullptr);
    if (n != int(text.size())) return false;
    // With no flags set, a character the code page lacks is replaced silently instead of failing.
    // Converting back exposes that: ñ, which Windows-1250 lacks, comes out as n or ?, and neither
    // equals ñ.
    std::wstring back(text.size(), L'\0');
    int m = MultiByteToWideChar(code_page, 0, bytes.data(), n, &back[0], int(back.size()));
    return m == n && back == text;
}

bool FitsCodePage(const std::string& utf8, UINT code_page) {
    std::string bytes;
    return code_page == CP_UTF8 || ToCodePage(WideFromUtf8(utf8), code_page, bytes);
}

std::wstring SystemPath(const std::string& path) {
    static const DosNameFn dos_name = WineFunction<DosNameFn>("wine_get_dos_file_name");
    // Only absolute Unix paths are mapped. Others, and those Wine cannot map, are converted as
    // they stand.
    if (dos_name && !path.empty() && path[0] == '/') {
        if (WCHAR* mapped = dos_name(path.c_str())) {
            std::wstring result(mapped);
            // Wine allocates the name on the process heap and leaves it to the caller to free,
            // hence the copy first.
            HeapFree(GetProcessHeap(), 0, mapped);
            return result;
        }
    }
    return WideFromUtf8(path);
}

std::string DisplayPath(const std::wstring& path) {
    static const UnixNameFn unix_name = WineFunction<UnixNameFn>("wine_get_unix_file_name");
    if (unix_name) {
        // Wine may have no Unix name for a path, for example when its directory is missing; the
        // DOS form is shown then.
        if (char* mapped = unix_name(path.c_str())) {
            std::string result(mapped);
            HeapFree(GetProcessHeap(), 0, mapped);
            return result;
        }
    }
    return Utf8FromWide(path);
}

HANDLE OpenInputFile(const std::string& path, std::string& reason) {
    const std::wstring name = SystemPath(path);
    // Wine gives no attributes for FIFOs and devices, so the file is opened first and
    // only a failure is looked at more closely.
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    // Taken before GetFileAttributesW, which may overwrite it.
    DWORD error = GetLastError();
    DWORD attributes = GetFileAttributesW(name.c_str());
    // Opening a directory this way fails with access denied, which alone would be reported as a
    // permission problem.
    reason = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? "is a directory"
                                                                                              : ReasonFor(error);
    return INVALID_HANDLE_VALUE;
}

bool InputFileMissing(const std::string& path, std::string& reason) {
    DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        // Only errors that prove the file absent count. Others, such as denied access, return
        // false and leave the verdict to OpenInputFile, which really tries to open it.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME)
            return false;
        reason = ReasonFor(error);
        return true;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    reason = "is a directory";
    return true;
}

bool ReadPiece(HANDLE h, char* buffer, size_t size, size_t* got, std::string& reason) {
    DWORD n = 0;
    *got = 0;
    if (!ReadFile(h, buffer, DWORD(size), &n, nullptr)) {
        DWORD error = GetLastError();
        // A pipe whose writer has closed reports an error rather than zero bytes. Both mean the
        // end of input, which callers recognise by true with *got at 0.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return true;
        reason = ReasonFor(error);
        return false;
    }
    *got = n;
    return true;
}

bool StandardInputIsConsole() { return IsConsole(GetStdHandle(STD_INPUT_HANDLE)); }

std::string ReadConsoleText() {
    // A console hands both Ctrl+D and Ctrl+Z over as characters once Enter is pressed
    // (Wine's console on a Unix terminal passes Ctrl+D on, and swallows Ctrl+Z).
    HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
    std::wstring typed;
    wchar_t buffer[4096];
    for (;;) {
        DWORD got = 0;
        // A read normally returns when Enter is pressed, so the text grows line by line until a
        // stop character, an empty read or a failure.
        if (!ReadConsoleW(h, buffer, sizeof buffer / sizeof buffer[0], &got, nullptr) || got == 0) break;
        typed.append(buffer, got);
        size_t stop = typed.find_first_of(L"\x04\x1A");
        if (stop != std::wstring::npos) {
            // The stop character and whatever was typed behind it are dropped: "ab", Ctrl+Z, "cd"
            // leaves "ab".
            typed.resize(stop);
            break;
        }
    }
    return Utf8FromWide(typed);
}

bool WriteStandardOutput(const std::string& utf8, UINT code_page, DWORD* error) {
    return WriteHandle(GetStdHandle(STD_OUTPUT_HANDLE), utf8, code_page, error);
}

// A failure here is ignored, since there is nowhere left to report it.
void WriteStandardError(const std::string& utf8) { WriteHandle(GetStdHandle(STD_ERROR_HANDLE), utf8, CP_UTF8, nullptr); }

std::string WriteFailureReason(DWORD error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "no space left on the device";
        case ERROR_NO_DATA:
        case ERROR_BROKEN_PIPE:
        case ERROR_PIPE_NOT_CONNECTED:
            return "the pipe was closed";
        // WriteHandle also sets this code itself when the process has no standard output handle.
        case ERROR_INVALID_HANDLE:
            return "standard output is closed";
        default:
            return ReasonFor(error);
    }
}
