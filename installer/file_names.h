// The names of every file the installer reads, tests, copies, renames or deletes.
#pragma once

// Files of a pass: on the medium beside the installer, and in the host's VenturaDir.
constexpr char ModuleName[] = "HYPLAM32.VPH";
constexpr char LexiconName[] = "HYPLAM.LEX";
constexpr char ReadmeName[] = "CITAJ_MA.WRI";
constexpr char UserDicName[] = "HYPHUSER.DIC";        // the host's exceptions dictionary
constexpr char UserDicBackupName[] = "HYPHUSER.DI_";  // the host's own, kept while ours is in
constexpr char SiblingModuleName[] = "BRIMOS32.VPH";  // the module for another language

// While a pass changes a file it uses two names beside it: the name with its last character
// replaced by CopyMark for a copy not yet complete, and by AsideMark for the previous file
// until the pass has ended. A dictionary of the host that differs from the medium's is kept
// at uninstallation under the name of HYPHUSER.DIC with its last character replaced by the
// first digit that gives a free name: HYPHUSER.DI0 to HYPHUSER.DI9.
constexpr char CopyMark = '$';
constexpr char AsideMark = '~';
constexpr char KeptDicFirst = '0';
constexpr char KeptDicLast = '9';

// The host's configuration file in ConfigDir, and its program in ProgramsDir.
constexpr char HostIniName[] = "CORELAPP.INI";
constexpr char HostProgramName[] = "VENTURA.EXE";

// An 8.3 name: a path buffer has room for a directory and one name of this length.
constexpr int FileNameMax = 12;

constexpr bool FitsFileName(const char* name) {
    int n = 0;
    while (name[n] != '\0') ++n;
    return n <= FileNameMax;
}
static_assert(FitsFileName(ModuleName) && FitsFileName(LexiconName) && FitsFileName(ReadmeName) &&
                  FitsFileName(UserDicName) && FitsFileName(UserDicBackupName) &&
                  FitsFileName(SiblingModuleName) && FitsFileName(HostIniName) &&
                  FitsFileName(HostProgramName),
              "every name fits behind a directory in its path buffer");
