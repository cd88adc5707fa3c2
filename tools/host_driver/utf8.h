// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Decodes the character at p (n bytes available). Returns its length in bytes, or 0 when
// the bytes there are not valid UTF-8.
size_t DecodeUtf8(const uint8_t* p, size_t n, uint32_t* code_point);

// Where the first invalid sequence of `text` lies: its 1-based line and its byte offset.
// Returns false when the whole text is valid.
bool FindInvalidUtf8(const std::string& text, size_t* line, size_t* offset);
