// Input byte -> lower-case Windows-1250 letter, 0 for every byte that is not a letter.
// All letters of the code page count, not only the Czech ones. Built from the ranges below
// so that each row can be held against the code page's chart.
#pragma once
#include <cstdint>

struct LetterMapTable {
    uint8_t to_lower[256];
};

constexpr LetterMapTable MakeLetterMap() {
    LetterMapTable t{};
    auto same = [&t](int lo, int hi) { for (int b = lo; b <= hi; ++b) t.to_lower[b] = uint8_t(b); };
    auto lower = [&t](int lo, int hi, int to) { for (int b = lo; b <= hi; ++b) t.to_lower[b] = uint8_t(to + b - lo); };
    lower(0x41, 0x5A, 0x61);  // A-Z -> a-z
    same(0x61, 0x7A);         // a-z
    lower(0x8A, 0x8A, 0x9A);  // Š -> š
    lower(0x8C, 0x8F, 0x9C);  // Ś Ť Ž Ź -> ś ť ž ź
    same(0x9A, 0x9A);         // š
    same(0x9C, 0x9F);         // ś ť ž ź
    lower(0xA3, 0xA3, 0xB3);  // Ł -> ł
    lower(0xA5, 0xA5, 0xB9);  // Ą -> ą
    lower(0xAA, 0xAA, 0xBA);  // Ş -> ş
    lower(0xAF, 0xAF, 0xBF);  // Ż -> ż
    lower(0xBC, 0xBC, 0xBE);  // Ľ -> ľ
    same(0xB3, 0xB3);         // ł
    same(0xB9, 0xBA);         // ą ş
    same(0xBE, 0xBF);         // ľ ż
    lower(0xC0, 0xD6, 0xE0);  // Ŕ … Ö -> ŕ … ö
    lower(0xD8, 0xDE, 0xF8);  // Ř … Ţ -> ř … ţ
    same(0xDF, 0xDF);         // ß
    same(0xE0, 0xF6);         // ŕ … ö
    same(0xF8, 0xFE);         // ř … ţ
    return t;                 // every other byte stays 0
}

constexpr LetterMapTable LetterMap = MakeLetterMap();
static_assert(LetterMap.to_lower[0xC8] == 0xE8 && LetterMap.to_lower[0xD7] == 0, "Č -> č, × no letter");
