// The stand-in host environment of the installer tests: the host's registry key in the
// Wine prefix, a CORELAPP.INI, and directories of files described as name -> content.
#pragma once
#include <windows.h>

#include <map>
#include <string>

// A directory's files, name -> content; the content Dir marks a subdirectory.
using Files = std::map<std::string, std::string>;
extern const char* const Dir;

// HKLM\SOFTWARE\Corel\Corel Ventura_TV\8.0, value ConfigDir.
bool SetConfigDirValue(DWORD type, const void* data, DWORD size);
bool SetConfigDirString(const std::string& value);  // REG_SZ with its NUL
void DeleteConfigDirValue();
void DeleteHostKey();
bool CreateHostKeyOnly();

bool WriteBytes(const std::string& path, const std::string& bytes);
bool ReadBytes(const std::string& path, std::string* bytes);
bool MakeDirs(const std::string& path);  // with every missing parent
void RemoveTree(const std::string& path);
// Replaces dir by a directory holding exactly these files.
bool MakeFiles(const std::string& dir, const Files& files);
// The files in dir (subdirectories as Dir, their contents not looked into).
Files ListFiles(const std::string& dir);
// A readable difference between two listings ("" when equal).
std::string Difference(const Files& want, const Files& got);

// The directory of the running program, with a trailing backslash.
std::string ProgramDir();
