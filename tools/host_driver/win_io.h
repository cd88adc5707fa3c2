// The driver's contact with the system: text conversions, paths, whole-file reads, and the
// standard streams. Text inside the driver is UTF-8; consoles get UTF-16, pipes and files
// raw bytes, so nothing is converted on its way through a pipe (line ends included).
#pragma once
#include <string>

std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);

// A path as the user wrote it, for the Win32 file functions. Under Wine an absolute Unix
// path ("/home/...") is mapped to its DOS name; everything else is used as it stands.
std::wstring SystemPath(const std::string& path);

// A Windows path shown to a user: under Wine, its Unix name; elsewhere unchanged.
std::string DisplayPath(const std::wstring& path);

// Reads a whole file. On failure returns false and says why in `reason` ("no such file").
bool ReadWholeFile(const std::string& path, std::string& data, std::string& reason);

// Reads standard input to its end. Typed at a console it ends with a line holding Ctrl+D
// or Ctrl+Z, and is stored as UTF-8.
bool ReadStandardInput(std::string& data, std::string& reason);

// Writes UTF-8 text to standard output or standard error.
bool WriteStandardOutput(const std::string& utf8);
void WriteStandardError(const std::string& utf8);
