// Native stand-in for the platform layer. Blocks are plain heap allocations of exactly the
// requested size, so that the sanitizers see any access past a bucket; a block handle is a
// small record that keeps its address stable while the data moves on growth, as a movable
// block's handle does.
#include "platform_native.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "module_state.h"
#include "platform.h"

namespace {

struct NativeBlock {
    uint8_t* data;
    uint32_t size;
    // Nested locks add up; Grow aborts unless this is back at 0.
    int32_t locks;
};

struct MemoryFile {
    char path[300];
    // Not owned: the registered bytes must stay alive while the file can be read.
    const uint8_t* data;
    uint32_t size;
};

// Exactly one of real and mem is set; pos counts only for mem, as a real file keeps its own
// position.
struct OpenFile {
    FILE* real;
    const MemoryFile* mem;
    uint32_t pos;
};

constexpr int MaxMemoryFiles = 8;
MemoryFile memory_files[MaxMemoryFiles];
int memory_file_count = 0;

uint32_t fail_block_at = 0, fail_read_at = 0;
uint32_t pieces[64];
uint32_t piece_count = 0, next_piece = 0;
const char* module_name = nullptr;
char module_name_copy[400];
bool ansi_apis = true;
void (*oem_converter)(const char*, char*) = nullptr;
platform_native::Counts counts;

// Counts refused requests too. With fail_block_at 3 the next two succeed (3 to 2, 2 to 1), the
// third reaches 0 and fails; 0 then means off, so the fourth succeeds again.
bool TakeBlockRequest() {
    ++counts.block_requests;
    if (fail_block_at == 0) return true;
    return --fail_block_at != 0;
}

}  // namespace

namespace platform_native {

void Reset() {
    fail_block_at = fail_read_at = 0;
    piece_count = next_piece = 0;
    ClearMemoryFiles();
    module_name = nullptr;
    ansi_apis = true;
    oem_converter = nullptr;
    // Files and blocks still open outlive the reset; with these gauges zeroed, their later Close,
    // Unlock or Free would take them below zero.
    int32_t open = counts.open_files, live = counts.live_blocks, locked = counts.locked_blocks;
    counts = Counts{};
    counts.open_files = open;
    counts.live_blocks = live;
    counts.locked_blocks = locked;
}

void FailBlockRequest(uint32_t n) { fail_block_at = n; }
void FailRead(uint32_t n) { fail_read_at = n; }

void SetReadPieces(const uint32_t* sizes, uint32_t count) {
    // Sizes past the 64th are dropped, and the 64th then serves all later reads.
    piece_count = count > 64 ? 64 : count;
    for (uint32_t i = 0; i < piece_count; ++i) pieces[i] = sizes[i];
    next_piece = 0;
}

// Registering a path again replaces its bytes instead of taking another of the 8 slots; a ninth
// distinct path aborts.
void SetMemoryFile(const char* path, const uint8_t* data, uint32_t size) {
    for (int i = 0; i < memory_file_count; ++i) {
        if (std::strcmp(memory_files[i].path, path) == 0) {
            memory_files[i].data = data;
            memory_files[i].size = size;
            return;
        }
    }
    if (memory_file_count == MaxMemoryFiles) std::abort();
    MemoryFile& f = memory_files[memory_file_count++];
    std::snprintf(f.path, sizeof f.path, "%s", path);
    f.data = data;
    f.size = size;
}

void ClearMemoryFiles() { memory_file_count = 0; }

void SetModuleFileName(const char* name) {
    if (name) {
        std::snprintf(module_name_copy, sizeof module_name_copy, "%s", name);
        module_name = module_name_copy;
    } else {
        module_name = nullptr;
    }
}

void SetFileApisAnsi(bool ansi) { ansi_apis = ansi; }
void SetOemConverter(void (*convert)(const char*, char*)) { oem_converter = convert; }
const Counts& Recorded() { return counts; }
uint32_t BlockSize(void* block) { return static_cast<NativeBlock*>(block)->size; }

}  // namespace platform_native

