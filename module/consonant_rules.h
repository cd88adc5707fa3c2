// How many letters of a consonant group between two syllable nuclei begin the second
// syllable, where Czech departs from the default split.
#pragma once
#include <cstdint>

// n is the position in NormWord of the nucleus behind the group. Returns 1 or 2, the
// letters at the end of the group that go with that nucleus, or 0 when no rule applies.
int16_t ConsonantGroupRule(int16_t n);
