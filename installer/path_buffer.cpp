/*
 * Builds paths in fixed buffers with explicit lengths; ComposePath lays down the directory, then
 * PutNameBehind checks that name and NUL fit before writing.
 */
#include "path_buffer.h"

int BoundedLength(const char* buf, int cap) {
    int n = 0;
    while (n < cap && buf[n] != '\0') ++n;
    return n;
}

int EnsureTrailingBackslash(char* buf, int len, int cap) {
    if (len > 0 && buf[len - 1] == '\\') return len;
    // Backslash and NUL need two bytes: with cap 261, len 259 fits, 260 gives -1.
    if (len + 2 > cap) return -1;
    buf[len++] = '\\';
    buf[len] = '\0';
    return len;
}

bool PutNameBehind(char* buf, int cap, int dir_len, const char* name) {
    // A name without a NUL in cap bytes counts as cap, which the next test refuses.
    int n = BoundedLength(name, cap);
    if (dir_len < 0 || dir_len + n + 1 > cap) return false;
    for (int i = 0; i < n; ++i) buf[dir_len + i] = name[i];
    buf[dir_len + n] = '\0';
    return true;
}

bool ComposePath(char* out, int cap, const char* dir, int dir_len, const char* name) {
    if (cap <= 0) return false;
    out[0] = '\0';
    if (dir_len < 0 || dir_len >= cap) return false;
    for (int i = 0; i < dir_len; ++i) out[i] = dir[i];
    if (PutNameBehind(out, cap, dir_len, name)) return true;
    out[0] = '\0';
    return false;
}
