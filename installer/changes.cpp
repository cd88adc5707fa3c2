#include "changes.h"

#include <windows.h>

#include <cstdint>

#include "host_scan.h"
#include "path_buffer.h"

namespace {

enum class ChangeKind : uint8_t {
    Created,      // a file the pass made; undone by deleting it
    Renamed,      // from became to; undone by renaming it back
    DeleteAtEnd,  // a file set aside, deleted when the pass has succeeded
};

struct Change {
    ChangeKind kind;
    Name from;  // Renamed
    Name to;    // the new name of Renamed, the file of the others
};

constexpr int ChangeCapacity = 24;  // the longest pass makes 11
Change Changes[ChangeCapacity];
int ChangeCount;

bool Record(ChangeKind kind, const Name& from, const Name& to) {
    if (ChangeCount == ChangeCapacity) return false;
    Changes[ChangeCount++] = {kind, from, to};
    return true;
}

bool MoveHere(const char* from, const char* to) {
    char from_path[VenturaPathSize], to_path[VenturaPathSize];
    return VenturaPath(from_path, from) && VenturaPath(to_path, to) && MoveFileA(from_path, to_path) != FALSE;
}

// Copies by hand rather than with CopyFileA, which refuses a source that is no plain file and
// takes the source's attributes along (read-only from a write-protected medium); the
// last-write time is kept as CopyFileA keeps it.
bool CopyBlocks(HANDLE in, HANDLE out) {
    static char block[32768];
    for (;;) {
        DWORD got = 0, put = 0;
        if (!ReadFile(in, block, sizeof block, &got, nullptr)) return false;
        if (got == 0) break;
        if (!WriteFile(out, block, got, &put, nullptr) || put != got) return false;
    }
    FILETIME written;
    return GetFileTime(in, nullptr, nullptr, &written) && SetFileTime(out, nullptr, nullptr, &written);
}

}  // namespace

Name Named(const char* name) {
    Name out = {};
    int n = BoundedLength(name, FileNameMax);
    for (int i = 0; i < n; ++i) out.text[i] = name[i];
    return out;
}

Name Companion(const char* name, char mark) {
    Name out = Named(name);
    int n = BoundedLength(out.text, FileNameMax);
    if (n > 0) out.text[n - 1] = mark;
    return out;
}

bool ExistsHere(const char* name) {
    char path[VenturaPathSize];
    return VenturaPath(path, name) && FileExists(path);
}

bool ReadOnlyHere(const char* name) {
    char path[VenturaPathSize];
    if (!VenturaPath(path, name)) return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool DeleteHere(const char* name) {
    char path[VenturaPathSize];
    return VenturaPath(path, name) && DeleteFileA(path) != FALSE;
}

void BeginChanges() { ChangeCount = 0; }

int ChangeMark() { return ChangeCount; }

bool CopyRecorded(const char* source_path, const Name& target) {
    char target_path[VenturaPathSize];
    if (!VenturaPath(target_path, target.text)) return false;
    HANDLE in = CreateFileA(source_path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (in == INVALID_HANDLE_VALUE) return false;
    bool done = false;
    if (Record(ChangeKind::Created, target, target)) {
        HANDLE out = CreateFileA(target_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out != INVALID_HANDLE_VALUE) {
            done = CopyBlocks(in, out);
            done = CloseHandle(out) && done;  // the last blocks may only fail to reach the disk here
        }
    }
    CloseHandle(in);
    return done;
}

bool RenameRecorded(const Name& from, const Name& to) {
    if (ChangeCount == ChangeCapacity || !MoveHere(from.text, to.text)) return false;
    return Record(ChangeKind::Renamed, from, to);
}

bool DeleteAtEnd(const Name& name) { return Record(ChangeKind::DeleteAtEnd, name, name); }

void UndoTo(int mark) {
    while (ChangeCount > mark) {
        const Change& c = Changes[--ChangeCount];
        if (c.kind == ChangeKind::Created) DeleteHere(c.to.text);
        if (c.kind == ChangeKind::Renamed) MoveHere(c.to.text, c.from.text);
    }
}

bool FinishChanges() {
    bool done = true;
    for (int i = 0; i < ChangeCount; ++i) {
        if (Changes[i].kind == ChangeKind::DeleteAtEnd) done = DeleteHere(Changes[i].to.text) && done;
    }
    ChangeCount = 0;
    return done;
}
