// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Decodes the character at p (n bytes available). Returns its length in bytes, or 0 when
// the bytes there are not valid UTF-8.
size_t DecodeUtf8(const uint8_t* p, size_t n, uint32_t* code_point);

// Checks text that arrives in pieces. Returns how many bytes from p on are valid, whole
// characters, counting the line ends among them into `*lines`. It stops early at an invalid
// sequence (`*invalid` set) or, unless `at_end`, at a character that the next piece may
// complete (`*invalid` clear).
size_t CheckUtf8(const uint8_t* p, size_t n, bool at_end, size_t* lines, bool* invalid);
