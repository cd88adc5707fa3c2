// Standard output of one run. The text is held back until OutputHold bytes of it are
// ready, so that a run that fails within its first megabyte of output writes nothing; after
// that it goes out in pieces of about that size, so that memory stays bounded whatever the
// size of the input. Pieces end between characters (Put is given whole characters).
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

constexpr size_t OutputHold = 1 << 20;

struct Output {
    UINT code_page = CP_UTF8;  // of the bytes written (the text itself is UTF-8)
    std::string held;
    DWORD error = 0;           // why writing failed; from then on nothing is written
};

// Appends to what is held, and writes it out once it reaches OutputHold.
void Put(Output& o, const char* utf8, size_t n);
inline void Put(Output& o, const std::string& utf8) { Put(o, utf8.data(), utf8.size()); }

// Writes what is held. False when writing failed, now or before.
bool Flush(Output& o);
