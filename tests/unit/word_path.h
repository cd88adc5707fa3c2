// Helpers for the tests of the word path. Words are written as UTF-8 literals and turned
// into Windows-1250 bytes with iconv, so that no byte value is taken from the module's own
// tables. In expected outputs | stands for the marker 0x17 and ~ for the byte 0x16.
#pragma once
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "module_state.h"

inline std::string Cp1250(const std::string& utf8) {
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    if (cd == iconv_t(-1)) {
        ADD_FAILURE() << "iconv cannot convert to CP1250";
        return {};
    }
    std::string in = utf8, out(utf8.size() + 1, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t from_left = in.size(), to_left = out.size();
    if (iconv(cd, &from, &from_left, &to, &to_left) == size_t(-1)) {
        ADD_FAILURE() << "no Windows-1250 spelling for \"" << utf8 << "\"";
    }
    iconv_close(cd);
    out.resize(out.size() - to_left);
    return out;
}

// "ro~z|um" -> the bytes r o 0x16 z 0x17 u m.
inline std::string Notated(const std::string& utf8) {
    std::string s = Cp1250(utf8);
    for (char& c : s) {
        if (c == '~') c = '\x16';
        if (c == '|') c = '\x17';
    }
    return s;
}

// The bytes back in the notation, for failure messages; other control bytes as \xNN.
inline std::string Shown(const std::string& bytes) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    for (unsigned char c : bytes) {
        if (c == 0x16) {
            out += '~';
        } else if (c == 0x17) {
            out += '|';
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char in[1] = {char(c)}, buf[8];
            char *from = in, *to = buf;
            size_t from_left = 1, to_left = sizeof buf;
            if (c >= 0x80 && cd != iconv_t(-1) && iconv(cd, &from, &from_left, &to, &to_left) != size_t(-1)) {
                out.append(buf, sizeof buf - to_left);
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            }
        }
    }
    if (cd != iconv_t(-1)) iconv_close(cd);
    return out;
}

inline std::string PatternText() { return reinterpret_cast<const char*>(Pattern); }

// NormWord as the word stages see it. The bytes behind the NUL are vowels rather than
// zeros: a stage that read past the end of the word would see a different word.
inline void SetNormWord(const std::string& word) {
    ASSERT_LT(word.size(), sizeof NormWord);
    for (size_t i = 0; i < sizeof NormWord; ++i) NormWord[i] = "ou"[i % 2];
    std::memcpy(NormWord, word.data(), word.size());
    NormWord[word.size()] = 0;
}

// Pattern zero-filled and the cursors at the start, as for every new word.
inline void ClearPattern() {
    std::memset(Pattern, 0, sizeof Pattern);
    WordPos = 0;
    PatternLen = 0;
    PatternBreaks = 0;
}
