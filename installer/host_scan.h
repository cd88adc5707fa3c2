// Host discovery: is the host program installed and not running, which directory does its
// CORELAPP.INI name VenturaDir, and which files of a pass are already there. Shows nothing
// and changes nothing on the disk.
#pragma once
#include <windows.h>

#include <cstdint>

// Values of CORELAPP.INI are read with a limit of 247 bytes: at most 246 characters, then
// the backslash, a 12-character file name and the NUL: 260 bytes, MAX_PATH.
constexpr int IniValueLimit = 247;
constexpr int VenturaDirSize = IniValueLimit - 1 + 1 + 12 + 1;
static_assert(VenturaDirSize == MAX_PATH, "VenturaDir with a file name fits MAX_PATH");

extern char VenturaDir[VenturaDirSize];
extern int VenturaDirLen;  // length including the trailing backslash

struct HostFilesRecord {
    int UserDicPresent;        // HYPHUSER.DIC
    int UserDicBackupPresent;  // HYPHUSER.DI_
};

// Status 0, or 1, 2, 16, 17: an index into MessageTable. The flags are written only on the
// way to status 0, which also leaves VenturaDir and VenturaDirLen ready.
int16_t HostScan(int* module_present, int* sibling_present, HostFilesRecord* host_files);

// A file of that name exists and is not a directory.
int FileExists(const char* path);

extern "C" BOOL CALLBACK SearchWWEnum(HWND window, LPARAM unused);
