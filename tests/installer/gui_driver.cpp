/*
 * Finds another process's windows by enumerating the visible top-level ones and filtering them by
 * process id, class and child control. The Find functions look once, while their Wait counterparts
 * repeat the same search through Poll; no window is remembered between calls. A Program carries
 * the process handles from StartProgram to WaitExit or Kill, which close them. Input to the
 * program is posted, so those calls return before it has acted, and a caller has to wait for the
 * effect.
 */
#include "gui_driver.h"

#include <vector>

std::string ToUtf8(const wchar_t* w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    // With length -1 the count n includes the NUL, so the string is made one shorter and the
    // converted NUL falls on its own terminator.
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
    return s;
}

namespace {

// If the class name cannot be read, name stays empty and the window matches no real class.
bool ClassIs(HWND w, const char* cls) {
    char name[64] = "";
    GetClassNameA(w, name, sizeof name);
    return lstrcmpiA(name, cls) == 0;
}

// Filter and result of one enumeration. It can live on the stack of TopLevels because EnumWindows
// returns only after the last call of Collect.
struct Search {
    DWORD pid;
    const char* cls;
    int child_id;  // 0: any
    std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != s->pid || !IsWindowVisible(w) || !ClassIs(w, s->cls)) return TRUE;
    if (s->child_id && !GetDlgItem(w, s->child_id)) return TRUE;
    // A box has its text static and an OK button; the progress dialog has neither a button
    // nor... but its percent sign is a static without an id as well.
    if (s->child_id == 0xFFFF && (!GetDlgItem(w, IDOK) || GetDlgItem(w, 71))) return TRUE;
    s->found.push_back(w);
    // TRUE keeps the enumeration going, so that CountTopLevel sees all matches and not just the
    // first.
    return TRUE;
}

std::vector<HWND> TopLevels(DWORD pid, const char* cls, int child_id) {
    Search s{pid, cls, child_id, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Tries find before looking at the clock, so even a limit of 0 gives one attempt. The unsigned
// difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
template <typename F>
HWND Poll(F find, DWORD limit_ms) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND w = find()) return w;
        if (GetTickCount() - start > limit_ms) return nullptr;
        Sleep(10);
    }
}


std::vector<COLORREF> Pixels(HDC dc, HBITMAP bmp, int n) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = n;
    // A negative height asks for rows from the top down, so pixel (x, y) is at index y * n + x.
    bi.bmiHeader.biHeight = -n;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> raw(n * n);
    GetDIBits(dc, bmp, 0, n, raw.data(), &bi, DIB_RGB_COLORS);
    std::vector<COLORREF> out(n * n);
    // The DIB holds 0x00RRGGBB but a COLORREF is 0x00BBGGRR: 0x00FF8000 becomes 0x000080FF. The
    // unused top byte is dropped, since it would upset comparisons.
    for (int k = 0; k < n * n; ++k) out[k] = RGB((raw[k] >> 16) & 0xFF, (raw[k] >> 8) & 0xFF, raw[k] & 0xFF);
    return out;
}

std::vector<COLORREF> ScreenPixels(int x, int y, int n) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, n, n);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, n, n, screen, x, y, SRCCOPY);
    // GetDIBits requires a bitmap that is not selected into a device context, so the old one goes
    // back before Pixels runs.
    SelectObject(mem, old);
    std::vector<COLORREF> out = Pixels(mem, bmp, n);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

std::vector<COLORREF> IconPixels(HICON icon, COLORREF ground, int n) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, n, n);
    HGDIOBJ old = SelectObject(mem, bmp);
    HBRUSH brush = CreateSolidBrush(ground);
    RECT all = {0, 0, n, n};
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    DrawIconEx(mem, 0, 0, icon, n, n, 0, nullptr, DI_NORMAL);
    SelectObject(mem, old);
    std::vector<COLORREF> out = Pixels(mem, bmp, n);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

}  // namespace

Program StartProgram(const std::string& exe, const std::string& args, const std::string& cwd) {
    Program p;
    // The quotes keep a path with spaces together as the first argument. CreateProcessA takes a
    // writable command line, hence &line[0] below.
    std::string line = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    p.started = CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                               cwd.empty() ? nullptr : cwd.c_str(), &si, &p.pi) != FALSE;
    return p;
}

