/*
 * Window procedure of a picture control: it loads the bitmap from the resources of Instance on
 * WM_CREATE, draws it on WM_PAINT and frees it on WM_DESTROY.
 */
#include "bitbut.h"

#include "program_state.h"

namespace {

constexpr int PictureWidth = 114;
constexpr int PictureHeight = 105;

HBITMAP Picture;  // one handle for the whole program

void Paint(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ before = SelectObject(memory, Picture);
    // Signed division: the picture stays centred when the control is smaller than it.
    int x = (int(client.right) - PictureWidth) / 2;
    int y = (int(client.bottom) - PictureHeight) / 2;
    // With SRCAND, white pixels of the picture leave the background as it is and black ones turn
    // it black.
    StretchBlt(dc, x, y, PictureWidth, PictureHeight, memory, 0, 0, PictureWidth, PictureHeight, SRCAND);
    // A bitmap still selected into a DC cannot be deleted, so Picture is swapped out before
    // WM_DESTROY frees it.
    SelectObject(memory, before);
    DeleteDC(memory);
    EndPaint(window, &ps);
}

}  // namespace

extern "C" LRESULT CALLBACK BitButWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        Picture = LoadBitmapA(Instance, "Install");
        return 0;
    case WM_DESTROY:
        DeleteObject(Picture);
        Picture = nullptr;
        return 0;
    case WM_PAINT:
        Paint(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}
