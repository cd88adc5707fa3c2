// Paths composed in fixed buffers: a directory with its trailing backslash and its stored
// length, and a file name behind it in a buffer of the caller's. Nothing here writes past a
// buffer.
#pragma once

// Length of the string in buf, looking at no more than cap bytes; cap when no NUL is there.
int BoundedLength(const char* buf, int cap);

// The backslash rule of the host's directories: a backslash is appended when the last
// character is not one. Returns the new length, or -1 when the buffer has no room.
int EnsureTrailingBackslash(char* buf, int len, int cap);

// Writes name behind the first dir_len characters of buf. Returns false (and leaves buf
// unchanged) when name and its NUL do not fit into cap bytes.
bool PutNameBehind(char* buf, int cap, int dir_len, const char* name);

// out = the first dir_len characters of dir, then name. Returns false when that and its
// NUL do not fit into cap bytes; out is then an empty string.
bool ComposePath(char* out, int cap, const char* dir, int dir_len, const char* name);
