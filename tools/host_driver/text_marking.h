// Hyphenating running text that arrives in pieces: words are handed to the module one at a
// time, everything else is copied byte for byte.
#pragma once
#include <cstddef>
#include <string>

#include "host_module.h"
#include "output.h"

// A token is a run of characters between blanks. One that a piece's end cuts is held back
// whole, up to this size; a longer one is marked in parts, cut only in front of a word.
constexpr size_t LongestToken = 64 * 1024;

// How the rest of a token longer than LongestToken, cut by the piece before, is treated:
// as the token's start decided.
enum class TokenRest { None, Link, Words };

struct TextMarker {
    HostModule* module = nullptr;
    std::string marker;
    bool capitals = false;  // divide words written in capitals only too
    TokenRest token_rest = TokenRest::None;
    // The rest of a word longer than LongestToken, cut by the piece before, is copied as
    // it stands: the module divides no word of 64 bytes or more.
    bool in_long_word = false;
};

enum class MarkResult { Marked, CorruptedWord };

// Whether a token (n bytes, no blank) is a URL or an e-mail address, which are never
// divided: past any leading punctuation it begins with a scheme and "://" or with "www.",
// or it holds an '@' with something before it and a domain with a dot behind it.
bool IsLink(const char* token, size_t n);

// Appends `n` bytes of valid UTF-8 `text` to `out`, with the marker at every break point
// the module gives. A word is a maximal run of letters (with the combining marks that
// belong to them); a word that Windows-1250 cannot hold, or that the module refuses, is
// copied unmarked, and so is a word in capitals only (unless `capitals`) and every token
// that is a link (IsLink). Unless `at_end`, a token that reaches the end of `text` may go on in the
// next piece and is left for then: `*used` says how far the text was marked, and the caller
// hands over the rest again with the next piece behind it. CorruptedWord, naming the word
// in `bad_word`: the module's output for it was not that word with break marks.
MarkResult MarkText(TextMarker& t, const char* text, size_t n, bool at_end, Output& out, size_t* used,
                    std::string& bad_word);
