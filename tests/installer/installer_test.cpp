// HYPLASET.EXE through its real windows, in a stand-in host environment of our own.
//   installer_test GROUP HYPLASET.EXE VENTHOST.EXE WRITE_STANDIN.EXE SCRATCH_DIR
// GROUP: shell (start, single instance, readme, closing), hostscan (every status of the host
// discovery as its warning), passes (the install and uninstall scenarios, files byte for byte).
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui_driver.h"
#include "host_env.h"
#include "ids.h"
#include "texts.h"
#include "wine_test.h"

namespace {

// --- the stand-in host --------------------------------------------------------------------

std::string Hyplaset, Venthost, WriteStandin;

// Paths shared by all tests, set once per program run by SetWorld. LongestSourceAndTarget swaps
// medium and installer, and RunFault swaps ventura; both put the old values back at their end,
// because the helpers and later scenarios read W again.
struct World {
    std::string root, medium, installer, config, programs, filters, ventura;
} W;

// Resolves a relative argument against the current directory of this test. The results go into
// CORELAPP.INI, the registry and the command lines of other programs, where a relative path could
// mean another place.
std::string FullPath(const std::string& path) {
    char full[MAX_PATH + 1] = "";
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return full;
}

// Contents of the files of a pass: the installation medium's, the host's own.
const std::string NewModule = "HYPLAM32 module, new";
const std::string NewLexicon = "HYPLAM lexicon, new";
const std::string NewReadme = "readme, new";
// The three dictionary texts differ on purpose: the comparison of contents then shows which
// dictionary ended up under HYPHUSER.DIC and which under the backup name HYPHUSER.DI_.
const std::string NewDic = "exceptions dictionary of the medium";
const std::string HostDic = "host's own exceptions dictionary";
const std::string OldBackup = "an older backup of the host's dictionary";
const std::string Sibling = "BRIMOS32 module of another language";

Files FullMedium() {
    return {{"HYPLAM32.VPH", NewModule}, {"HYPLAM.LEX", NewLexicon}, {"CITAJ_MA.WRI", NewReadme},
            {"HYPHUSER.DIC", NewDic}};
}

// Takes the set by value, so the caller's set stays as it was and calls can be nested. A name that
// is not in the set changes nothing.
Files Without(Files f, const char* name) {
    f.erase(name);
    return f;
}

// Also works on a copy. An existing entry is replaced and a new one added, so With(installed,
// "HYPHUSER.DIC", edited) still has five files, one of them with other contents.
Files With(Files f, const char* name, const std::string& content) {
    f[name] = content;
    return f;
}

// The medium: a directory with a blank in its name holding the installer and these files.
void MakeMedium(const Files& files) {
    ok(MakeFiles(W.medium, files), "medium %s prepared", W.medium.c_str());
    // FALSE lets the copy replace an installer left by the test before, since most tests prepare
    // the same directory again.
    ok(CopyFileA(Hyplaset.c_str(), W.installer.c_str(), FALSE), "installer copied to %s", W.installer.c_str());
}

// The [Other] section comes first and holds a wrong VenturaDir. A reader that ignored sections
// would take C:\wrong, and every successful installation in these tests would fail on it.
std::string StandardIni(const std::string& programs, const std::string& filters, const std::string& ventura) {
    return "[Other]\r\nVenturaDir=C:\\wrong\r\n\r\n[Config]\r\nProgramsDir=" + programs + "\r\nFiltersDir=" + filters +
           "\r\nVenturaDir=" + ventura + "\r\n";
}

// A host installed as it should be, with these files in its VenturaDir. CORELAPP.INI names
// W.ventura, or ini_ventura when given: another view of the same directory.
void MakeHost(const Files& ventura_files, const std::string& ini_ventura = "") {
    // Clears the host of the previous case, with its INI file and programs. A VenturaDir outside
    // W.root, as RunFault uses, is not under this tree; its contents depend on the MakeFiles call
    // below.
    RemoveTree(W.root + "\\host");
    ok(MakeDirs(W.config) && MakeDirs(W.programs) && MakeDirs(W.filters), "host directories");
    ok(WriteBytes(W.programs + "\\VENTURA.EXE", "MZ host program"), "VENTURA.EXE");
    // The files are still written through W.ventura; the other name goes into the INI file alone.
    // So a test can fill a directory by its writable path and have the installer reach it by the
    // read-only one.
    const std::string& ventura = ini_ventura.empty() ? W.ventura : ini_ventura;
    ok(WriteBytes(W.config + "\\CORELAPP.INI", StandardIni(W.programs, W.filters, ventura)), "CORELAPP.INI");
    ok(MakeFiles(W.ventura, ventura_files), "VenturaDir files");
    // This leaves a complete, valid host. Cases that need a damaged one call MakeHost first and
    // then spoil the registry, the INI file or VENTURA.EXE, since a later MakeHost would repair
    // them.
    ok(SetConfigDirString(W.config), "registry value ConfigDir");
}

void SetWorld(const char* group, const std::string& scratch) {
    W.root = FullPath(scratch) + "\\" + group;
    // The blank in this name matters for the readme command: the tests expect the path of
    // CITAJ_MA.WRI in quotes.
    W.medium = W.root + "\\medium dir";
    W.installer = W.medium + "\\HYPLASET.EXE";
    W.config = W.root + "\\host\\Config";
    W.programs = W.root + "\\host\\Programs";
    W.filters = W.root + "\\host\\Filters";
    W.ventura = W.root + "\\host\\Ventura";
    // A new start for the group: whatever an interrupted earlier run left below this root is
    // removed. The root must therefore not be a directory that someone else has prepared.
    RemoveTree(W.root);
    MakeDirs(W.root);
}

// A directory path of exactly n characters below W.root (components of at most 100).
std::string PathOfLength(const std::string& stem, size_t n) {
    // W.root with the stem must be shorter than n. If it is already as long or longer, the loop
    // does not run and the result has the wrong length, which is why LengthLimits checks for 246.
    std::string p = W.root + "\\" + stem;
    while (p.size() < n) {
        size_t left = n - p.size() - 1;  // characters for the next name
        // Avoids a rest too short for a separator and a name. With left = 101, taking 100 would
        // leave one character, a bare backslash at the end; taking 90 leaves 11, a backslash and
        // ten letters. With left = 102, taking 100 leaves two, a backslash and a one-letter name.
        size_t take = left > 100 ? (left - 100 < 2 ? 90 : 100) : left;
        p += "\\" + std::string(take, 'd');
    }
    return p;
}

// --- one running installer ----------------------------------------------------------------

struct Run {
    // Owns the installer process: the destructor kills it, so a test that returns early leaves no
    // program behind to refuse the next start as a second instance. Pass a Run by reference, since
    // a copy would kill the same process again.
    Program p;
    // Stays null when the program does not start or its window does not appear. Tests look at it
    // before they send commands.
    HWND main = nullptr;
    explicit Run(const std::string& exe = W.installer) {
        p = StartProgram(exe, "", W.medium);
        ok(p.started, "%s started (error %lu)", exe.c_str(), GetLastError());
        if (p.started) main = WaitTopLevel(p.pi.dwProcessId, "HYPLASET");
        ok(main != nullptr, "main window of class HYPLASET appears");
    }
    // Runs after Quit as well, so Kill is also given programs that have already ended.
    ~Run() { Kill(p); }
    DWORD pid() const { return p.pi.dwProcessId; }
    // Ends the program by its own menu command and returns what WaitExit gives, which the tests
    // compare with 0. Unlike the destructor, this tests the regular way out.
    long Quit() {
        PostCommand(main, IDM_EXIT);
        return WaitExit(p);
    }
};

// What one command should show: its box, and (percent >= 0) the progress dialog behind it.
struct Expect {
    int command;
    // Null marks a command that is to be killed (see KilledAt). Command compares title and text
    // without a null check, so such an entry must go to KillDuring instead, as RunFault arranges.
    const char* title;
    const char* text;
    int percent;  // -1: no progress dialog while the box is up
    // The step text left in the dialog when the box appears. A finished pass stands at 100 with an
    // empty step; a failed one keeps the percentage and text of the step that failed. It is not
    // read when percent is negative.
    const char* step;
};

const Expect Installed = {IDM_INSTALL, SUCCESS_TITLE, MSG_INSTALLED, 100, ""};
const Expect Uninstalled = {IDM_UNINSTALL, SUCCESS_TITLE, MSG_UNINSTALLED, 100, ""};
const Expect Refused6 = {IDM_INSTALL, ERROR_TITLE, WarningText(Status::ModuleAlreadyInstalled), -1, nullptr};
const Expect Refused7 = {IDM_UNINSTALL, ERROR_TITLE, WarningText(Status::ModuleNotInstalled), -1, nullptr};
// A copying step that failed: 40 is the module, 60 the lexicon, 90 the dictionary swap. Each
// scenario that ends in this box expects VenturaDir as it was before the command, so the steps
// already done have to be undone.
constexpr Expect CopyFailed(int percent, const char* step) {
    return {IDM_INSTALL, ERROR_TITLE, WarningText(Status::CopyFailed), percent, step};
}
// A refusal before the pass begins, hence no progress dialog. It is sent with the install command,
// which is what the host discovery cases use.
constexpr Expect Warning(Status status) { return {IDM_INSTALL, ERROR_TITLE, WarningText(status), -1, nullptr}; }

// The bar of SetProgress, read from the screen: black up to the split point, white behind
// it, a black frame around.
void CheckBar(const char* what, HWND progress, int percent) {
    HWND bar = GetDlgItem(progress, 72);
    RECT r;
    if (!bar || !GetClientRect(bar, &r)) {
        ok(false, "%s: bar control 72", what);
        return;
    }
    // The client rectangle starts at 0, so r.right is the width. For a bar 200 pixels wide at 60
    // %, split is 120; the samples are then taken at 60, which must be black, and at 160, which
    // must be white.
    int split = percent * r.right / 100;
    int mid = r.bottom / 2;
    HDC screen = GetDC(nullptr);
    // Takes a client x on the middle line of the bar and reads the colour from the screen, so the
    // test sees what was really painted and not what the control has stored.
    auto pixel = [&](int x) {
        POINT pt = {x, mid};
        ClientToScreen(bar, &pt);
        return GetPixel(screen, pt.x, pt.y);
    };
    ok(pixel(0) == RGB(0, 0, 0) && pixel(r.right - 1) == RGB(0, 0, 0), "%s: bar framed in black", what);
    if (split > 4) ok(pixel(split / 2) == RGB(0, 0, 0), "%s: bar black left of %d", what, split);
    // A part of four pixels or fewer is not sampled, because the black frame could be hit instead.
    // At 100 % the white part has width 0 and this check is left out.
    if (r.right - split > 4) {
        ok(pixel((split + r.right) / 2) == RGB(255, 255, 255), "%s: bar white right of %d, got %06lx", what, split,
           pixel((split + r.right) / 2));
    }
    ReleaseDC(nullptr, screen);
}

// Sends the command, checks the box it ends in and the progress dialog behind it, presses OK.
void Command(const char* what, Run& run, const Expect& e) {
    if (!run.main) return;
    // The command is posted, not sent: the installer stays inside it until the box is answered,
    // and a sent message would block this test, which has to press OK itself.
    PostCommand(run.main, e.command);
    HWND box = WaitBox(run.pid());
    ok(box != nullptr, "%s: a message box after command %d", what, e.command);
    if (!box) return;
    // 0xFFFF is the control ID of the text in a standard message box.
    std::string title = Utf8Text(box), text = ItemText(box, 0xFFFF);
    ok(title == e.title && text == e.text, "%s: box expected \"%s\" / \"%s\", got \"%s\" / \"%s\"", what, e.title,
       e.text, title.c_str(), text.c_str());
    std::string icon = BoxIcon(box);
    // The expected icon follows from the title. The box of a second instance has the error title
    // too but the hand icon, so TestSecondInstance checks it by itself and not through this
    // function.
    const char* want_icon = std::strcmp(e.title, SUCCESS_TITLE) == 0 ? "asterisk" : "exclamation";
    ok(icon == want_icon, "%s: box icon expected %s, got %s", what, want_icon, icon.c_str());
    ok(GetWindow(box, GW_OWNER) == nullptr, "%s: box has no owner", what);
    // The box has no owner window to disable, so the main window is disabled only if the box is
    // task-modal. Without that the user could start a second pass while the first one is still
    // waiting.
    ok(!IsWindowEnabled(run.main), "%s: task-modal box disables the main window", what);
    ok(GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL), "%s: one OK button", what);

