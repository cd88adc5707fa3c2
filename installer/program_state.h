// Program-wide state of the installer: one instance each, in static storage.
#pragma once
#include <windows.h>

// The installer's own path from GetModuleFileNameA (at most 260 characters); behind its
// directory part, a file name of up to 12 characters is written to form a source path.
constexpr int SourcePathLimit = 261;
constexpr int FileNameMax = 12;
constexpr int SourceDirSize = SourcePathLimit - 1 + FileNameMax + 1;

extern HINSTANCE Instance;
extern char SourceDir[SourceDirSize];
extern int SourceDirLen;          // index of the last backslash in SourceDir, plus one
extern HWND ProgressDialog;       // the modeless progress dialog while a pass runs
extern int InstallMode;           // 1 installation pass, 0 uninstallation pass
