// The few system services the module needs. The DLL implements them with KERNEL32/USER32
// (platform_win32.cpp); the native test build with a stand-in that can inject faults
// (platform_native.cpp). Nothing else in the module knows which one it runs on.
#pragma once
#include <cstdint>

namespace platform {

using File = void*;    // null: not open
using Block = void*;   // handle of a movable memory block; null: none

File OpenForRead(const char* path);  // read access, others may read but not write
// Reads up to `want` bytes; false on a failed read. *got is 0 at the end of the file.
bool Read(File file, uint8_t* into, uint32_t want, uint32_t* got);
void Close(File file);

Block AllocZeroed(uint32_t size);             // movable, zero-filled
bool Grow(Block block, uint32_t size);        // may move the block; the handle stays
uint8_t* Lock(Block block);
void Unlock(Block block);
void Free(Block block);

// The module's own full file name, at most `size - 1` characters, NUL-ended; 0 if none.
uint32_t ModuleFileName(void* instance, char* into, uint32_t size);
bool FileApisAreAnsi();
void PathToOem(const char* from, char* into);

}  // namespace platform