    // Has to be looked up and read while the box is still open: the pass waits in the box and
    // destroys the dialog afterwards.
    HWND progress = FindProgress(run.pid());
    if (e.percent < 0) {
        ok(progress == nullptr, "%s: no progress dialog", what);
    } else if (!progress) {
        ok(false, "%s: progress dialog shown behind the box", what);
    } else {
        std::string pct = ItemText(progress, 71), step = ItemText(progress, 73), mode = ItemText(progress, 70);
        const char* want_mode = e.command == IDM_INSTALL ? MODE_INSTALL : MODE_UNINSTALL;
        ok(pct == std::to_string(e.percent) && step == e.step,
           "%s: progress expected %d \"%s\", got %s \"%s\"", what, e.percent, e.step, pct.c_str(), step.c_str());
        ok(mode == want_mode, "%s: mode text expected \"%s\", got \"%s\"", what, want_mode, mode.c_str());
        ok(GetWindow(progress, GW_OWNER) == run.main, "%s: progress dialog owned by the main window", what);
        CheckBar(what, progress, e.percent);
    }
    DismissBox(box);
    ok(WaitGone(box), "%s: box closed by OK", what);
    // The handle found before the box was closed is used here, so this checks that very dialog and
    // not some later one.
    if (progress) ok(WaitGone(progress), "%s: progress dialog destroyed after the box", what);
    // Confirms that the main window answers and is enabled again, so the next command of a
    // scenario can be posted at once.
    ok(Sync(run.main) && IsWindowEnabled(run.main), "%s: main window usable again", what);
}

// --- shell --------------------------------------------------------------------------------

