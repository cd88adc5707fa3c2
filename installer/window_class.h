// The class-name test of the window enumerations.
#pragma once
#include <windows.h>

// The class name of a top-level window, read into a 60-byte buffer, equals name ignoring
// the case of the ASCII letters A to Z.
bool WindowClassIs(HWND window, const char* name);