namespace platform {

File OpenForRead(const char* path) {
    ++counts.opens;
    // Recorded before the lookup, so a failed open shows its path too; open_files below rises only
    // on success.
    std::snprintf(counts.last_opened, sizeof counts.last_opened, "%s", path);
    OpenFile* f = nullptr;
    for (int i = 0; i < memory_file_count; ++i) {
        if (std::strcmp(memory_files[i].path, path) == 0) {
            f = static_cast<OpenFile*>(std::calloc(1, sizeof(OpenFile)));
            f->mem = &memory_files[i];
            break;
        }
    }
    if (!f) {
        FILE* real = std::fopen(path, "rb");
        if (!real) return nullptr;
        f = static_cast<OpenFile*>(std::calloc(1, sizeof(OpenFile)));
        f->real = real;
    }
    ++counts.open_files;
    return f;
}

bool Read(File file, uint8_t* into, uint32_t want, uint32_t* got) {
    *got = 0;
    ++counts.reads;
    // A failing read uses up no piece and leaves the file position alone.
    if (fail_read_at != 0 && --fail_read_at == 0) return false;
    if (piece_count != 0) {
        uint32_t limit = pieces[next_piece];
        // Stops at the last entry, which then repeats: sizes 1 and 5 give the limits 1, 5, 5 and
        // so on.
        if (next_piece + 1 < piece_count) ++next_piece;
        if (limit < want) want = limit;
    }
    OpenFile* f = static_cast<OpenFile*>(file);
    if (f->mem) {
        uint32_t left = f->mem->size - f->pos;
        uint32_t n = want < left ? want : left;
        std::memcpy(into, f->mem->data + f->pos, n);
        f->pos += n;
        *got = n;
        counts.bytes_read += n;
        return true;
    }
    size_t n = std::fread(into, 1, want, f->real);
    if (n < want && std::ferror(f->real)) return false;  // a directory, for one
    *got = uint32_t(n);
    counts.bytes_read += *got;
    return true;
}

void Close(File file) {
    OpenFile* f = static_cast<OpenFile*>(file);
    if (f->real) std::fclose(f->real);
    std::free(f);
    --counts.open_files;
}

Block AllocZeroed(uint32_t size) {
    if (!TakeBlockRequest()) return nullptr;
    NativeBlock* b = static_cast<NativeBlock*>(std::calloc(1, sizeof(NativeBlock)));
    // calloc may return null for 0 bytes, so an empty block gets one byte while its size still
    // says 0.
    b->data = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
    b->size = size;
    ++counts.live_blocks;
    return b;
}

// Also shrinks. An injected failure comes before the block is touched, so its data and size stay
// valid.
bool Grow(Block block, uint32_t size) {
    if (!TakeBlockRequest()) return false;
    NativeBlock* b = static_cast<NativeBlock*>(block);
    if (b->locks != 0) std::abort();  // a locked movable block cannot move
    // Always move, so that a stale pointer kept across a growth shows up under ASan.
    uint8_t* moved = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    // Copies the smaller size: growing 10 to 16 copies 10 bytes and leaves the 6 new ones unset,
    // while shrinking 16 to 10 copies 10.
    std::memcpy(moved, b->data, b->size < size ? b->size : size);
    std::free(b->data);
    b->data = moved;
    b->size = size;
    return true;
}

uint8_t* Lock(Block block) {
    NativeBlock* b = static_cast<NativeBlock*>(block);
    // locked_blocks counts blocks, not locks: a second Lock leaves it alone, and it drops only
    // when the last lock is undone.
    if (b->locks++ == 0) ++counts.locked_blocks;
    return b->data;
}

void Unlock(Block block) {
    NativeBlock* b = static_cast<NativeBlock*>(block);
    if (b->locks > 0 && --b->locks == 0) --counts.locked_blocks;
}

void Free(Block block) {
    NativeBlock* b = static_cast<NativeBlock*>(block);
    if (b->locks != 0) --counts.locked_blocks;
    std::free(b->data);
    std::free(b);
    --counts.live_blocks;
}

uint32_t ModuleFileName(void*, char* into, uint32_t size) {
    if (!module_name) return 0;
    size_t n = std::strlen(module_name);
    // A name of size - 1 characters is refused too, as in the DLL's layer, where that length may
    // mean a cut name; with size 10, 8 characters still pass.
    if (n == 0 || n >= size - 1) return 0;
    std::memcpy(into, module_name, n + 1);
    return uint32_t(n);
}

bool FileApisAreAnsi() { return ansi_apis; }

void PathToOem(const char* from, char* into) {
    ++counts.path_to_oem;
    if (oem_converter) {
        oem_converter(from, into);
    } else {
        // memmove allows from and into to be the same buffer; the + 1 takes the NUL along.
        std::memmove(into, from, std::strlen(from) + 1);
    }
}

}  // namespace platform

void ResetModule() {
    // The unload runs first, so that anything it adds to the recorded counts is cleared below.
    ResetModuleState();
    platform_native::Reset();
}