// After a timeout the handles stay open and started stays true, so the program can be waited for
// again or killed. Once the end is seen the handles are closed, and a further call returns -1.
long WaitExit(Program& p, DWORD limit_ms) {
    if (!p.started) return -1;
    if (WaitForSingleObject(p.pi.hProcess, limit_ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(p.pi.hProcess, &code);
    CloseHandle(p.pi.hProcess);
    CloseHandle(p.pi.hThread);
    p.started = false;
    return long(code);
}

void Kill(Program& p) {
    if (!p.started) return;
    TerminateProcess(p.pi.hProcess, 99);
    // Termination is asynchronous; this waits for the actual end and closes the handles.
    WaitExit(p);
}

HWND FindTopLevel(DWORD pid, const char* cls) {
    auto all = TopLevels(pid, cls, 0);
    return all.empty() ? nullptr : all.front();
}

HWND WaitTopLevel(DWORD pid, const char* cls, DWORD limit_ms) {
    return Poll([&] { return FindTopLevel(pid, cls); }, limit_ms);
}

int CountTopLevel(DWORD pid, const char* cls) { return int(TopLevels(pid, cls, 0).size()); }

HWND FindBox(DWORD pid) {
    // The progress dialog's unnamed "%" static has the id 0xFFFF too: it is no box.
    for (HWND w : TopLevels(pid, "#32770", 0xFFFF)) {
        if (!GetDlgItem(w, 71)) return w;
    }
    return nullptr;
}

HWND WaitBox(DWORD pid, DWORD limit_ms) {
    return Poll([&] { return FindBox(pid); }, limit_ms);
}

HWND FindProgress(DWORD pid) {
    auto all = TopLevels(pid, "#32770", 71);
    return all.empty() ? nullptr : all.front();
}

bool WaitGone(HWND window, DWORD limit_ms) {
    DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start > limit_ms) return false;
        Sleep(10);
    }
    return true;
}

std::string Utf8Text(HWND window) {
    // GetWindowTextW answers even while the other program is busy in a pass.
    wchar_t buf[1024] = L"";
    // Text beyond 1023 characters is cut to leave room for the NUL.
    GetWindowTextW(window, buf, 1024);
    return ToUtf8(buf);
}

std::string ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    // The marker tells a missing control from one whose text is empty.
    return item ? Utf8Text(item) : "<no control " + std::to_string(id) + ">";
}

// Icon handles are private to each process, so the icon is recognised by its picture: the
// screen under the box's icon control against each standard icon drawn here.
std::string IconNow(HWND box) {
    HWND icon = GetDlgItem(box, 0x440);
    RECT r;
    if (!icon || !GetWindowRect(icon, &r)) return "?";
    const int n = 32;
    // This copies what is on the screen, so the box must not be covered by another window.
    std::vector<COLORREF> shown = ScreenPixels(r.left, r.top, n);
    const struct {
        LPCSTR id;
        const char* name;
    } icons[] = {{IDI_HAND, "hand"}, {IDI_EXCLAMATION, "exclamation"}, {IDI_ASTERISK, "asterisk"},
                 {IDI_QUESTION, "question"}};
    for (const auto& i : icons) {
        // Drawn twice, on black and on white: where both agree the icon is opaque.
        std::vector<COLORREF> on_black = IconPixels(LoadIconA(nullptr, i.id), RGB(0, 0, 0), n);
        std::vector<COLORREF> on_white = IconPixels(LoadIconA(nullptr, i.id), RGB(255, 255, 255), n);
        int opaque = 0, same = 0;
        for (int k = 0; k < n * n; ++k) {
            // A pixel that differs between the two grounds lets the background through, and on the
            // screen that is the dialog's own colour, so it cannot be compared.
            if (on_black[k] != on_white[k]) continue;
            ++opaque;
            same += on_black[k] == shown[k];
        }
        // Two percent of the opaque pixels may differ: of 800, at least 784 must match. Without
        // the opaque > 0 test, an icon that failed to draw would match as 0 >= 0.
        if (opaque > 0 && same * 100 >= opaque * 98) return i.name;
    }
    return "?";
}

std::string BoxIcon(HWND box) {
    // The box may not have painted its icon yet when it is found.
    std::string seen = "?";
    // "?" stands both for an icon not yet painted and for one not recognised, so an unknown icon
    // takes the full 5 seconds.
    for (DWORD start = GetTickCount(); seen == "?" && GetTickCount() - start < 5000; Sleep(20)) seen = IconNow(box);
    return seen;
}

// Returns before the box has closed; WaitGone tells when it has.
void DismissBox(HWND box) {
    if (HWND okb = GetDlgItem(box, IDOK)) PostMessageA(okb, BM_CLICK, 0, 0);
}

// Posting keeps the caller free even when the command opens a modal box, which would hold up a
// sent message's return.
void PostCommand(HWND window, int id) { PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// Sent messages do not queue behind posted ones, so true shows that the thread is answering, not
// that an earlier PostCommand has been carried out. False means the limit passed or the send
// failed.
bool Sync(HWND window) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, WaitLimitMs, &r) != 0;
}
