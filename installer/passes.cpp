#include "passes.h"

#include "host_scan.h"
#include "messages.h"
#include "path_buffer.h"
#include "program_state.h"
#include "progress_dialog.h"

namespace {

constexpr char ModuleName[] = "HYPLAM32.VPH";
constexpr char LexiconName[] = "HYPLAM.LEX";
constexpr char ReadmeName[] = "CITAJ_MA.WRI";
constexpr char UserDicName[] = "HYPHUSER.DIC";
constexpr char BackupName[] = "HYPHUSER.DI_";

static_assert(sizeof ModuleName - 1 <= FileNameMax && sizeof LexiconName - 1 <= FileNameMax &&
                  sizeof ReadmeName - 1 <= FileNameMax && sizeof UserDicName - 1 <= FileNameMax &&
                  sizeof BackupName - 1 <= FileNameMax,
              "file names fit behind the directories");

// The second path of a step that needs two in VenturaDir at once, and the target of a copy.
char SecondPath[VenturaDirSize];
char TargetPath[VenturaDirSize];

int ModulePresent;
int SiblingPresent;
HostFilesRecord HostFiles;

// Composes VenturaDir + name in buf (VenturaDir itself or a copy of its directory part).
bool VenturaPath(char* buf, const char* name) {
    if (buf != VenturaDir) {
        for (int i = 0; i < VenturaDirLen; ++i) buf[i] = VenturaDir[i];
    }
    return PutNameBehind(buf, VenturaDirSize, VenturaDirLen, name);
}

// VenturaDir + from renamed to VenturaDir + to.
bool MoveInVenturaDir(const char* from, const char* to) {
    if (!VenturaPath(VenturaDir, from) || !VenturaPath(SecondPath, to)) return false;
    return MoveFileA(VenturaDir, SecondPath) != FALSE;
}

void DeleteInVenturaDir(const char* name) {
    if (VenturaPath(VenturaDir, name)) DeleteFileA(VenturaDir);
}

void SuccessEnding() {
    SetProgress(100, "");
    ShowSuccess(InstallMode ? "Inštalácia úspešne ukončená!" : "Odinštalovanie úspešne ukončené!");
}

// Returns false for the failure ending.
bool InstallationSteps() {
    SetProgress(40, "Kopírovanie modulu delenia HYPLAM32.VPH ...");
    if (CopyToVenturaDir(ModuleName) != 0) return false;
    SetProgress(60, "Kopírovanie slovníka delenia HYPLAM.LEX ...");
    if (CopyToVenturaDir(LexiconName) != 0) return false;
    SetProgress(80, "Kopírovanie textového súboru CITAJ_MA.WRI ...");
    CopyToVenturaDir(ReadmeName);  // the readme is not worth a failure
    if (HostFiles.UserDicPresent == 1 && HostFiles.UserDicBackupPresent == 0) {
        SetProgress(90, "Výmena slovníka výnimiek HYPH*.DIC ...");
        // Without its backup the host's dictionary is not replaced: a failed rename leaves
        // it as it was and ends the pass.
        if (!MoveInVenturaDir(UserDicName, BackupName)) return false;
        if (CopyToVenturaDir(UserDicName) != 0) return false;
    }
    return true;
}

// The uninstallation pass does not look at the results of its deletions and renaming.
void UninstallationSteps() {
    SetProgress(40, "Zmazanie modulu delenia HYPLAM32.VPH ...");
    DeleteInVenturaDir(ModuleName);
    SetProgress(60, "Zmazanie slovníka delenia HYPLAM.LEX ...");
    DeleteInVenturaDir(LexiconName);
    SetProgress(80, "Zmazanie textového súboru CITAJ_MA.WRI ...");
    DeleteInVenturaDir(ReadmeName);
    if (HostFiles.UserDicBackupPresent == 1 && SiblingPresent == 0) {
        SetProgress(90, "Výmena slovníka výnimiek HYPH*.DIC ...");
        if (HostFiles.UserDicPresent == 1) DeleteInVenturaDir(UserDicName);
        MoveInVenturaDir(BackupName, UserDicName);
    }
}

}  // namespace

int CopyToVenturaDir(const char* name) {
    if (!VenturaPath(TargetPath, name)) return 1;
    if (!PutNameBehind(SourceDir, SourceDirSize, SourceDirLen, name)) return 1;
    return CopyFileA(SourceDir, TargetPath, FALSE) ? 0 : 1;
}

void RunInstallMode(HWND main_window) {
    int16_t status = HostScan(&ModulePresent, &SiblingPresent, &HostFiles);
    if (status != 0) {
        ShowWarning(status);
        return;
    }
    if (ModulePresent == InstallMode) {
        ShowWarning(int16_t(7 - InstallMode));
        return;
    }

    ProgressDialog = CreateDialogParamA(Instance, "InstRun", main_window, ModelessProc, 0);
    SetProgress(0, "");
    if (InstallMode == 1) {
        if (InstallationSteps()) {
            SuccessEnding();
        } else {
            ShowWarning(4);  // the dialog still shows the step that failed
        }
    } else {
        UninstallationSteps();
        SuccessEnding();
    }
    DestroyWindow(ProgressDialog);
    ProgressDialog = nullptr;
}
