// Inflectional endings consulted by the consonant-group rules. Three runs, each closed by an
// empty string; a lookup enters at one of five entry points and reads to the end of its run,
// so EndingsB also reads what EndingsC reads, and EndingsD what EndingsE reads.
#pragma once
#include <cstdint>
#include "letters.h"

constexpr const char* EndingTable[] = {
    // run 1
    "a", "y", "e", "u", "ou", AACUTE "m", AACUTE "ch", "ami", "",
    // run 2
    YACUTE, EACUTE "ho", EACUTE "mu", EACUTE "m", YACUTE "m", YACUTE "ch", YACUTE "mi",
    YACUTE "ma", EACUTE, "ou", AACUTE, "o", "a", "y", "u", "i", ECARON,
    IACUTE, IACUTE "ho", IACUTE "mu", IACUTE "m", IACUTE "ch", IACUTE "mi", IACUTE "ma", "",
    // run 3
    "a", "i", "o", "y", "u", ECARON, "ou", YACUTE "m", YACUTE "ch", YACUTE "mi", YACUTE "ma",
    "i", IACUTE, "em", "ech", "mi", "",
};

constexpr int16_t EndingsA = 0;            // a … ami         (8)
constexpr int16_t EndingsB = 9;            // ý … íma        (24)
constexpr int16_t EndingsC = EndingsB + 17; // í … íma         (7)
constexpr int16_t EndingsD = 34;           // a … mi         (16)
constexpr int16_t EndingsE = EndingsD + 12; // í, em, ech, mi  (4)

static_assert(sizeof(EndingTable) / sizeof(EndingTable[0]) == 51, "8 + 24 + 16 endings, 3 ends");
static_assert(EndingTable[EndingsB - 1][0] == '\0' && EndingTable[EndingsD - 1][0] == '\0',
              "each run closed by an empty string");
static_assert(EndingTable[EndingsC][0] == '\xED' && EndingTable[EndingsC - 1][0] == '\xEC',
              "EndingsC enters run 2 at í, behind ě");
static_assert(EndingTable[EndingsE][0] == '\xED' && EndingTable[EndingsE - 1][0] == 'i',
              "EndingsE enters run 3 at í, behind the second i");