BOOL CALLBACK CollectChildTexts(HWND w, LPARAM lp) {
    // Makes one line per control from class, ID and text, for example "Static:65535:Verzia 4.10",
    // so that a single string comparison covers all three. Returning TRUE keeps the enumeration
    // going.
    auto* out = reinterpret_cast<std::vector<std::string>*>(lp);
    char cls[32] = "";
    GetClassNameA(w, cls, sizeof cls);
    out->push_back(std::string(cls) + ":" + std::to_string(GetDlgCtrlID(w)) + ":" + Utf8Text(w));
    return TRUE;
}

void TestMainWindow() {
    MakeMedium(FullMedium());
    Run run;
    if (!run.main) return;
    ok(Utf8Text(run.main) == SUCCESS_TITLE, "caption, got \"%s\"", Utf8Text(run.main).c_str());
    LONG style = GetWindowLongA(run.main, GWL_STYLE);
    // WS_CAPTION consists of two style bits, so the masked value is compared with the whole mask;
    // a test for non-zero would accept a window with just one of them.
    ok((style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)) == (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) &&
           !(style & (WS_THICKFRAME | WS_MAXIMIZEBOX)),
       "caption, system menu, minimize box, fixed frame: style %08lx", style);
    ok(GetMenu(run.main) != nullptr, "main window has its menu");
    std::vector<std::string> children;
    EnumChildWindows(run.main, CollectChildTexts, reinterpret_cast<LPARAM>(&children));
    const std::vector<std::string> want = {
        "Static:65535:",         "Button:65535:", "BitBut:72:",
        "Static:65535:HYPLASET", "Static:65535:Verzia 4.10", "Static:65535:Inštalácia",
        "Static:65535:českého delenia slov", "Static:65535:pre Corel Ventura™ 8"};
    std::string got;
    for (auto& c : children) got += "[" + c + "]";
    bool same = children.size() == want.size();
    // The sizes are compared first, so children[i] cannot run past the end. lstrcmpiA ignores
    // case, so a class reported as "static" instead of "Static" still matches.
    for (size_t i = 0; same && i < want.size(); ++i) same = lstrcmpiA(children[i].c_str(), want[i].c_str()) == 0;
    ok(same, "controls in order, got %s", got.c_str());
    ok(run.Quit() == 0, "Koniec ends the program with 0");
}

void TestCloseFromSystemMenu() {
    // Uses the medium that TestMainWindow prepared, as do TestSecondInstance and
    // TestForeignClassRefuses; none of them copies the installer itself.
    Run run;
    if (!run.main) return;
    PostMessageA(run.main, WM_SYSCOMMAND, SC_CLOSE, 0);
    ok(WaitExit(run.p) == 0, "Close on the system menu ends the program with 0");
}

void TestSecondInstance() {
    Run first;
    if (!first.main) return;
    // Started while the first one is still open. It is a plain Program and not a Run, because the
    // constructor of Run would wait for a main window that must not appear here.
    Program second = StartProgram(W.installer, "", W.medium);
    HWND box = second.started ? WaitBox(second.pi.dwProcessId) : nullptr;
    ok(box != nullptr, "second instance shows a box");
    if (box) {
        ok(Utf8Text(box) == ERROR_TITLE && ItemText(box, 0xFFFF) == MSG_INSTANCE, "refusal box: got \"%s\" / \"%s\"",
           Utf8Text(box).c_str(), ItemText(box, 0xFFFF).c_str());
        std::string icon = BoxIcon(box);
        ok(icon == "hand", "refusal box has the error icon, got %s", icon.c_str());
        // Counted while the box is still up, so a main window created before the refusal would be
        // noticed.
        ok(CountTopLevel(second.pi.dwProcessId, "HYPLASET") == 0, "second instance has no main window");
        DismissBox(box);
    }
    ok(WaitExit(second) == 0, "second instance ends with 0");
    ok(Sync(first.main) && IsWindowEnabled(first.main), "first instance undisturbed");
    ok(first.Quit() == 0, "first instance ends with 0");
}

// The window belongs to a different program, so the refusal can rest only on the window class.
// Shell passes the name in lower case: Windows compares class names without regard to case, and
// the start must be refused just the same.
void TestForeignClassRefuses(const char* cls) {
    Program host = StartProgram(Venthost, cls);
    ok(host.started && WaitTopLevel(host.pi.dwProcessId, cls) != nullptr, "window of class %s up", cls);
    Program inst = StartProgram(W.installer, "", W.medium);
    HWND box = inst.started ? WaitBox(inst.pi.dwProcessId) : nullptr;
    ok(box && ItemText(box, 0xFFFF) == MSG_INSTANCE, "a window of class \"%s\" refuses the start", cls);
    if (box) DismissBox(box);
    ok(WaitExit(inst) == 0, "refused instance ends with 0");
    // Without this the foreign window would stay open and each later installer start would be
    // refused.
    Kill(host);
}

std::string ReadmeCommand(Run& run) {
    std::string log = W.medium + "\\WRITE.LOG";
    // The old log has to go before the command is posted. Otherwise the second call in TestReadme
    // would read the line of the first and pass without a new start of WRITE.EXE.
    DeleteFileA(log.c_str());
    PostCommand(run.main, 65);
    std::string line;
    // The difference of two unsigned tick counts stays right when the counter wraps: from
    // 0xFFFFFFF0 to 0x10 it gives 32. After the time limit the line is returned empty, and the
    // caller's comparison reports the failure.
    for (DWORD start = GetTickCount(); GetTickCount() - start < WaitLimitMs; Sleep(10)) {
        if (ReadBytes(log, &line) && !line.empty()) break;
    }
    ok(Sync(run.main) && FindBox(run.pid()) == nullptr, "readme command shows no box");
    return line;
}

void TestReadme() {
    MakeMedium(FullMedium());
    ok(CopyFileA(WriteStandin.c_str(), (W.medium + "\\WRITE.EXE").c_str(), FALSE), "stand-in WRITE.EXE");
    // The readme command alone needs no host; this one is for the installation between the two
    // readme commands.
    MakeHost({});
    Run run;
    if (!run.main) return;
    std::string want = "WRITE.EXE \"" + W.medium + "\\CITAJ_MA.WRI\"";
    std::string got = ReadmeCommand(run);
    ok(got == want, "readme command line: expected [%s], got [%s]", want.c_str(), got.c_str());
    // A pass leaves a file name behind the directory in SourceDir; it must not show.
    Command("install before the readme", run, Installed);
    got = ReadmeCommand(run);
    ok(got == want, "readme command line after a pass: expected [%s], got [%s]", want.c_str(), got.c_str());
    ok(run.Quit() == 0, "ends with 0 after the readme");
}

void TestReadmeWithoutWrite() {
    MakeMedium(FullMedium());
    // Found first on the search path, and no program: starting it fails.
    ok(WriteBytes(W.medium + "\\WRITE.EXE", "not a program"), "a WRITE.EXE that cannot start");
    Run run;
    if (!run.main) return;
    // Written out here because Warning() would send the install command. The box is the usual one,
    // so Command can check it.
    Command("WRITE.EXE cannot be started", run, {IDM_README, ERROR_TITLE, WarningText(Status::NoWordProcessor), -1, nullptr});
    ok(run.Quit() == 0, "program goes on after warning 12 and ends with 0");
}

void Shell() {
    // The window and instance tests run with no host registered, which shows that the installer
    // starts without one. TestMainWindow has to come first, since it prepares the medium for the
    // tests after it.
    DeleteHostKey();
    TestMainWindow();
    TestCloseFromSystemMenu();
    TestSecondInstance();
    TestForeignClassRefuses("hyplaset");
    TestReadme();
    TestReadmeWithoutWrite();
}

