#include "text_marking.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "utf8.h"

namespace {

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

// The word in Windows-1250, one byte per character; false when a character has no byte
// of its own there (checked by converting back, so that no best-fit mapping slips in).
bool ToCodePage1250(const std::wstring& word, std::string& bytes) {
    bytes.assign(word.size(), '\0');
    int n = WideCharToMultiByte(1250, 0, word.data(), int(word.size()), &bytes[0], int(bytes.size()), nullptr,
                                nullptr);
    if (n != int(word.size())) return false;
    std::wstring back(word.size(), L'\0');
    int m = MultiByteToWideChar(1250, 0, bytes.data(), n, &back[0], int(back.size()));
    return m == n && back == word;
}

struct Word {
    std::wstring chars;          // the word's characters (all in the Basic Multilingual Plane)
    std::vector<size_t> starts;  // byte offset in the text where each character begins
    size_t end = 0;              // byte offset behind the word
};

// Copies the word, with the marker behind each character the module marked.
bool EmitWord(HostModule& m, const std::string& text, const Word& w, const std::string& marker, std::string& out,
              std::string& bad_word) {
    const size_t begin = w.starts.front();
    std::string bytes;
    bool marks[WordExchangeHalf] = {};
    WordResult result = ToCodePage1250(w.chars, bytes)
                            ? MarkWord(m, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), marks)
                            : WordResult::Refused;
    if (result == WordResult::Corrupted) {
        bad_word = text.substr(begin, w.end - begin);
        return false;
    }
    if (result == WordResult::Refused) {
        out.append(text, begin, w.end - begin);
        return true;
    }
    for (size_t i = 0; i < w.chars.size(); ++i) {  // Marked: the word fitted the input half
        size_t next = i + 1 < w.chars.size() ? w.starts[i + 1] : w.end;
        out.append(text, w.starts[i], next - w.starts[i]);
        if (marks[i]) out += marker;
    }
    return true;
}

}  // namespace

bool MarkText(HostModule& m, const std::string& text, const std::string& marker, std::string& out,
              std::string& bad_word) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text.data());
    Word word;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        size_t length = DecodeUtf8(p + i, text.size() - i, &cp);
        if (length == 0) length = 1, cp = 0xFFFD;  // callers validate first; never stall
        if (IsWordCharacter(cp)) {
            word.chars += wchar_t(cp);
            word.starts.push_back(i);
            word.end = i + length;
        } else {
            if (!word.chars.empty() && !EmitWord(m, text, word, marker, out, bad_word)) return false;
            word.chars.clear();
            word.starts.clear();
            out.append(text, i, length);
        }
        i += length;
    }
    return word.chars.empty() || EmitWord(m, text, word, marker, out, bad_word);
}
