// Windows-1250 byte values of the accented letters the module's rules and tables name.
// The sources are UTF-8; byte values are spelled out here so that nothing depends on the
// compiler's idea of the execution character set.
#pragma once
#include <cstdint>

namespace cp1250 {
constexpr uint8_t s_caron = 0x9A;  // š
constexpr uint8_t t_caron = 0x9D;  // ť
constexpr uint8_t z_caron = 0x9E;  // ž
constexpr uint8_t a_acute = 0xE1;  // á
constexpr uint8_t c_caron = 0xE8;  // č
constexpr uint8_t e_acute = 0xE9;  // é
constexpr uint8_t e_caron = 0xEC;  // ě
constexpr uint8_t i_acute = 0xED;  // í
constexpr uint8_t d_caron = 0xEF;  // ď
constexpr uint8_t n_caron = 0xF2;  // ň
constexpr uint8_t o_acute = 0xF3;  // ó
constexpr uint8_t r_caron = 0xF8;  // ř
constexpr uint8_t u_ring  = 0xF9;  // ů
constexpr uint8_t u_acute = 0xFA;  // ú
constexpr uint8_t y_acute = 0xFD;  // ý
}  // namespace cp1250

// Byte strings of the tables are written with these escapes, so that a row reads
// like its source: "p" RCARON "e-" is "pře-".
#define SCARON "\x9A"
#define ZCARON "\x9E"
#define AACUTE "\xE1"
#define CCARON "\xE8"
#define EACUTE "\xE9"
#define ECARON "\xEC"
#define IACUTE "\xED"
#define RCARON "\xF8"
#define URING  "\xF9"
#define YACUTE "\xFD"
