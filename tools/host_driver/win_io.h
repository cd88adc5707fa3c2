// The driver's contact with the system: text conversions, paths, whole-file reads, and the
// standard streams. Text inside the driver is UTF-8; consoles get UTF-16, pipes and files
// raw bytes, so nothing is converted on its way through a pipe (line ends included).
#pragma once
#include <windows.h>

#include <string>

std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);

// Bytes of a single-byte code page as UTF-8.
std::string Utf8FromCodePage(const char* bytes, size_t n, UINT code_page);

// The text in a single-byte code page; false when a character has no byte of its own there
// (checked by converting back, so that no best-fit mapping slips in).
bool ToCodePage(const std::wstring& text, UINT code_page, std::string& bytes);

// Whether UTF-8 text has such a form in the code page (CP_UTF8: always).
bool FitsCodePage(const std::string& utf8, UINT code_page);

// A path as the user wrote it, for the Win32 file functions. Under Wine an absolute Unix
// path ("/home/...") is mapped to its DOS name; everything else is used as it stands.
std::wstring SystemPath(const std::string& path);

// A Windows path shown to a user: under Wine, its Unix name; elsewhere unchanged.
std::string DisplayPath(const std::wstring& path);

// Opens a file for reading: a regular file, a FIFO or a device such as /dev/null. On
// failure returns INVALID_HANDLE_VALUE and says why in `reason` ("no such file").
HANDLE OpenInputFile(const std::string& path, std::string& reason);

// Whether `path` surely cannot be opened: missing, or a directory. Anything else (a FIFO,
// a device, a file that Wine cannot describe) is left to OpenInputFile.
bool InputFileMissing(const std::string& path, std::string& reason);

// Reads up to `size` bytes; 0 in `got` at the end of the data (also when a pipe's writer
// has gone). False, with `reason`, on a read error.
bool ReadPiece(HANDLE h, char* buffer, size_t size, size_t* got, std::string& reason);

// Whether standard input is a console, and typed text from it: line by line up to a line
// holding Ctrl+D or Ctrl+Z, as UTF-8.
bool StandardInputIsConsole();
std::string ReadConsoleText();

// Writes UTF-8 text to standard error, or to standard output: a console gets it as UTF-16,
// anything else as bytes of `code_page` (CP_UTF8: unchanged; the text must be one that the
// code page holds). False, with the system's error in `error`, when it cannot be written.
bool WriteStandardOutput(const std::string& utf8, UINT code_page = CP_UTF8, DWORD* error = nullptr);
void WriteStandardError(const std::string& utf8);

// Why writing failed, for a message ("no space left on the device").
std::string WriteFailureReason(DWORD error);
