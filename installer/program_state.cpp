/*
 * Zero-initialised globals; WinMain sets Instance and SourceDir before any window exists.
 */
#include "program_state.h"

HINSTANCE Instance;
char SourceDir[SourceDirSize];
int SourceDirLen;
HWND ProgressDialog;
int InstallMode;
