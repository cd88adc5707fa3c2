// Controls of the native stand-in for the platform layer, for tests, fuzzing and fault
// injection. Not part of the DLL.
#pragma once
#include <cstdint>

// Where every native test and fuzz input starts: the module as a fresh load of the DLL
// leaves it (ResetModuleState) and the stand-in reset.
void ResetModule();

namespace platform_native {

// Forget every injected fault and recorded count; keep nothing open or allocated.
void Reset();

// The N-th (1-based, counted from now) allocation or growth of a block fails; 0: none.
void FailBlockRequest(uint32_t n);
// The N-th read (1-based, counted from now) fails; 0: none.
void FailRead(uint32_t n);
// Successive reads return at most these many bytes each, the last size for all reads
// behind the list; none given: no limit.
void SetReadPieces(const uint32_t* sizes, uint32_t count);

// Files are opened from memory when registered here, else from the real file system.
void SetMemoryFile(const char* path, const uint8_t* data, uint32_t size);
void ClearMemoryFiles();

void SetModuleFileName(const char* name);  // null: GetModuleFileName finds nothing
void SetFileApisAnsi(bool ansi);
// Stand-in for CharToOemA; the default copies unchanged.
void SetOemConverter(void (*convert)(const char* from, char* into));

struct Counts {
    uint32_t opens, reads, bytes_read, block_requests, path_to_oem;
    int32_t open_files, live_blocks, locked_blocks;
    char last_opened[300];
};
const Counts& Recorded();

// Size in bytes of a live block (for layout checks).
uint32_t BlockSize(void* block);

}  // namespace platform_native
