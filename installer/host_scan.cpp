#include "host_scan.h"

#include "path_buffer.h"
#include "window_class.h"

namespace {

constexpr char HostKey[] = "SOFTWARE\\Corel\\Corel Ventura_TV\\8.0";

// The registry value is read with a limit of 261 bytes: at most 260 characters.
constexpr int RegistryValueLimit = 261;
constexpr int ConfigDirSize = RegistryValueLimit - 1 + 1 + (sizeof HostIniName - 1) + 1;
constexpr int ProgramsDirSize = IniValueLimit - 1 + 1 + (sizeof HostProgramName - 1) + 1;
constexpr int FiltersDirSize = IniValueLimit - 1 + 1 + 1;

char ConfigDir[ConfigDirSize];
char ProgramsDir[ProgramsDirSize];
char FiltersDir[FiltersDirSize];

// The length of the ConfigDir value, or 0 when it is missing or unusable. Only a REG_SZ
// whose terminating NUL lies within the returned size counts: anything else (a DWORD,
// binary data, a string stored without its NUL) would make a path of bytes that are no
// path, or be read past what the registry returned.
int ReadConfigDirValue() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, HostKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD type = 0;
    DWORD size = RegistryValueLimit;
    LONG rc = RegQueryValueExA(key, "ConfigDir", nullptr, &type,
                               reinterpret_cast<BYTE*>(ConfigDir), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ || size <= 1 || size > RegistryValueLimit) return 0;
    int len = BoundedLength(ConfigDir, int(size));
    if (len == int(size)) return 0;  // no NUL within the returned size
    return len;
}

// Reads key of the section Config into buf (at most 246 characters). Returns the length with
// the trailing backslash, or 0 when the value is missing, empty or longer: a value cut to
// the buffer would name another directory. The value is read into one byte more than the
// limit, so that a longer one shows by filling it.
int ReadConfigKey(const char* key, char* buf, int cap) {
    char value[IniValueLimit + 1];
    DWORD got = GetPrivateProfileStringA("Config", key, "", value, sizeof value, ConfigDir);
    value[sizeof value - 1] = '\0';
    int len = BoundedLength(value, int(sizeof value) - 1);
    if (got == 0 || len == 0 || len > IniValueLimit - 1) return 0;
    if (!PutNameBehind(buf, cap, 0, value)) return 0;
    len = EnsureTrailingBackslash(buf, len, cap);
    return len < 0 ? 0 : len;
}

int ExistsInVenturaDir(const char* name) {
    char path[VenturaPathSize];
    return VenturaPath(path, name) ? FileExists(path) : 0;
}

}  // namespace

char VenturaDir[VenturaDirSize];
int VenturaDirLen;

static_assert(ConfigDirSize == 274 && ProgramsDirSize == 259, "room for value, backslash, name, NUL");

bool VenturaPath(char* out, const char* name) {
    return ComposePath(out, VenturaPathSize, VenturaDir, VenturaDirLen, name);
}

int FileExists(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? 1 : 0;  // INVALID_FILE_ATTRIBUTES has it
}

extern "C" BOOL CALLBACK SearchWWEnum(HWND window, LPARAM) {
    return WindowClassIs(window, "Ventura 8.0") ? FALSE : TRUE;
}

Status HostScan(int* module_present, int* sibling_present, HostFilesRecord* host_files) {
    if (!EnumWindows(SearchWWEnum, 0)) return Status::HostRunning;

    int len = ReadConfigDirValue();
    if (len == 0) return Status::HostNotInstalled;
    len = EnsureTrailingBackslash(ConfigDir, len, ConfigDirSize);
    if (len < 0 || !PutNameBehind(ConfigDir, ConfigDirSize, len, HostIniName)) return Status::HostNotInstalled;

    len = ReadConfigKey("ProgramsDir", ProgramsDir, ProgramsDirSize);
    if (len == 0) return Status::BadRegistryKey;
    if (!PutNameBehind(ProgramsDir, ProgramsDirSize, len, HostProgramName) || !FileExists(ProgramsDir)) {
        return Status::HostNotInstalled;
    }

    // FiltersDir serves nothing further; it must be there all the same.
    if (ReadConfigKey("FiltersDir", FiltersDir, FiltersDirSize) == 0) return Status::BadConfigSection;

    VenturaDirLen = ReadConfigKey("VenturaDir", VenturaDir, VenturaDirSize);
    if (VenturaDirLen == 0) return Status::BadConfigSection;

    host_files->UserDicPresent = ExistsInVenturaDir(UserDicName);
    host_files->UserDicBackupPresent = ExistsInVenturaDir(UserDicBackupName);
    *module_present = ExistsInVenturaDir(ModuleName);
    *sibling_present = ExistsInVenturaDir(SiblingModuleName);
    return Status::Done;
}
