#include "passes.h"

#include <cstdint>

#include "changes.h"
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
bool UserDicIsOurs;  // uninstallation: HYPHUSER.DIC holds the medium's bytes

enum class Action : uint8_t {
    CopyFile,           // the file from the medium in place of the one in VenturaDir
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
    // A failure undoes the pass and ends it with the failure warning; otherwise only the step
    // is undone and the pass goes on.
    bool failure_ends_pass;
};

constexpr Step InstallationSteps[] = {
    {40, "Kopírovanie modulu delenia HYPLAM32.VPH ...",   Action::CopyFile,          ModuleName,  Runs::Always,                true},
    {60, "Kopírovanie slovníka delenia HYPLAM.LEX ...",    Action::CopyFile,          LexiconName, Runs::Always,                true},
    {80, "Kopírovanie textového súboru CITAJ_MA.WRI ...",  Action::CopyFile,          ReadmeName,  Runs::Always,                false},
    {90, "Výmena slovníka výnimiek HYPH*.DIC ...",         Action::SwapInDictionary,  UserDicName, Runs::HostDictionaryUnsaved, true},
};

constexpr Step UninstallationSteps[] = {
    {40, "Zmazanie modulu delenia HYPLAM32.VPH ...",       Action::DeleteFile,        ModuleName,  Runs::Always,                true},
    {60, "Zmazanie slovníka delenia HYPLAM.LEX ...",       Action::DeleteFile,        LexiconName, Runs::Always,                true},
    {80, "Zmazanie textového súboru CITAJ_MA.WRI ...",     Action::DeleteFile,        ReadmeName,  Runs::Always,                false},
    {90, "Výmena slovníka výnimiek HYPH*.DIC ...",         Action::RestoreDictionary, UserDicName, Runs::BackupToRestore,       true},
};

// --- the medium ---------------------------------------------------------------------------

bool MediumPath(char* out, const char* name) { return ComposePath(out, SourcePathSize, SourceDir, SourceDirLen, name); }

// How a file in VenturaDir compares with the medium's file of that name.
enum class Likeness : uint8_t {
    Same,
    CutShort,  // the medium's first bytes only, as an interrupted copy leaves it
    Other,     // anything else, also when either cannot be read
};

