#include "text_marking.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "utf8.h"
#include "win_io.h"

namespace {

// Blanks end tokens: the ASCII white space and the spaces of Unicode (no-break ones too).
bool IsBlank(uint32_t cp) {
    if (cp < 0x80) return cp == ' ' || (cp >= '\t' && cp <= '\r');
    return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
           cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool IsWordCharacter(uint32_t cp) {
    if (cp < 0x80) return (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z';
    if (cp > 0xFFFF) return false;
    const wchar_t c = wchar_t(cp);
    WORD type1 = 0, type3 = 0;
    GetStringTypeW(CT_CTYPE1, &c, 1, &type1);
    if (type1 & C1_ALPHA) return true;
    GetStringTypeW(CT_CTYPE3, &c, 1, &type3);
    return (type3 & C3_NONSPACING) != 0;
}

struct Word {
    std::wstring chars;          // the word's characters (all in the Basic Multilingual Plane)
    std::vector<size_t> starts;  // byte offset in the text where each character begins
    size_t end = 0;              // byte offset behind the word
};

// A word with capital letters and no small ones: an acronym (NATO, UNESCO, ČEDOK).
bool InCapitalsOnly(const std::wstring& word) {
    std::vector<WORD> types(word.size());
    GetStringTypeW(CT_CTYPE1, word.data(), int(word.size()), types.data());
    bool upper = false;
    for (WORD type : types) {
        if (type & C1_LOWER) return false;
        upper = upper || (type & C1_UPPER);
    }
    return upper;
}

// Copies the word, with the marker behind each character the module marked.
MarkResult EmitWord(TextMarker& t, const char* text, const Word& w, Output& out, std::string& bad_word) {
    const size_t begin = w.starts.front();
    std::string bytes;
    bool marks[WordExchangeHalf] = {};
    WordResult result = (t.capitals || !InCapitalsOnly(w.chars)) && ToCodePage(w.chars, ModuleCodePage, bytes)
                            ? MarkWord(*t.module, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), marks)
                            : WordResult::Refused;
    if (result == WordResult::Corrupted) {
        bad_word.assign(text + begin, w.end - begin);
        return MarkResult::CorruptedWord;
    }
    if (result == WordResult::Refused) {
        Put(out, text + begin, w.end - begin);
        return MarkResult::Marked;
    }
    for (size_t i = 0; i < w.chars.size(); ++i) {  // Marked: the word fitted the input half
        size_t next = i + 1 < w.chars.size() ? w.starts[i + 1] : w.end;
        Put(out, text + w.starts[i], next - w.starts[i]);
        if (marks[i]) Put(out, t.marker);
    }
    return MarkResult::Marked;
}

// The character at text[i], of at most n - i bytes; validated text is decoded whole.
size_t Decode(const char* text, size_t n, size_t i, uint32_t* cp) {
    size_t length = DecodeUtf8(reinterpret_cast<const uint8_t*>(text) + i, n - i, cp);
    if (length == 0) length = 1, *cp = 0xFFFD;  // callers validate first; never stall
    return length;
}

// Marks the words in text[b, e), which holds no blank.
MarkResult MarkWords(TextMarker& t, const char* text, size_t b, size_t e, Output& out, std::string& bad_word) {
    Word word;
    for (size_t i = b; i < e;) {
        uint32_t cp = 0;
        size_t length = Decode(text, e, i, &cp);
        if (!IsWordCharacter(cp)) {
            t.in_long_word = false;
            if (!word.chars.empty() && EmitWord(t, text, word, out, bad_word) != MarkResult::Marked)
                return MarkResult::CorruptedWord;
            word.chars.clear();
            word.starts.clear();
            Put(out, text + i, length);
        } else if (t.in_long_word) {
            Put(out, text + i, length);
        } else {
            word.chars += wchar_t(cp);
            word.starts.push_back(i);
            word.end = i + length;
        }
        i += length;
    }
    return word.chars.empty() ? MarkResult::Marked : EmitWord(t, text, word, out, bad_word);
}

// Where the word that text[b, e) ends with begins; e when it ends with no word.
size_t LastWordStart(const char* text, size_t b, size_t e) {
    size_t start = e;
    for (size_t i = b; i < e;) {
        uint32_t cp = 0;
        size_t length = Decode(text, e, i, &cp);
        if (!IsWordCharacter(cp)) start = e;
        else if (start == e) start = i;
        i += length;
    }
    return start;
}

bool IsAsciiLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

}  // namespace

bool IsLink(const char* token, size_t n) {
    size_t b = 0;
    while (b < n && !IsAsciiAlnum(token[b])) ++b;  // ( < " „ and the like
    size_t s = b;
    while (s < n && (IsAsciiAlnum(token[s]) || token[s] == '+' || token[s] == '-' || token[s] == '.')) ++s;
    if (s > b && IsAsciiLetter(token[b]) && n - s >= 3 && token[s] == ':' && token[s + 1] == '/' && token[s + 2] == '/')
        return true;
    if (n - b >= 4 && (token[b] | 0x20) == 'w' && (token[b + 1] | 0x20) == 'w' && (token[b + 2] | 0x20) == 'w' &&
        token[b + 3] == '.')
        return true;
    size_t at = b + 1;
    while (at < n && token[at] != '@') ++at;
    for (size_t dot = at + 2; dot + 1 < n; ++dot)  // a domain behind it: something, a dot, something
        if (token[dot] == '.' && IsAsciiAlnum(token[dot + 1])) return true;
    return false;
}

MarkResult MarkText(TextMarker& t, const char* text, size_t n, bool at_end, Output& out, size_t* used,
                    std::string& bad_word) {
    size_t i = 0;
    while (i < n) {
        uint32_t cp = 0;
        size_t length = Decode(text, n, i, &cp);
        if (IsBlank(cp)) {
            t.in_long_word = false;
            t.token_rest = TokenRest::None;
            Put(out, text + i, length);
            i += length;
            continue;
        }
        size_t end = i + length;
        while (end < n) {
            size_t next = Decode(text, n, end, &cp);
            if (IsBlank(cp)) break;
            end += next;
        }
        const bool cut = end == n && !at_end;  // the token may go on in the next piece
        if (cut && end - i <= LongestToken) break;
        TokenRest kind = t.token_rest;
        if (kind == TokenRest::None) kind = IsLink(text + i, end - i) ? TokenRest::Link : TokenRest::Words;
        if (cut) t.token_rest = kind;
        if (kind == TokenRest::Link) {
            Put(out, text + i, end - i);
            i = end;
            continue;
        }
        size_t stop = end;
        if (cut) {
            stop = LastWordStart(text, i, end);
            if (stop == i) {  // one word, too long to be divided: copy it, and its rest later
                t.in_long_word = true;
                Put(out, text + i, end - i);
                i = end;
                break;
            }
        }
        if (MarkWords(t, text, i, stop, out, bad_word) != MarkResult::Marked) return MarkResult::CorruptedWord;
        i = stop;
    }
    *used = i;
    if (at_end) {  // the next text starts afresh
        t.token_rest = TokenRest::None;
        t.in_long_word = false;
    }
    return MarkResult::Marked;
}