// --- host discovery -----------------------------------------------------------------------

enum class Reg { None, KeyOnly, Path, Text, Empty, Dword, Binary, Unterminated };
// Directory means a directory that bears the name VENTURA.EXE. It must count as not installed, so
// it is not enough that something of that name exists.
enum class Exe { File, Missing, Directory };

// One row is a valid host with the changes given here. RunScanCase applies them after MakeHost; an
// empty ini_text keeps the standard INI file.
struct ScanCase {
    const char* name;
    bool host_running;
    Reg reg;
    std::string value;  // Reg::Text: the value; "" and Reg::Path: W.config
    bool ini;           // CORELAPP.INI present
    std::string ini_text;  // "" for the standard one
    Exe exe;
    Status status;      // the warning, or Done for a successful installation
};

void SetRegistry(Reg reg, const std::string& value) {
    std::string path = W.config;
    DWORD number = 7;
    switch (reg) {
    case Reg::None: DeleteHostKey(); break;
    case Reg::KeyOnly: CreateHostKeyOnly(); break;
    case Reg::Path: SetConfigDirString(path); break;
    case Reg::Text: SetConfigDirString(value); break;
    // One byte, the NUL alone: the value exists and has the right type, but its text is empty.
    case Reg::Empty: SetConfigDirValue(REG_SZ, "", 1); break;
    case Reg::Dword: SetConfigDirValue(REG_DWORD, &number, sizeof number); break;
    // The same bytes as the valid string, its NUL included, so the type is the single thing wrong.
    // A reader that did not look at the type would find the host and install.
    case Reg::Binary: SetConfigDirValue(REG_BINARY, path.c_str(), DWORD(path.size() + 1)); break;
    case Reg::Unterminated: {
        // RegSetValueExA adds a NUL the count forgot when one follows in memory; none does here.
        std::string unterminated = path + "#";
        SetConfigDirValue(REG_SZ, unterminated.c_str(), DWORD(path.size()));
        break;
    }
    }
}

void RunScanCase(const ScanCase& c) {
    // Has to precede the changes below, because it writes a valid registry value, INI file and
    // VENTURA.EXE. VenturaDir starts without files, so anything a refused installation copied
    // shows up in the comparison.
    MakeHost({});
    SetRegistry(c.reg, c.value);
    std::string ini = W.config + "\\CORELAPP.INI";
    if (!c.ini) DeleteFileA(ini.c_str());
    if (!c.ini_text.empty()) WriteBytes(ini, c.ini_text);
    std::string exe = W.programs + "\\VENTURA.EXE";
    if (c.exe != Exe::File) DeleteFileA(exe.c_str());
    // The file was deleted one line earlier; a directory could not be created while a file of that
    // name exists.
    if (c.exe == Exe::Directory) CreateDirectoryA(exe.c_str(), nullptr);

    Program host;
    if (c.host_running) {
        host = StartProgram(Venthost);
        ok(host.started && WaitTopLevel(host.pi.dwProcessId, "Ventura 8.0") != nullptr, "%s: host window", c.name);
    }
    {
        Run run;
        Command(c.name, run, c.status != Status::Done ? Warning(c.status) : Installed);
        ok(run.Quit() == 0, "%s: ends with 0", c.name);
    }
    // Also reached when no host was started, so Kill is called with a default Program as well.
    Kill(host);
    Files want;
    // VenturaDir had no HYPHUSER.DIC, and then the installer does not bring its own: the module,
    // the lexicon and the readme are expected. A refused case expects an empty directory.
    if (c.status == Status::Done) want = Without(FullMedium(), "HYPHUSER.DIC");
    std::string diff = Difference(want, ListFiles(W.ventura));
    ok(diff.empty(), "%s: VenturaDir afterwards:%s", c.name, diff.c_str());
}

void HostScanStatuses() {
    MakeMedium(FullMedium());
    // Pieces of an INI file, joined in the rows below. P starts with "[Config]", which has eight
    // characters, so P.substr(8) leaves the line break and "ProgramsDir=" and can be put behind
    // "[Other]".
    const std::string P = "[Config]\r\nProgramsDir=", F = "\r\nFiltersDir=", V = "\r\nVenturaDir=", E = "\r\n";
    const std::string programs = W.programs, filters = W.filters, ventura = W.ventura;
    // Three characters of "C:\" and 257 letters make 260. That length is still read, and the case
    // ends in BadRegistryKey because no CORELAPP.INI is found there; with one character more the
    // value itself is refused as HostNotInstalled.
    const std::string long260 = "C:\\" + std::string(257, 'c'), long261 = long260 + "x";

    // The first row has neither registry key nor a closed host and expects HostRunning, so the
    // window is looked for before the registry is read. Faults in ProgramsDir give BadRegistryKey,
    // faults in FiltersDir or VenturaDir give BadConfigSection. The last two rows show that a
    // backslash at the end of a directory is accepted.
    const ScanCase cases[] = {
        // name                          host   registry           value        ini    ini text                                         VENTURA.EXE   warning
        {"host running, not installed",  true,  Reg::None,         "",          true,  "",                                              Exe::File,    Status::HostRunning},
        {"host running, installed",      true,  Reg::Path,         "",          true,  "",                                              Exe::File,    Status::HostRunning},
        {"no registry key",              false, Reg::None,         "",          true,  "",                                              Exe::File,    Status::HostNotInstalled},
        {"key without ConfigDir",        false, Reg::KeyOnly,      "",          true,  "",                                              Exe::File,    Status::HostNotInstalled},
        {"empty ConfigDir",              false, Reg::Empty,        "",          true,  "",                                              Exe::File,    Status::HostNotInstalled},
        {"ConfigDir of 261 characters",  false, Reg::Text,         long261,     true,  "",                                              Exe::File,    Status::HostNotInstalled},
        {"ConfigDir a DWORD",            false, Reg::Dword,        "",          true,  "",                                              Exe::File,    Status::HostNotInstalled},
        {"ConfigDir binary data",        false, Reg::Binary,       "",          true,  "",                                              Exe::File,    Status::HostNotInstalled},
        {"ConfigDir without its NUL",    false, Reg::Unterminated, "",          true,  "",                                              Exe::File,    Status::HostNotInstalled},
        {"ConfigDir of 260 characters",  false, Reg::Text,         long260,     true,  "",                                              Exe::File,    Status::BadRegistryKey},
        {"no CORELAPP.INI",              false, Reg::Path,         "",          false, "",                                              Exe::File,    Status::BadRegistryKey},
        {"no ProgramsDir",               false, Reg::Path,         "",          true,  "[Config]" + F + filters + V + ventura + E,      Exe::File,    Status::BadRegistryKey},
        {"empty ProgramsDir",            false, Reg::Path,         "",          true,  P + F + filters + V + ventura + E,               Exe::File,    Status::BadRegistryKey},
        {"ProgramsDir in another section", false, Reg::Path,       "",          true,  "[Other]" + P.substr(8) + programs + F + filters + V + ventura + E, Exe::File, Status::BadRegistryKey},
        {"no VENTURA.EXE",               false, Reg::Path,         "",          true,  "",                                              Exe::Missing, Status::HostNotInstalled},
        {"VENTURA.EXE a directory",      false, Reg::Path,         "",          true,  "",                                              Exe::Directory, Status::HostNotInstalled},
        {"no FiltersDir",                false, Reg::Path,         "",          true,  P + programs + V + ventura + E,                  Exe::File,    Status::BadConfigSection},
        {"no VenturaDir",                false, Reg::Path,         "",          true,  P + programs + F + filters + E,                  Exe::File,    Status::BadConfigSection},
        {"empty VenturaDir",             false, Reg::Path,         "",          true,  P + programs + F + filters + V + E,              Exe::File,    Status::BadConfigSection},
        {"ConfigDir with backslash",     false, Reg::Text,         W.config + "\\", true, "",                                           Exe::File,    Status::Done},
        {"directories with backslashes", false, Reg::Path,         "",          true,  P + programs + "\\" + F + filters + "\\" + V + ventura + "\\" + E, Exe::File, Status::Done},
    };
    for (const auto& c : cases) RunScanCase(c);
}

