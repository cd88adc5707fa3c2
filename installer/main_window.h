// The main window (dialog template "Install", class "HYPLASET") and the program's start.
#pragma once
#include <windows.h>

extern "C" LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
extern "C" BOOL CALLBACK SearchInstEnum(HWND window, LPARAM unused);
