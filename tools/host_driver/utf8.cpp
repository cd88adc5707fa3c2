/*
 * Decodes UTF-8 strictly and validates text that may be cut at any byte. CheckUtf8 steps through
 * it with DecodeUtf8 and, where that returns 0, decides whether the bytes are wrong or merely
 * unfinished.
 */
#include "utf8.h"

namespace {

bool Continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

size_t DecodeUtf8(const uint8_t* p, size_t n, uint32_t* code_point) {
    if (n == 0) return 0;
    const uint8_t b0 = p[0];
    if (b0 < 0x80) {
        *code_point = b0;
        return 1;
    }
    size_t length;
    uint32_t cp, min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;  // a continuation byte, C0/C1 (always overlong) or F5 and above
    }
    if (n < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!Continuation(p[i])) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 AF adds up to 0x2F, below the 0x800 that three
    // bytes must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    *code_point = cp;
    return length;
}

size_t CheckUtf8(const uint8_t* p, size_t n, bool at_end, size_t* lines, bool* invalid) {
    *invalid = false;
    size_t i = 0;
    while (i < n) {
        uint32_t cp;
        size_t length = DecodeUtf8(p + i, n - i, &cp);
        if (length == 0) {
            // Cut by the end of the piece: a lead byte and continuation bytes, too few of them.
            const uint8_t b0 = p[i];
            const size_t need = b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
            bool cut = !at_end && need > n - i;
            // E2 82 at a piece's end has two of three bytes and waits for the next piece; E2 41 is
            // invalid at once. E0 80 waits too, and is refused when its third byte arrives.
            for (size_t k = i + 1; cut && k < n; ++k) cut = Continuation(p[k]);
            *invalid = !cut;
            return i;
        }
        if (cp == '\n') ++*lines;
        i += length;
    }
    return i;
}
