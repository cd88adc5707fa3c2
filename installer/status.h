// The installer's status codes. Each is the index of its warning in MessageTable, so the
// values are fixed by that table; Done, 0, is success.
#pragma once
#include <cstdint>

enum class Status : int16_t {
    Done = 0,                    // entry 0 is the second-instance refusal, which no status names
    HostNotInstalled = 1,        // no registry key or ConfigDir, or no VENTURA.EXE
    HostRunning = 2,             // a window of class "Ventura 8.0" exists
    CopyFailed = 4,              // a file of the installation could not be put in place
    ModuleAlreadyInstalled = 6,  // install asked for while the module is installed
    ModuleNotInstalled = 7,      // uninstall asked for while the module is absent
    HostFileRefused = 8,         // a file in VenturaDir could not be renamed or deleted
    NoWordProcessor = 12,        // WRITE.EXE could not be started
    BadRegistryKey = 16,         // CORELAPP.INI or its ProgramsDir missing
    BadConfigSection = 17,       // FiltersDir or VenturaDir missing
};

// Which pass runs; the values index the progress dialog's mode texts.
enum class PassMode : int {
    Uninstall = 0,
    Install = 1,
};
