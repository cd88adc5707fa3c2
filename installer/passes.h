// The install and uninstall passes, run synchronously from the main window's commands.
#pragma once
#include <windows.h>

// One pass for the current InstallMode; every outcome is shown to the user.
void RunInstallMode(HWND main_window);

// Copies SourceDir + name over VenturaDir + name: 0 when copied, 1 when not.
int CopyToVenturaDir(const char* name);
