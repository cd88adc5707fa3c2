#include "passes.h"

#include <cstdint>

#include "file_names.h"
#include "host_scan.h"
#include "messages.h"
#include "path_buffer.h"
#include "program_state.h"
#include "progress_dialog.h"

namespace {

int ModulePresent;
int SiblingPresent;
HostFilesRecord HostFiles;

enum class Action : uint8_t {
    CopyFile,           // the file from the medium over the one in VenturaDir
    SwapInDictionary,   // the host's dictionary aside as the backup, the medium's in
    DeleteFile,         // the file in VenturaDir
    RestoreDictionary,  // the backup back in place of ours
};

// When a step runs; a step that does not run leaves the bar where it was.
enum class Runs : uint8_t {
    Always,
    HostDictionaryUnsaved,  // a host dictionary and no backup of it yet
    BackupToRestore,        // a backup, and no module of another language beside ours
};

struct Step {
    int16_t percent;
    const char* text;
    Action action;
    const char* file;
    Runs runs;
    bool failure_ends_pass;  // with the failure warning; otherwise the pass goes on
};

constexpr Step InstallationSteps[] = {
    {40, "Kopírovanie modulu delenia HYPLAM32.VPH ...",   Action::CopyFile,          ModuleName,  Runs::Always,                true},
    {60, "Kopírovanie slovníka delenia HYPLAM.LEX ...",    Action::CopyFile,          LexiconName, Runs::Always,                true},
    {80, "Kopírovanie textového súboru CITAJ_MA.WRI ...",  Action::CopyFile,          ReadmeName,  Runs::Always,                false},
    {90, "Výmena slovníka výnimiek HYPH*.DIC ...",         Action::SwapInDictionary,  UserDicName, Runs::HostDictionaryUnsaved, true},
};

constexpr Step UninstallationSteps[] = {
    {40, "Zmazanie modulu delenia HYPLAM32.VPH ...",       Action::DeleteFile,        ModuleName,  Runs::Always,                false},
    {60, "Zmazanie slovníka delenia HYPLAM.LEX ...",       Action::DeleteFile,        LexiconName, Runs::Always,                false},
    {80, "Zmazanie textového súboru CITAJ_MA.WRI ...",     Action::DeleteFile,        ReadmeName,  Runs::Always,                false},
    {90, "Výmena slovníka výnimiek HYPH*.DIC ...",         Action::RestoreDictionary, UserDicName, Runs::BackupToRestore,       false},
};

// VenturaDir + from renamed to VenturaDir + to.
bool MoveInVenturaDir(const char* from, const char* to) {
    char from_path[VenturaPathSize], to_path[VenturaPathSize];
    if (!VenturaPath(from_path, from) || !VenturaPath(to_path, to)) return false;
    return MoveFileA(from_path, to_path) != FALSE;
}

bool DeleteInVenturaDir(const char* name) {
    char path[VenturaPathSize];
    return VenturaPath(path, name) && DeleteFileA(path) != FALSE;
}

bool StepRuns(Runs runs) {
    switch (runs) {
    case Runs::Always: return true;
    case Runs::HostDictionaryUnsaved: return HostFiles.UserDicPresent == 1 && HostFiles.UserDicBackupPresent == 0;
    case Runs::BackupToRestore: return HostFiles.UserDicBackupPresent == 1 && SiblingPresent == 0;
    }
    return false;
}

bool DoAction(const Step& step) {
    switch (step.action) {
    case Action::CopyFile:
        return CopyToVenturaDir(step.file) == 0;
    case Action::SwapInDictionary:
        // Without its backup the host's dictionary is not replaced: a failed rename leaves
        // it as it was.
        return MoveInVenturaDir(UserDicName, UserDicBackupName) && CopyToVenturaDir(UserDicName) == 0;
    case Action::DeleteFile:
        return DeleteInVenturaDir(step.file);
    case Action::RestoreDictionary:
        if (HostFiles.UserDicPresent == 1) DeleteInVenturaDir(UserDicName);
        return MoveInVenturaDir(UserDicBackupName, UserDicName);
    }
    return false;
}

// Walks the steps; false when a step whose failure ends the pass has failed.
template <int N>
bool WalkSteps(const Step (&steps)[N]) {
    for (const Step& step : steps) {
        if (!StepRuns(step.runs)) continue;
        SetProgress(step.percent, step.text);
        if (!DoAction(step) && step.failure_ends_pass) return false;
    }
    return true;
}

}  // namespace

int CopyToVenturaDir(const char* name) {
    char source[SourcePathSize], target[VenturaPathSize];
    if (!VenturaPath(target, name)) return 1;
    if (!ComposePath(source, SourcePathSize, SourceDir, SourceDirLen, name)) return 1;
    return CopyFileA(source, target, FALSE) ? 0 : 1;
}

void RunInstallMode(HWND main_window) {
    Status status = HostScan(&ModulePresent, &SiblingPresent, &HostFiles);
    if (status != Status::Done) {
        ShowWarning(status);
        return;
    }
    bool installing = InstallMode == PassMode::Install;
    if (installing && ModulePresent) {
        ShowWarning(Status::ModuleAlreadyInstalled);
        return;
    }
    if (!installing && !ModulePresent) {
        ShowWarning(Status::ModuleNotInstalled);
        return;
    }

    ProgressDialog = CreateDialogParamA(Instance, "InstRun", main_window, ModelessProc, 0);
    SetProgress(0, "");
    bool done = installing ? WalkSteps(InstallationSteps) : WalkSteps(UninstallationSteps);
    if (done) {
        SetProgress(100, "");
        ShowSuccess(installing ? "Inštalácia úspešne ukončená!" : "Odinštalovanie úspešne ukončené!");
    } else {
        ShowWarning(Status::CopyFailed);  // the dialog still shows the step that failed
    }
    DestroyWindow(ProgressDialog);
    ProgressDialog = nullptr;
}