// Values at and over the length limits of CORELAPP.INI: 246 characters are taken; a longer
// value is refused like a missing one, never cut to another directory.
void LengthLimits() {
    MakeMedium(FullMedium());
    // A backslash and a name of 8.3 form such as HYPLAM32.VPH take 13 characters: 246 + 13 = 259,
    // which with the NUL fills MAX_PATH of 260 exactly.
    const std::string dir246 = PathOfLength("v", 246), programs246 = PathOfLength("p", 246);
    ok(dir246.size() == 246 && MakeDirs(dir246) && MakeDirs(programs246), "directories of 246 characters");
    // This file makes a shortened ProgramsDir visible. The 300-character value begins with
    // programs246, so if it were cut at 246 the host would be found here and the installation
    // would succeed instead of being refused.
    ok(WriteBytes(programs246 + "\\VENTURA.EXE", "MZ"), "VENTURA.EXE at 246");
    const struct {
        const char* name;
        std::string programs, ventura;
        Status status;
    } cases[] = {
        {"VenturaDir and ProgramsDir of 246 characters", programs246, dir246, Status::Done},
        {"VenturaDir of 247 characters", programs246, dir246 + "x", Status::BadConfigSection},
        {"VenturaDir of 250 characters", programs246, dir246 + "\\xyz", Status::BadConfigSection},
        {"ProgramsDir of 300 characters", programs246 + "\\" + std::string(53, 'q'), dir246, Status::BadRegistryKey},
    };
    for (const auto& c : cases) {
        MakeHost({});
        // The first case puts three files here and the refused ones expect none, so each case
        // relies on starting with an empty directory.
        MakeFiles(dir246, {});
        // Replaces the standard INI file that MakeHost has just written, so it must come after it.
        WriteBytes(W.config + "\\CORELAPP.INI", StandardIni(c.programs, W.filters, c.ventura));
        {
            Run run;
            Command(c.name, run, c.status == Status::Done ? Installed : Warning(c.status));
            run.Quit();
        }
        // dir246 is compared for the refused cases too: values of 247 and 250 characters that were
        // cut at 246 would lead the installer exactly here, and its files would give it away.
        Files want;
        if (c.status == Status::Done) want = Without(FullMedium(), "HYPHUSER.DIC");
        std::string diff = Difference(want, ListFiles(dir246));
        ok(diff.empty(), "%s: files in the 246-character directory:%s", c.name, diff.c_str());
    }
}

// The installer itself in a directory of 246 characters, installing into one of 246: the
// longest source and target paths, and the readme command line for the longest directory.
void LongestSourceAndTarget() {
    // Kept so that both can be restored at the end; MakeMedium, Run and ReadmeCommand all take
    // their paths from W.
    const std::string normal_medium = W.medium, normal_installer = W.installer;
    W.medium = PathOfLength("m", 246);
    W.installer = W.medium + "\\HYPLASET.EXE";
    MakeMedium(FullMedium());
    ok(CopyFileA(WriteStandin.c_str(), (W.medium + "\\WRITE.EXE").c_str(), FALSE), "stand-in WRITE.EXE");
    const std::string dir246 = PathOfLength("v", 246);
    MakeHost({});
    // With a host dictionary present the pass also has to make the backup and bring the new
    // dictionary, so those names are tried at full length as well.
    MakeFiles(dir246, {{"HYPHUSER.DIC", HostDic}});
    WriteBytes(W.config + "\\CORELAPP.INI", StandardIni(W.programs, W.filters, dir246));
    {
        Run run;
        Command("installer and VenturaDir at 246 characters", run, Installed);
        std::string want = "WRITE.EXE \"" + W.medium + "\\CITAJ_MA.WRI\"";
        std::string got = ReadmeCommand(run);
        ok(got == want, "readme command line from 246 characters: expected [%s], got [%s]", want.c_str(), got.c_str());
        run.Quit();
    }
    Files want = With(With(Without(FullMedium(), "HYPHUSER.DIC"), "HYPHUSER.DIC", NewDic), "HYPHUSER.DI_", HostDic);
    std::string diff = Difference(want, ListFiles(dir246));
    ok(diff.empty(), "longest paths: files in VenturaDir:%s", diff.c_str());
    W.medium = normal_medium;
    W.installer = normal_installer;
}

void HostScanGroup() {
    HostScanStatuses();
    LengthLimits();
    LongestSourceAndTarget();
}

// --- passes -------------------------------------------------------------------------------

struct PassScenario {
    // Scenarios with a file missing from the medium follow others that had it, so the medium must
    // not keep files from one scenario to the next.
    const char* name;
    Files medium;              // files beside the installer
    Files before;              // VenturaDir before the first command
    bool lock_user_dic;        // HYPHUSER.DIC held open without sharing during the commands
    // All of them run in one installer process, so state left by one command can affect the next.
    // That is why a failed installation is followed by a second one or by an uninstallation in
    // some rows.
    std::vector<Expect> commands;
    Files after;               // VenturaDir after the last command
};

