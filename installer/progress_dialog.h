// The modeless progress dialog of a pass (template "InstRun"): the mode text, the
// percentage, a bar drawn by SetProgress, and the text of the current step.
#pragma once
#include <windows.h>

#include <cstdint>

extern int16_t ProgressPercent;  // the last percentage given to SetProgress

// A negative percent keeps the current percentage, a null text the current step text.
// The bar is drawn at once: a pass does not return to the message loop between steps.
void SetProgress(int16_t percent, const char* text);

extern "C" BOOL CALLBACK ModelessProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
