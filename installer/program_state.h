// Program-wide state of the installer: one instance each, in static storage.
#pragma once
#include <windows.h>

#include "file_names.h"
#include "status.h"

// The installer's own path is read with a limit of 261 bytes (at most 260 characters);
// SourceDir keeps its directory part, with the backslash.
constexpr int SourcePathLimit = 261;
// A file on the medium: the longest directory, a file name and the NUL.
constexpr int SourcePathSize = SourcePathLimit - 1 + FileNameMax + 1;

extern HINSTANCE Instance;
extern char SourceDir[SourcePathLimit];
extern int SourceDirLen;        // length of SourceDir, the last backslash included
extern HWND ProgressDialog;     // the modeless progress dialog while a pass runs
extern PassMode InstallMode;