void RunPass(const PassScenario& s) {
    MakeMedium(s.medium);
    MakeHost(s.before);
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (s.lock_user_dic) {
        // Share mode 0 keeps every other program from opening, renaming or deleting the file.
        // GENERIC_READ is enough, as the test does not change it.
        lock = CreateFileA((W.ventura + "\\HYPHUSER.DIC").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ok(lock != INVALID_HANDLE_VALUE, "%s: dictionary locked", s.name);
    }
    {
        Run run;
        for (const auto& e : s.commands) Command(s.name, run, e);
        // Released before the comparison below, which has to read the dictionary itself.
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        ok(run.Quit() == 0, "%s: ends with 0", s.name);
    }
    std::string diff = Difference(s.after, ListFiles(W.ventura));
    ok(diff.empty(), "%s: VenturaDir afterwards:%s", s.name, diff.c_str());
}

void Passes() {
    const Files medium = FullMedium();
    // The state after an installation over a host dictionary: the medium's four files and the
    // host's old dictionary under the backup name.
    const Files installed = {{"HYPLAM32.VPH", NewModule}, {"HYPLAM.LEX", NewLexicon}, {"CITAJ_MA.WRI", NewReadme},
                             {"HYPHUSER.DIC", NewDic},    {"HYPHUSER.DI_", HostDic}};
    const Files three = {{"HYPLAM32.VPH", NewModule}, {"HYPLAM.LEX", NewLexicon}, {"CITAJ_MA.WRI", NewReadme}};
    // VENTURA.CFG belongs to no step of the installer. It has to come through installing and
    // uninstalling unchanged.
    const Files host = {{"HYPHUSER.DIC", HostDic}, {"VENTURA.CFG", "host settings"}};

    // Rules the rows fix: the module decides whether the product counts as installed, but a
    // directory of that name does not count. A backup that already exists is left alone, and so is
    // the dictionary beside it. With BRIMOS32.VPH present, uninstalling leaves both dictionaries.
    // A missing readme is no failure; a missing module, lexicon or needed dictionary is, and
    // VenturaDir is then as before.
    const PassScenario scenarios[] = {
        // name, medium, VenturaDir before, lock, commands, VenturaDir after
        {"install: dictionary replaced, host's kept as backup", medium, host, false, {Installed},
         With(With(With(three, "HYPHUSER.DIC", NewDic), "HYPHUSER.DI_", HostDic), "VENTURA.CFG", "host settings")},
        {"install without a host dictionary", medium, {}, false, {Installed}, three},
        {"install with a backup already present", medium, {{"HYPHUSER.DIC", HostDic}, {"HYPHUSER.DI_", OldBackup}}, false,
         {Installed}, With(With(three, "HYPHUSER.DIC", HostDic), "HYPHUSER.DI_", OldBackup)},
        {"install over a leftover lexicon and readme", medium, {{"HYPLAM.LEX", "old"}, {"CITAJ_MA.WRI", "old"}}, false,
         {Installed}, three},
        {"install when installed: warning 6", medium, installed, false, {Refused6}, installed},
        {"uninstall when not installed: warning 7", medium, Without(installed, "HYPLAM32.VPH"), false, {Refused7},
         Without(installed, "HYPLAM32.VPH")},
        {"uninstall restores the host dictionary", medium, installed, false, {Uninstalled}, {{"HYPHUSER.DIC", HostDic}}},
        {"uninstall beside BRIMOS32.VPH keeps both dictionaries", medium, With(installed, "BRIMOS32.VPH", Sibling), false,
         {Uninstalled}, {{"HYPHUSER.DIC", NewDic}, {"HYPHUSER.DI_", HostDic}, {"BRIMOS32.VPH", Sibling}}},
        {"uninstall with the backup and no dictionary", medium, Without(installed, "HYPHUSER.DIC"), false,
         {Uninstalled}, {{"HYPHUSER.DIC", HostDic}}},
        {"uninstall without a backup", medium, With(three, "HYPHUSER.DIC", HostDic), false, {Uninstalled},
         {{"HYPHUSER.DIC", HostDic}}},
        {"install with the readme missing from the medium", Without(medium, "CITAJ_MA.WRI"), {{"HYPHUSER.DIC", HostDic}},
         false, {Installed}, Without(installed, "CITAJ_MA.WRI")},
        {"install with the lexicon missing from the medium, then again", Without(medium, "HYPLAM.LEX"),
         {{"HYPHUSER.DIC", HostDic}}, false, {CopyFailed(60, STEP_COPY_LEXICON), CopyFailed(60, STEP_COPY_LEXICON)},
         {{"HYPHUSER.DIC", HostDic}}},
        {"install with the module missing from the medium", Without(medium, "HYPLAM32.VPH"), {{"HYPHUSER.DIC", HostDic}},
         false, {CopyFailed(40, STEP_COPY_MODULE)}, {{"HYPHUSER.DIC", HostDic}}},
        {"install with the new dictionary missing, then uninstall", Without(medium, "HYPHUSER.DIC"),
         {{"HYPHUSER.DIC", HostDic}}, false, {CopyFailed(90, STEP_SWAP_DIC), Refused7}, {{"HYPHUSER.DIC", HostDic}}},
        {"rename refused by a directory HYPHUSER.DI_", medium, {{"HYPHUSER.DIC", HostDic}, {"HYPHUSER.DI_", Dir}}, false,
         {CopyFailed(90, STEP_SWAP_DIC)}, {{"HYPHUSER.DIC", HostDic}, {"HYPHUSER.DI_", Dir}}},
        {"rename refused for a locked dictionary", medium, {{"HYPHUSER.DIC", HostDic}}, true,
         {CopyFailed(90, STEP_SWAP_DIC)}, {{"HYPHUSER.DIC", HostDic}}},
        {"module name taken by a directory", medium, {{"HYPLAM32.VPH", Dir}}, false,
         {CopyFailed(40, STEP_COPY_MODULE), Refused7}, {{"HYPLAM32.VPH", Dir}}},
        {"install, uninstall and install again in one run", medium, host, false, {Installed, Uninstalled, Installed},
         With(With(With(three, "HYPHUSER.DIC", NewDic), "HYPHUSER.DI_", HostDic), "VENTURA.CFG", "host settings")},
    };
    for (const auto& s : scenarios) RunPass(s);
}


// --- faults -------------------------------------------------------------------------------
// What a Windows program cannot make itself is prepared by faults.sh in SCRATCH\faults:
//   disk      a tmpfs of 256 KiB; the host's VenturaDir is its subdirectory Ventura, and a
//             filler file beside it leaves the free space a scenario asks for
//   rw, ro    one directory and a read-only view of it (a bind mount)
//   kill-NN   a medium whose file of the step at NN % is a FIFO that gives "partial" and then
//             nothing, so that the pass can be killed in the middle of that copy (kill-00:
//             the medium's dictionary, which the uninstallation compares before it changes
//             anything, gives nothing at all)

std::string FaultDir;  // SCRATCH\faults

// Files big enough to fill a small disk, each of its own size.
Files FaultMedium() {
    // The sizes in order of copying are 16, 64, 48 and 8 KiB. They add up to 16, 80, 128 and 136
    // KiB, and a free space between two of these sums stops the pass at a chosen file.
    return {{"HYPLAM32.VPH", std::string(16 * 1024, 'M')}, {"HYPLAM.LEX", std::string(64 * 1024, 'L')},
            {"CITAJ_MA.WRI", std::string(48 * 1024, 'R')}, {"HYPHUSER.DIC", std::string(8 * 1024, 'D')}};
}

enum class Target { Plain, SmallDisk, ReadOnly };

// A command that is killed while the progress dialog shows percent.
constexpr Expect KilledAt(int command, int percent) { return {command, nullptr, nullptr, percent, nullptr}; }

struct FaultScenario {
    const char* name;
    // Decides where VenturaDir lies: below W.root, on the small disk, or in a directory that the
    // installer reaches through its read-only view.
    Target target;
    int free_kib;                      // Target::SmallDisk: the free space for the pass
    Files before;                      // VenturaDir before the first command
    // File names inside VenturaDir. The handles are closed after the first command, so a further
    // command in the same run would find the files free.
    std::vector<std::string> held;     // held open without sharing during the first command
    std::vector<std::string> read_only;
    std::vector<Expect> commands;      // a killed command ends its run; the next runs afresh
    Files after;                       // VenturaDir after the last command
};

HANDLE HoldOpen(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Leaves free_kib KiB free on the small disk, with a filler file beside VenturaDir.
bool LeaveFree(int free_kib) {
    std::string disk = FaultDir + "\\disk\\", filler = disk + "FILLER";
    // The filler of the scenario before has to go first, or it would count as used space. It stays
    // on the disk until then: MakeHost of the next small-disk scenario runs beside it, so the
    // files in before have to be small.
    DeleteFileA(filler.c_str());
    ULARGE_INTEGER free = {};
    if (!GetDiskFreeSpaceExA(disk.c_str(), &free, nullptr, nullptr)) return false;
    // With 200 KiB free and 24 wanted, the filler gets 176 KiB. If less is free than wanted, no
    // filler can help and the scenario is reported as failed.
    ULONGLONG want = ULONGLONG(free_kib) * 1024;
    if (free.QuadPart < want) return false;
    return WriteBytes(filler, std::string(size_t(free.QuadPart - want), 'f'));
}

const char* FifoName(int percent) {
    // The file of the medium that stalls. Both 90, where the dictionary is copied, and 0, where an
    // uninstallation compares it, end at HYPHUSER.DIC.
    switch (percent) {
    case 40: return "HYPLAM32.VPH";
    case 60: return "HYPLAM.LEX";
    case 80: return "CITAJ_MA.WRI";
    }
    return "HYPHUSER.DIC";
}

const char* const Partial = "partial";  // what a kill medium's FIFO gives before it stalls

// The copy name of a step's file, which the installer writes while it copies.
const char* CopyName(int percent) {
    // The final name with its last letter replaced by $. For 0 there is no copy, and the null
    // result tells KillDuring to wait for the percentage alone.
    switch (percent) {
    case 40: return "HYPLAM32.VP$";
    case 60: return "HYPLAM.LE$";
    case 80: return "CITAJ_MA.WR$";
    case 90: return "HYPHUSER.DI$";
    }
    return nullptr;
}

// Runs command e from the kill medium of its percentage and kills the installer while the
// pass stands there: in the middle of that step's copy, once the copy holds what the FIFO
// gave; at 0, while it compares the medium's dictionary, which shows nothing.
void KillDuring(const char* what, const Expect& e) {
    char nn[8];
    // Two digits with a leading zero, as the directories are named: 0 gives kill-00 and 40 gives
    // kill-40.
    wsprintfA(nn, "%02d", e.percent);
    std::string medium = FaultDir + "\\kill-" + nn, fifo = FifoName(e.percent);
    for (const auto& [name, content] : FaultMedium()) {
        // The FIFO is left out: opening it for writing could block this test, and data written to
        // it would spoil the stall. The other files equal those of W.medium, so the run after the
        // kill finds what it expects.
        if (name != fifo) WriteBytes(medium + "\\" + name, content);
    }
    std::string exe = medium + "\\HYPLASET.EXE";
    ok(CopyFileA(Hyplaset.c_str(), exe.c_str(), FALSE), "%s: installer on the kill medium", what);
    Run run(exe);
    if (!run.main) return;
    PostCommand(run.main, e.command);
    // The copy is open without sharing while it is written: its size shows what it holds.
    const char* copy = CopyName(e.percent);
    bool there = false;
    // The percentage alone would not do for a copying step: it is shown before the copy has its
    // first bytes, and killing then would leave no half-written file to test.
    for (DWORD start = GetTickCount(); !there && GetTickCount() - start < WaitLimitMs; Sleep(10)) {
        HWND progress = FindProgress(run.pid());
        WIN32_FILE_ATTRIBUTE_DATA data;
        there = progress && ItemText(progress, 71) == std::to_string(e.percent) &&
                (!copy || (GetFileAttributesExA((W.ventura + "\\" + copy).c_str(), GetFileExInfoStandard, &data) &&
                           data.nFileSizeLow == std::strlen(Partial)));
    }
    ok(there, "%s: the pass stands at %d %%%s", what, e.percent, copy ? " with a half copy" : "");
    if (!copy) Sleep(200);  // from the progress to the read that stalls
    // A box would mean that the step had failed or finished rather than stalled, and the kill
    // would not hit the middle of it.
    ok(FindBox(run.pid()) == nullptr, "%s: no box while the pass stands", what);
    // No cleaning up can happen in the killed process. Whatever it leaves in VenturaDir is there
    // for the next command of the scenario to deal with.
    Kill(run.p);
}

void RunFault(const FaultScenario& s) {
    MakeMedium(FaultMedium());
    std::string ini_ventura;
    // Must be set before MakeHost, which writes the files and the INI entry from W.ventura. It is
    // put back at the end of this function.
    if (s.target == Target::SmallDisk) W.ventura = FaultDir + "\\disk\\Ventura";
    if (s.target == Target::ReadOnly) {
        W.ventura = FaultDir + "\\rw\\Ventura";
        ini_ventura = FaultDir + "\\ro\\Ventura";
    }
    MakeHost(s.before, ini_ventura);
    // Follows MakeHost because the host's files take space on the same disk; the free space has to
    // be right when the pass begins.
    if (s.target == Target::SmallDisk) ok(LeaveFree(s.free_kib), "%s: %d KiB left free", s.name, s.free_kib);
    // After MakeHost, which creates these files.
    for (const auto& name : s.read_only) {
        ok(SetFileAttributesA((W.ventura + "\\" + name).c_str(), FILE_ATTRIBUTE_READONLY), "%s: %s read-only", s.name,
           name.c_str());
    }
    std::vector<HANDLE> held;
    for (const auto& name : s.held) {
        held.push_back(HoldOpen(W.ventura + "\\" + name));
        ok(held.back() != INVALID_HANDLE_VALUE, "%s: %s held open", s.name, name.c_str());
    }
    size_t i = 0;
    // Consecutive commands with a title share one installer run; a command to be killed gets a run
    // of its own. For {KilledAt(IDM_INSTALL, 40), Installed} index 0 goes to KillDuring and index
    // 1 to a new installer from W.medium, while {Installed, Uninstalled} needs a single run.
    while (i < s.commands.size()) {
        if (!s.commands[i].title) {
            KillDuring(s.name, s.commands[i++]);
        } else {
            Run run;
            for (; i < s.commands.size() && s.commands[i].title; ++i) {
                Command(s.name, run, s.commands[i]);
                for (HANDLE h : held) CloseHandle(h);
                // Emptied so that neither the next round nor the loop at the end closes a handle
                // twice.
                held.clear();
            }
            ok(run.Quit() == 0, "%s: ends with 0", s.name);
        }
    }
    for (HANDLE h : held) CloseHandle(h);
    std::string diff = Difference(s.after, ListFiles(W.ventura));
    ok(diff.empty(), "%s: VenturaDir afterwards:%s", s.name, diff.c_str());
    // Windows refuses to delete a read-only file, so the attribute is taken off before the next
    // scenario clears the directory.
    for (const auto& name : s.read_only) SetFileAttributesA((W.ventura + "\\" + name).c_str(), FILE_ATTRIBUTE_NORMAL);
    W.ventura = W.root + "\\host\\Ventura";
}

// An uninstallation that stopped at a file it could not change. Each row using it expects the
// whole installation back, so a module or lexicon removed in an earlier step has to return.
constexpr Expect Refused8(int percent, const char* step) {
    return {IDM_UNINSTALL, ERROR_TITLE, WarningText(Status::HostFileRefused), percent, step};
}

void Faults() {
    const Files m = FaultMedium();
    // The literal is split because a hexadecimal escape takes all hex digits that follow: "\x9Ae"
    // would be read as one number too large for a char.
    const std::string ours = m.at("HYPHUSER.DIC"), edited = ours + "\r\nna-\x9A" "e-slo-vo\r\n";  // Windows-1250
    // Longer than the medium's lexicon and beginning with it. The row that uses it expects warning
    // 6, so a lexicon with additions counts as installed, while one cut to 32768 of its 65536
    // bytes is copied anew.
    const std::string extended = m.at("HYPLAM.LEX") + "\r\nna-\x9A" "e-\r\n";
    const Files host = {{"HYPHUSER.DIC", HostDic}};
    const Files installed = With(m, "HYPHUSER.DI_", HostDic);
    const Files no_readme = Without(installed, "CITAJ_MA.WRI");
    const Files edited_installed = With(installed, "HYPHUSER.DIC", edited);
    const Expect Copy40 = CopyFailed(40, STEP_COPY_MODULE), Copy60 = CopyFailed(60, STEP_COPY_LEXICON);
    const Expect Copy90 = CopyFailed(90, STEP_SWAP_DIC);
    const auto P = Target::Plain, D = Target::SmallDisk, R = Target::ReadOnly;

    // Free space against the file sizes: 8 is below the module's 16; 24 leaves 8 after the module,
    // too little for the lexicon's 64; 104 leaves 24 after both, too little for the readme's 48
    // but enough for the dictionary's 8; 132 leaves 4 after the first three. In the stale backup
    // row the uninstallation puts OldBackup back as HYPHUSER.DIC and keeps HostDic, which is not
    // the medium's, as HYPHUSER.DI0.
    const FaultScenario scenarios[] = {
        // name                                         target free  before              held            read-only        commands                                    after
        {"disk full at the module",                        D, 8,   host,               {},             {},              {Copy40},                                   host},
        {"disk full at the lexicon, twice",                D, 24,  host,               {},             {},              {Copy60, Copy60},                           host},
        {"disk full at the readme: installed without it",  D, 104, host,               {},             {},              {Installed},                                no_readme},
        {"disk full at the new dictionary",                D, 132, host,               {},             {},              {Copy90},                                   host},
        {"target read-only: install",                      R, 0,   host,               {},             {},              {Copy40},                                   host},
        {"target read-only: uninstall",                    R, 0,   installed,          {},             {},              {Refused8(40, STEP_DELETE_MODULE)},         installed},
        {"host dictionary held open: install",             P, 0,   host,               {"HYPHUSER.DIC"}, {},            {Copy90},                                   host},
        {"our dictionary held open: uninstall",            P, 0,   installed,          {"HYPHUSER.DIC"}, {},            {Refused8(90, STEP_SWAP_DIC)},              installed},
        {"backup held open: uninstall",                    P, 0,   installed,          {"HYPHUSER.DI_"}, {},            {Refused8(90, STEP_SWAP_DIC)},              installed},
        {"lexicon held open: uninstall",                   P, 0,   installed,          {"HYPLAM.LEX"}, {},              {Refused8(60, STEP_DELETE_LEXICON)},        installed},
        {"our dictionary read-only: uninstall",            P, 0,   installed,          {},             {"HYPHUSER.DIC"}, {Refused8(90, STEP_SWAP_DIC)},             installed},
        {"dictionary edited after installing: kept",       P, 0,   edited_installed,   {},             {},              {Uninstalled},                              With(host, "HYPHUSER.DI0", edited)},
        {"edited dictionary, DI0 taken: kept as DI1",      P, 0,   With(edited_installed, "HYPHUSER.DI0", OldBackup), {}, {}, {Uninstalled},                        With(With(host, "HYPHUSER.DI0", OldBackup), "HYPHUSER.DI1", edited)},
        {"stale backup: install, uninstall",               P, 0,   With(host, "HYPHUSER.DI_", OldBackup), {}, {},       {Installed, Uninstalled},                   {{"HYPHUSER.DIC", OldBackup}, {"HYPHUSER.DI0", HostDic}}},
        {"lexicon cut short: repaired",                    P, 0,   With(installed, "HYPLAM.LEX", m.at("HYPLAM.LEX").substr(0, 32768)), {}, {}, {Installed},         installed},
        {"lexicon the user extended: kept",                P, 0,   With(installed, "HYPLAM.LEX", extended), {}, {},     {Refused6},                                 With(installed, "HYPLAM.LEX", extended)},
        {"module without lexicon: repaired",               P, 0,   Without(installed, "HYPLAM.LEX"), {}, {},            {Installed},                                installed},
        {"killed copying the module, installed again",     P, 0,   host,               {},             {},              {KilledAt(IDM_INSTALL, 40), Installed},     installed},
        {"killed copying the lexicon, installed again",    P, 0,   host,               {},             {},              {KilledAt(IDM_INSTALL, 60), Installed},     installed},
        {"killed copying the readme, installed again",     P, 0,   host,               {},             {},              {KilledAt(IDM_INSTALL, 80), Installed},     installed},
        {"killed copying the dictionary, installed again", P, 0,   host,               {},             {},              {KilledAt(IDM_INSTALL, 90), Installed},     installed},
        {"half copy a killed run left: removed",          P, 0,   With(installed, "HYPHUSER.DI$", "half"), {}, {},     {Installed},                                installed},
        {"lexicon set aside by a killed run: removed",    P, 0,   With(Without(installed, "HYPLAM.LEX"), "HYPLAM.LE~", "old"), {}, {}, {Installed},                  installed},
        {"uninstall killed reading, uninstalled again",    P, 0,   installed,          {},             {},              {KilledAt(IDM_UNINSTALL, 0), Uninstalled},  host},
    };
    for (const auto& s : scenarios) RunFault(s);
}

}  // namespace

int main(int argc, char** argv) {
    // The program name and five arguments; all five are needed for every group, even if a group
    // does not start each program.
    if (argc != 6) {
        std::printf("usage: installer_test shell|hostscan|passes|faults HYPLASET.EXE VENTHOST.EXE WRITE.EXE SCRATCH\n");
        return 2;
    }
    std::string group = argv[1];
    Hyplaset = FullPath(argv[2]);
    Venthost = FullPath(argv[3]);
    WriteStandin = FullPath(argv[4]);
    // SetWorld deletes its root first, so the faults group must not use its own name, which would
    // remove what was prepared in SCRATCH\faults.
    SetWorld(group == "faults" ? "faults-world" : argv[1], argv[5]);  // faults: SCRATCH\faults is faults.sh's
    if (group == "shell") {
        Shell();
    } else if (group == "hostscan") {
        HostScanGroup();
    } else if (group == "passes") {
        Passes();
    } else if (group == "faults") {
        // Set before Faults runs, since each path on the small disk, the read-only view and the
        // kill media is built from it.
        FaultDir = FullPath(argv[5]) + "\\faults";
        Faults();
    } else {
        ok(false, "unknown group %s", argv[1]);
    }
    // The registry key lies outside the scratch directory and would otherwise outlive the test,
    // making a host seem installed to whatever runs next.
    DeleteHostKey();
    return wine_test_finish();
}
