// The picture control of class "BitBut": the bitmap "Install", centred, ANDed onto what the
// screen already shows under the control.
#pragma once
#include <windows.h>

extern "C" LRESULT CALLBACK BitButWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
