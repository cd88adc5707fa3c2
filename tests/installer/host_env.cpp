/*
 * Builds the registry and disk state a test wants and reads the disk state back for comparison,
 * through the ANSI Win32 calls. A Files map is the common form: MakeFiles turns one into a
 * directory, ListFiles turns a directory into one, and Difference puts into words where two of
 * them disagree. The registry functions share one fixed key under HKEY_LOCAL_MACHINE, so each call
 * works on what earlier ones left there.
 */
#include "host_env.h"

// Compared by value, not by address: a file must not have exactly this text as its content, or it
// counts as a directory.
const char* const Dir = "<dir>";

namespace {

constexpr char HostKey[] = "SOFTWARE\\Corel\\Corel Ventura_TV\\8.0";

std::string Show(const std::string& s) {
    if (s == Dir) return "a directory";
    constexpr size_t ShownMax = 48;  // longer contents are shown by their start and size
    std::string out = "\"";
    // Unsigned, so that a byte such as 0xE8 is shown as \xE8 and not sign-extended to eight hex
    // digits.
    for (unsigned char c : s.substr(0, ShownMax)) {
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char hex[8];
            wsprintfA(hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (s.size() > ShownMax) return out + "...\" (" + std::to_string(s.size()) + " bytes)";
    return out + "\"";
}

}  // namespace

// Creates the key if it is missing. Type and size go to the registry unchecked, so a test can also
// store a value of another type or without its NUL.
bool SetConfigDirValue(DWORD type, const void* data, DWORD size) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, HostKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool done = RegSetValueExA(key, "ConfigDir", 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return done;
}

bool SetConfigDirString(const std::string& value) {
    return SetConfigDirValue(REG_SZ, value.c_str(), DWORD(value.size() + 1));
}

bool CreateHostKeyOnly() {
    // Deleted first, so that a ConfigDir value from an earlier test does not survive in the key.
    DeleteHostKey();
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, HostKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void DeleteConfigDirValue() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, HostKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, "ConfigDir");
    RegCloseKey(key);
}

// RegDeleteKeyA takes the key with its values but refuses one that has subkeys; a missing key is
// no error here.
void DeleteHostKey() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, HostKey); }

bool WriteBytes(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    // A short write counts as failure.
    bool done = ::WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr) && n == bytes.size();
    CloseHandle(h);
    return done;
}

bool ReadBytes(const std::string& path, std::string* bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // Cleared only once the file is open: when the open fails, the caller's string stays as it
    // was.
    bytes->clear();
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) bytes->append(buf, n);
    CloseHandle(h);
    return true;
}

bool MakeDirs(const std::string& path) {
    // Starts behind the root of a drive path: for "C:\a\b", i = 4 creates "C:\a" and i = 6 the
    // whole path.
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\') CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
    }
    // The results above are ignored, since existing parents make CreateDirectoryA fail; only the
    // final state counts.
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = path + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                // DeleteFileA fails on a read-only file, which would then keep its directory from
                // being removed.
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}

bool MakeFiles(const std::string& dir, const Files& files) {
    RemoveTree(dir);
    bool done = MakeDirs(dir);
    for (const auto& [name, content] : files) {
        std::string full = dir + "\\" + name;
        // "done" stands last so that the remaining entries are still made after a failure.
        done = (content == Dir ? CreateDirectoryA(full.c_str(), nullptr) != FALSE : WriteBytes(full, content)) && done;
    }
    return done;
}

Files ListFiles(const std::string& dir) {
    Files out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    // A missing directory gives the same empty map as an empty one.
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        std::string content = Dir;
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ReadBytes(dir + "\\" + name, &content);
        out[name] = content;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

// The first pass finds missing and differing names, the second those only in "got"; names are
// compared case-sensitively.
std::string Difference(const Files& want, const Files& got) {
    std::string d;
    for (const auto& [name, content] : want) {
        auto it = got.find(name);
        if (it == got.end()) {
            d += " " + name + " missing (expected " + Show(content) + ");";
        } else if (it->second != content) {
            d += " " + name + " is " + Show(it->second) + ", expected " + Show(content) + ";";
        }
    }
    for (const auto& [name, content] : got) {
        if (!want.count(name)) d += " " + name + " should not exist (is " + Show(content) + ");";
    }
    return d;
}

std::string ProgramDir() {
    char path[MAX_PATH + 1] = "";
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\') --n;
    return std::string(path, n);
}
