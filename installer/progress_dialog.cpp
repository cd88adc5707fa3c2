/*
 * Draws the progress bar with GDI and updates the dialog's texts. WM_INITDIALOG stores the bar's
 * window that SetProgress draws on; WM_PAINT calls SetProgress with nothing new, so the bar is
 * redrawn from the stored percentage.
 */
#include "progress_dialog.h"

#include "ids.h"
#include "program_state.h"

int16_t ProgressPercent;

namespace {

HWND ProgressBar;

// Indexed by InstallMode.
static_assert(int(PassMode::Uninstall) == 0 && int(PassMode::Install) == 1, "ModeText order");
const char* const ModeText[2] = {
    "Prebieha Odinštalovanie ...",
    "Prebieha Inštalácia ...",
};

}  // namespace

void SetProgress(int16_t percent, const char* text) {
    if (percent >= 0) {
        ProgressPercent = percent;
        SetDlgItemInt(ProgressDialog, IDC_PERCENT, UINT(percent), TRUE);
    }
    if (text) SetDlgItemTextA(ProgressDialog, IDC_STEP_TEXT, text);

    // The static repaints itself empty first; the bar goes on top of it.
    InvalidateRect(ProgressBar, nullptr, TRUE);
    UpdateWindow(ProgressBar);

    HDC dc = GetDC(ProgressBar);
    RECT r;
    GetClientRect(ProgressBar, &r);
    // Multiplying first keeps the fraction: 50 percent of width 301 gives 150, while 50 / 100
    // would give 0.
    int32_t split = int32_t(ProgressPercent) * r.right / 100;

    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ before = SelectObject(dc, black);
    Rectangle(dc, r.left, r.top, split, r.bottom);

    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    SelectObject(dc, white);
    // A brush must not be deleted while selected into a DC, so black goes once white has replaced
    // it.
    DeleteObject(black);
    Rectangle(dc, split, r.top, r.right, r.bottom);

    // With the null brush the last Rectangle draws only the frame and leaves both fills visible.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(white);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);

    SelectObject(dc, before);
    ReleaseDC(ProgressBar, dc);
}

extern "C" BOOL CALLBACK ModelessProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        ProgressBar = GetDlgItem(dialog, IDC_BAR);
        SetDlgItemTextA(dialog, IDC_MODE_TEXT, ModeText[int(InstallMode)]);
        return TRUE;
    case WM_PAINT:
        SetProgress(-1, nullptr);
        // FALSE passes the message on to the dialog's default handling, which validates the update
        // region.
        return FALSE;
    default:
        return FALSE;
    }
}
