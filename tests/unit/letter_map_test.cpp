#include "tables/letter_map.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <iterator>

namespace {

// The mapping as a table of byte ranges, one row per line of the code page's chart: input
// bytes first..last go to mapped_first onwards.
struct Range {
    int first, last, mapped_first;
};

constexpr Range Letters[] = {
    {0x41, 0x5A, 0x61},  // A to Z
    {0x61, 0x7A, 0x61},  // a to z
    {0x8A, 0x8A, 0x9A},  // Š
    {0x8C, 0x8F, 0x9C},  // Ś Ť Ž Ź
    {0x9A, 0x9A, 0x9A},  // š
    {0x9C, 0x9F, 0x9C},  // ś ť ž ź
    {0xA3, 0xA3, 0xB3},  // Ł
    {0xA5, 0xA5, 0xB9},  // Ą
    {0xAA, 0xAA, 0xBA},  // Ş
    {0xAF, 0xAF, 0xBF},  // Ż
    {0xBC, 0xBC, 0xBE},  // Ľ
    {0xB3, 0xB3, 0xB3},  // ł
    {0xB9, 0xB9, 0xB9},  // ą
    {0xBA, 0xBA, 0xBA},  // ş
    {0xBE, 0xBE, 0xBE},  // ľ
    {0xBF, 0xBF, 0xBF},  // ż
    {0xC0, 0xD6, 0xE0},  // Ŕ to Ö
    {0xD8, 0xDE, 0xF8},  // Ř to Ţ
    {0xDF, 0xDF, 0xDF},  // ß
    {0xE0, 0xF6, 0xE0},  // ŕ to ö
    {0xF8, 0xFE, 0xF8},  // ř to ţ
};

constexpr Range NoLetters[] = {
    {0x00, 0x40, 0}, {0x5B, 0x60, 0}, {0x7B, 0x89, 0}, {0x8B, 0x8B, 0}, {0x90, 0x99, 0},
    {0x9B, 0x9B, 0}, {0xA0, 0xA2, 0}, {0xA4, 0xA4, 0}, {0xA6, 0xA9, 0}, {0xAB, 0xAE, 0},
    {0xB0, 0xB2, 0}, {0xB4, 0xB8, 0}, {0xBB, 0xBB, 0}, {0xBD, 0xBD, 0}, {0xD7, 0xD7, 0},
    {0xF7, 0xF7, 0}, {0xFF, 0xFF, 0},
};

TEST(LetterMapTable, EveryByteAsItsRangeSays) {
    int expected[256];
    std::fill(std::begin(expected), std::end(expected), -1);
    for (const Range& r : Letters) {
        for (int b = r.first; b <= r.last; ++b) {
            ASSERT_EQ(expected[b], -1) << "byte " << b << " in two rows";
            expected[b] = r.mapped_first + b - r.first;
        }
    }
    for (const Range& r : NoLetters) {
        for (int b = r.first; b <= r.last; ++b) {
            ASSERT_EQ(expected[b], -1) << "byte " << b << " in two rows";
            expected[b] = 0;
        }
    }
    for (int b = 0; b < 256; ++b) {
        ASSERT_NE(expected[b], -1) << "byte " << b << " in no row";
        EXPECT_EQ(LetterMap.to_lower[b], expected[b]) << std::hex << "byte 0x" << b;
    }
}

// Read through the code page itself: each letter maps to its Unicode lower case, which is
// again a byte of the code page that maps to itself; every byte mapped to 0 is no letter.
// Two characters that Unicode classes as letters are not letters of words: the caron 0xA1
// (a spacing modifier) and the micro sign 0xB5.
TEST(LetterMapTable, AgreesWithTheCodePage) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    iconv_t cd = iconv_open("WCHAR_T", "CP1250");
    ASSERT_NE(cd, iconv_t(-1));
    auto decode = [cd](int b, wchar_t* out) {
        char in[1] = {char(b)};
        char *from = in, *to = reinterpret_cast<char*>(out);
        size_t from_left = 1, to_left = sizeof(wchar_t);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return iconv(cd, &from, &from_left, &to, &to_left) != size_t(-1);
    };
    for (int b = 0; b < 256; ++b) {
        wchar_t ch = 0, mapped = 0;
        const bool defined = decode(b, &ch);
        const int m = LetterMap.to_lower[b];
        if (m == 0) {
            if (defined && b != 0xA1 && b != 0xB5) {
                EXPECT_FALSE(std::iswalpha(wint_t(ch))) << std::hex << "letter 0x" << b << " mapped to 0";
            }
            continue;
        }
        ASSERT_TRUE(defined) << std::hex << "0x" << b << " is not a character of the code page";
        ASSERT_TRUE(decode(m, &mapped)) << std::hex << "0x" << b;
        EXPECT_EQ(wint_t(mapped), std::towlower(wint_t(ch))) << std::hex << "byte 0x" << b;
        EXPECT_EQ(LetterMap.to_lower[m], m) << std::hex << "0x" << m << " does not map to itself";
    }
    iconv_close(cd);
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
