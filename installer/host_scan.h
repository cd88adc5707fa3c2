// Host discovery: is the host program installed and not running, which directory does its
// CORELAPP.INI name VenturaDir, and which files of a pass are already there. Shows nothing
// and changes nothing on the disk.
#pragma once
#include <windows.h>

#include "file_names.h"
#include "status.h"

// Values of CORELAPP.INI are read with a limit of 247 bytes: at most 246 characters, then
// the backslash and the NUL. A path in VenturaDir adds a 12-character file name: 260 bytes,
// MAX_PATH.
constexpr int IniValueLimit = 247;
constexpr int VenturaDirSize = IniValueLimit - 1 + 1 + 1;
constexpr int VenturaPathSize = VenturaDirSize - 1 + FileNameMax + 1;
static_assert(VenturaPathSize == MAX_PATH, "VenturaDir with a file name fits MAX_PATH");

extern char VenturaDir[VenturaDirSize];  // the directory with its trailing backslash
extern int VenturaDirLen;                // its length, the backslash included

struct HostFilesRecord {
    int UserDicPresent;        // HYPHUSER.DIC
    int UserDicBackupPresent;  // HYPHUSER.DI_
};

// The flags are written only on the way to Status::Done, which also leaves VenturaDir and
// VenturaDirLen ready.
Status HostScan(int* module_present, int* sibling_present, HostFilesRecord* host_files);

// A file of that name exists and is not a directory.
int FileExists(const char* path);

// out = VenturaDir + name; false when it does not fit.
bool VenturaPath(char* out, const char* name);

extern "C" BOOL CALLBACK SearchWWEnum(HWND window, LPARAM unused);
