/*
 * Defines the installer's shared globals; InstallMode starts as Uninstall, the others zeroed.
 */
#include "program_state.h"

HINSTANCE Instance;
char SourceDir[SourcePathLimit];
int SourceDirLen;
HWND ProgressDialog;
PassMode InstallMode = PassMode::Uninstall;
