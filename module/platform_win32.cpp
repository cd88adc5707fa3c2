// The platform layer of the real DLL: KERNEL32 and USER32 only.
#include <windows.h>

#include "module_state.h"
#include "platform.h"

namespace platform {

File OpenForRead(const char* path) {
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

bool Read(File file, uint8_t* into, uint32_t want, uint32_t* got) {
    DWORD n = 0;
    BOOL ok = ReadFile(static_cast<HANDLE>(file), into, want, &n, nullptr);
    *got = n;
    return ok != FALSE;
}

void Close(File file) { CloseHandle(static_cast<HANDLE>(file)); }

Block AllocZeroed(uint32_t size) { return LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, size); }

bool Grow(Block block, uint32_t size) {
    return LocalReAlloc(static_cast<HLOCAL>(block), size, 0) != nullptr;
}

uint8_t* Lock(Block block) { return static_cast<uint8_t*>(LocalLock(static_cast<HLOCAL>(block))); }
void Unlock(Block block) { LocalUnlock(static_cast<HLOCAL>(block)); }
void Free(Block block) { LocalFree(static_cast<HLOCAL>(block)); }

uint32_t ModuleFileName(void* instance, char* into, uint32_t size) {
    DWORD n = GetModuleFileNameA(static_cast<HMODULE>(instance), into, size - 1);
    // A name cut at the limit would name the wrong directory.
    if (n == 0 || n >= size - 1) return 0;
    into[n] = '\0';
    return n;
}

bool FileApisAreAnsi() { return AreFileApisANSI() != FALSE; }
void PathToOem(const char* from, char* into) { CharToOemA(from, into); }

}  // namespace platform

// The system's entry point: remember who we are, nothing else. Nothing is released at
// detach; the host calls VPHYPH_Terminate for that.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) ModuleState.ModuleInstance = instance;
    return TRUE;
}