Likeness CompareWithMedium(const char* name) {
    char here[VenturaPathSize], there[SourcePathSize];
    if (!VenturaPath(here, name) || !MediumPath(there, name)) return Likeness::Other;
    HANDLE a = CreateFileA(here, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (a == INVALID_HANDLE_VALUE) return Likeness::Other;
    HANDLE b = CreateFileA(there, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (b == INVALID_HANDLE_VALUE) {
        CloseHandle(a);
        return Likeness::Other;
    }
    static char block_a[4096], block_b[4096];
    Likeness likeness = Likeness::Other;
    for (;;) {
        DWORD got_a = 0, got_b = 0;
        if (!ReadFile(a, block_a, sizeof block_a, &got_a, nullptr) ||
            !ReadFile(b, block_b, sizeof block_b, &got_b, nullptr)) {
            break;
        }
        DWORD n = got_a < got_b ? got_a : got_b;
        DWORD i = 0;
        while (i < n && block_a[i] == block_b[i]) ++i;
        if (i < n || got_a > got_b) break;
        if (got_a < got_b) {
            // A short read of a file on the disk is its end.
            if (ReadFile(a, block_a, 1, &got_a, nullptr) && got_a == 0) likeness = Likeness::CutShort;
            break;
        }
        if (got_a == 0) {
            likeness = Likeness::Same;
            break;
        }
    }
    CloseHandle(a);
    CloseHandle(b);
    return likeness;
}

// --- the actions ----------------------------------------------------------------------------

// The medium's file copied beside the target under its copy name.
bool CopyBeside(const char* file, const Name& copy) {
    char source[SourcePathSize];
    return MediumPath(source, file) && CopyRecorded(source, copy);
}

// file set aside under its aside name, to be deleted when the pass has succeeded. A
// read-only file could be renamed but not deleted, so it fails here, before anything else.
bool SetAside(const char* file) {
    Name name = Named(file), aside = Companion(file, AsideMark);
    if (ReadOnlyHere(file)) return false;
    DeleteHere(aside.text);  // left by a run that was killed: an older copy of our own file
    return RenameRecorded(name, aside) && DeleteAtEnd(aside);
}

// The medium's file in place of the one in VenturaDir: a complete copy beside it first, then
// the present file aside and the copy in.
bool PlaceFromMedium(const char* file) {
    Name name = Named(file), copy = Companion(file, CopyMark);
    if (!CopyBeside(file, copy)) return false;
    if (ExistsHere(file) && !SetAside(file)) return false;
    return RenameRecorded(copy, name);
}

// The host's dictionary becomes the backup, the medium's takes its place.
bool SwapInDictionary() {
    Name dic = Named(UserDicName), backup = Named(UserDicBackupName), copy = Companion(UserDicName, CopyMark);
    return CopyBeside(UserDicName, copy) && RenameRecorded(dic, backup) && RenameRecorded(copy, dic);
}

bool RemoveFile(const char* file) { return !ExistsHere(file) || SetAside(file); }

// The backup back in place. Our dictionary, as the medium carries it, goes; any other (one
// the user has added to, or one that was never ours) is kept under the first free kept name.
bool RestoreDictionary() {
    Name dic = Named(UserDicName), backup = Named(UserDicBackupName);
    if (ExistsHere(UserDicName)) {
        if (UserDicIsOurs) {
            if (!SetAside(UserDicName)) return false;
        } else {
            Name kept = Companion(UserDicName, KeptDicFirst);
            char& digit = kept.text[BoundedLength(kept.text, FileNameMax) - 1];
            while (digit <= KeptDicLast && ExistsHere(kept.text)) ++digit;
            if (digit > KeptDicLast || !RenameRecorded(dic, kept)) return false;
        }
    }
    return RenameRecorded(backup, dic);
}

bool DoAction(const Step& step) {
    switch (step.action) {
    case Action::CopyFile: return PlaceFromMedium(step.file);
    case Action::SwapInDictionary: return SwapInDictionary();
    case Action::DeleteFile: return RemoveFile(step.file);
    case Action::RestoreDictionary: return RestoreDictionary();
    }
    return false;
}

bool StepRuns(Runs runs) {
    switch (runs) {
    case Runs::Always: return true;
    case Runs::HostDictionaryUnsaved: return HostFiles.UserDicPresent == 1 && HostFiles.UserDicBackupPresent == 0;
    case Runs::BackupToRestore: return HostFiles.UserDicBackupPresent == 1 && SiblingPresent == 0;
    }
    return false;
}

// Walks the steps. A failed step is undone; when its failure ends the pass, everything the
// pass changed is undone too and the result is false.
template <int N>
bool WalkSteps(const Step (&steps)[N]) {
    BeginChanges();
    for (const Step& step : steps) {
        if (!StepRuns(step.runs)) continue;
        SetProgress(step.percent, step.text);
        int mark = ChangeMark();
        if (DoAction(step)) continue;
        UndoTo(step.failure_ends_pass ? 0 : mark);
        if (step.failure_ends_pass) return false;
    }
    bool done = FinishChanges();
    // What a killed run left under the copy and aside names, copies of our own files only,
    // goes with the pass that succeeded after it.
    for (const Step& step : InstallationSteps) {
        DeleteHere(Companion(step.file, CopyMark).text);
        DeleteHere(Companion(step.file, AsideMark).text);
    }
    return done;
}

// The module with its lexicon (not cut short: a lexicon the user has extended counts), the
// host's dictionary (if it has one) backed up, and no copy that a stopped run left behind:
// anything less, what a killed run leaves, is repaired by installing again.
bool InstallationComplete() {
    if (!ModulePresent || !ExistsHere(LexiconName) || CompareWithMedium(LexiconName) == Likeness::CutShort) {
        return false;
    }
    if (StepRuns(Runs::HostDictionaryUnsaved)) return false;
    for (const Step& step : InstallationSteps) {
        if (ExistsHere(Companion(step.file, CopyMark).text)) return false;
    }
    return true;
}

}  // namespace

void RunInstallMode(HWND main_window) {
    Status status = HostScan(&ModulePresent, &SiblingPresent, &HostFiles);
    if (status != Status::Done) {
        ShowWarning(status);
        return;
    }
    bool installing = InstallMode == PassMode::Install;
    if (installing && InstallationComplete()) {
        ShowWarning(Status::ModuleAlreadyInstalled);
        return;
    }
    if (!installing && !ModulePresent) {
        ShowWarning(Status::ModuleNotInstalled);
        return;
    }

    ProgressDialog = CreateDialogParamA(Instance, "InstRun", main_window, ModelessProc, 0);
    SetProgress(0, "");
    // Read before anything changes, so that a run stopped while reading leaves all as it was.
    UserDicIsOurs = !installing && CompareWithMedium(UserDicName) == Likeness::Same;
    bool done = installing ? WalkSteps(InstallationSteps) : WalkSteps(UninstallationSteps);
    if (done) {
        SetProgress(100, "");
        ShowSuccess(installing ? "Inštalácia úspešne ukončená!" : "Odinštalovanie úspešne ukončené!");
    } else {
        // The dialog still shows the step that failed.
        ShowWarning(installing ? Status::CopyFailed : Status::HostFileRefused);
    }
    DestroyWindow(ProgressDialog);
    ProgressDialog = nullptr;
}
