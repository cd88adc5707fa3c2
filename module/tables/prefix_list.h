// Czech prefixes tried at the cursor when the lexicon has said little about the word's start.
// The order decides between overlapping prefixes: wherever one prefix begins another, the
// longer stands first. The passes restart at index 1, so "nej-" is only ever a first prefix.
#pragma once
#include "letters.h"

constexpr const char* PrefixList[] = {
    "nej-",              //  0
    "ne-",               //  1
    "be-ze-",            //  2
    "bez-",              //  3
    "v" SCARON "e-",     //  4  vše-
    "po-de-",            //  5
    "pod-",              //  6
    "po-",               //  7
    "p" RCARON "e-de-",  //  8  pře-de-
    "p" RCARON "ed-",    //  9  před-
    "p" RCARON "e-",     // 10  pře-
    "pro-",              // 11
    "pr" URING "-",      // 12  prů-
    "p" RCARON "i-",     // 13  při-
    "p" RCARON IACUTE "-", // 14  pří-
    "na-de-",            // 15
    "nad-",              // 16
    "na-",               // 17
    "n" AACUTE "-",      // 18  ná-
    "do-",               // 19
    "za-",               // 20
    "z" AACUTE "-",      // 21  zá-
    "ze-",               // 22
    "vy-",               // 23
    "v" YACUTE "-",      // 24  vý-
    "ode-",              // 25
    "od-",               // 26
    "obe-",              // 27
    "ro-ze-",            // 28
    "roz-",              // 29
    "",                  // 30  ends the list
};
static_assert(sizeof(PrefixList) / sizeof(PrefixList[0]) == 31, "30 prefixes and the empty end");
