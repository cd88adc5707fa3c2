// Command and control ids shared by the resource script and the program.
#pragma once

// Menu "Install"
#define IDM_INSTALL 62
#define IDM_UNINSTALL 63
#define IDM_EXIT 64
#define IDM_README 65

// Dialog "InstRun"
#define IDC_MODE_TEXT 70
#define IDC_PERCENT 71
#define IDC_BAR 72
#define IDC_STEP_TEXT 73

// Dialog "Install": the picture control
#define IDC_PICTURE 72
