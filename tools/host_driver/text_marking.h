// Hyphenating running text: words are handed to the module one at a time, everything
// else is copied byte for byte.
#pragma once
#include <string>

#include "host_module.h"

// Appends valid UTF-8 `text` to `out` with `marker` at every break point the module gives.
// A word is a maximal run of letters (with the combining marks that belong to them); a
// word that Windows-1250 cannot hold, or that the module refuses, is copied unmarked.
// Returns false, naming the word in `bad_word`, when the module's output for a word is
// not that word with break markers.
bool MarkText(HostModule& m, const std::string& text, const std::string& marker, std::string& out,
              std::string& bad_word);
