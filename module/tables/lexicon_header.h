// The 55 bytes every HYPLAM.LEX begins with. Bytes 48 to 51 hold the edition year; the
// loader overwrites them with this header's before comparing, so any edition is accepted.
#pragma once
#include <cstdint>

constexpr char LexiconHeader[] = "HYPLAM32 Czech  Hyphenation Lexicon, edition of 1994.\r\n";
constexpr int16_t LexiconHeaderLen = 55;
constexpr int16_t LexiconEditionAt = 48;
constexpr int16_t LexiconEditionLen = 4;
static_assert(sizeof(LexiconHeader) == LexiconHeaderLen + 1, "header is 55 bytes and a NUL");
static_assert(LexiconHeader[LexiconEditionAt] == '1' && LexiconHeader[LexiconEditionAt + LexiconEditionLen] == '.',
              "edition field");
