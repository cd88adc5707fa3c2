// The install and uninstall passes, run synchronously from the main window's commands.
#pragma once
#include <windows.h>

// One pass for the current InstallMode; every outcome is shown to the user.
void RunInstallMode(HWND main_window);
