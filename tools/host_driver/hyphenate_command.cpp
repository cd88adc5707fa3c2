// HOSTDRV hyphenate: the inputs are read, checked and marked piece by piece, so memory
// stays bounded whatever their size; Output holds the first megabyte back, so a run that
// fails before it writes nothing to standard output.
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <new>

#include "commands.h"
#include "host_module.h"
#include "output.h"
#include "text_marking.h"
#include "utf8.h"
#include "win_io.h"

namespace {

// VPHYPH_InitLanguage confines each limit to LeastLetterLimit..MostLetterLimit; a value
// outside that range is refused here rather than silently changed.
// Czech typesetting leaves at least two letters on each side (the module's own defaults
// for the host are 1 and 2).
constexpr int32_t DefaultLimit = 2;
const char DefaultMarker[] = "-";

// The usage of ./hyplam hyphenate, which runs this command under Wine with --module-dir
// set to the freshly built module.
std::string Usage() {
    const std::string range = std::to_string(LeastLetterLimit) + " to " + std::to_string(MostLetterLimit) + " (default " +
                              std::to_string(DefaultLimit) + ")\n";
    return std::string("usage: ./hyplam hyphenate [options] [FILE...]\n"
                       "Writes the text of the FILEs (none or '-': standard input) to standard output with the\n"
                       "break points of HYPLAM32.VPH marked; everything but the words passes through unchanged.\n"
                       "URLs, e-mail addresses and words in capitals only (NATO) are left undivided.\n"
                       "  --text TEXT        hyphenate TEXT, written as a line of its own (may be repeated)\n"
                       "  --module-dir DIR   where HYPLAM32.VPH and its HYPLAM.LEX lie (default: the freshly built\n"
                       "                     module; HOSTDRV.exe run by itself: its own directory)\n") +
           "  --min-before N     least letters before a break, " + range +
           "  --min-after N      least letters after a break, " + range +
           "  --mark STRING      the break marker (default \"" + DefaultMarker + "\")\n"
           "  --soft             mark with soft hyphens (U+00AD)\n"
           "  --capitals         divide words in capitals only too\n"
           "  --encoding NAME    of the FILEs, standard input and the output: utf-8 (default) or\n"
           "                     windows-1250\n"
           "  -h, --help         print this and exit\n";
}

// U+00AD in UTF-8: its upper bits 00010 give 0xC2 and its lower six, 101101, give 0xAD.
const char SoftHyphen[] = "\xC2\xAD";

// Kept apart from the name because the name alone does not decide: "-" is standard input, but
// behind "--" it is a file called "-".
enum class Source { File, StandardInput, Text };

struct Input {
    Source source;
    std::string value;  // the file name as given, or the text itself
};

// Bytes read from an input at a time.
constexpr size_t PieceSize = 64 * 1024;

struct Options {
    std::string module_dir;
    int32_t min_before = DefaultLimit;
    int32_t min_after = DefaultLimit;
    std::string marker = DefaultMarker;
    bool capitals = false;
    UINT code_page = CP_UTF8;  // of the files, standard input and standard output
    std::vector<Input> inputs;
    bool help = false;
};

// Hands the code back, so that a caller can report and return in one statement.
int Error(int code, const std::string& message) {
    WriteStandardError("hyphenate: " + message + "\n");
    return code;
}

bool ParseLimit(const std::string& text, int32_t* value) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || n < LeastLetterLimit || n > MostLetterLimit) return false;
    *value = int32_t(n);
    return true;
}

bool ParseEncoding(const std::string& name, UINT* code_page) {
    std::string lower = name;
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? char(c + 0x20) : c;
    if (lower == "utf-8") *code_page = CP_UTF8;
    else if (lower == "windows-1250") *code_page = 1250;
    else return false;
    return true;
}

// Keeps the trailing separator, so that OpenModule can append the file name directly.
std::string OwnDirectory() {
    wchar_t name[MAX_PATH + 1];
    DWORD n = GetModuleFileNameW(nullptr, name, MAX_PATH);
    while (n > 0 && name[n - 1] != L'\\' && name[n - 1] != L'/') --n;
    return Utf8FromWide(std::wstring(name, n));
}

// Returns ExitOk, or the code of a usage error it has reported.
int ParseOptions(const std::vector<std::string>& args, Options& o) {
    bool options_end = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options_end || a == "-" || a.empty() || a[0] != '-') {
            o.inputs.push_back({a == "-" && !options_end ? Source::StandardInput : Source::File, a});
            continue;
        }
        if (a == "--") {
            options_end = true;
        } else if (a == "--soft") {
            o.marker = SoftHyphen;
        } else if (a == "--capitals") {
            o.capitals = true;
        } else if (a == "-h" || a == "--help") {
            o.help = true;
            return ExitOk;
        } else if (a == "--text" || a == "--module-dir" || a == "--mark" || a == "--min-before" ||
                   a == "--min-after" || a == "--encoding") {
            if (i + 1 == args.size()) return Error(ExitUsage, a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--text") {
                o.inputs.push_back({Source::Text, v});
            } else if (a == "--module-dir") {
                o.module_dir = v;
            } else if (a == "--mark") {
                o.marker = v;
            } else if (a == "--encoding") {
                if (!ParseEncoding(v, &o.code_page))
                    return Error(ExitUsage, "--encoding must be utf-8 or windows-1250, not '" + v + "'");
            } else if (!ParseLimit(v, a == "--min-before" ? &o.min_before : &o.min_after)) {
                return Error(ExitUsage, a + " needs a whole number from " + std::to_string(LeastLetterLimit) + " to " +
                                            std::to_string(MostLetterLimit) + ", not '" + v + "'");
            }
        } else {
            return Error(ExitUsage, "unknown option " + a + " (--help lists them)");
        }
    }
    // What is written must fit the output's code page; the text read from it always does.
    if (!FitsCodePage(o.marker, o.code_page))
        return Error(ExitUsage, "the marker '" + o.marker + "' has no Windows-1250 form");
    for (const Input& in : o.inputs) {
        if (in.source == Source::Text && !FitsCodePage(in.value, o.code_page))
            return Error(ExitUsage, "--text '" + in.value + "' has characters that Windows-1250 lacks");
    }
    if (o.inputs.empty()) o.inputs.push_back({Source::StandardInput, "-"});
    if (o.module_dir.empty()) o.module_dir = OwnDirectory();
    return ExitOk;
}

std::string InputName(const Input& in) {
    switch (in.source) {
        case Source::StandardInput:
            return "standard input";
        case Source::Text:
            return "--text";
        default:
            return in.value;
    }
}

int WriteFailure(const Output& out) {
    return Error(ExitCannotWrite, "cannot write the output: " + WriteFailureReason(out.error));
}

// Every named file that surely cannot be read is reported before any output is made.
int CheckFiles(const Options& o) {
    for (const Input& in : o.inputs) {
        std::string reason;
        if (in.source == Source::File && InputFileMissing(in.value, reason))
            return Error(ExitUnreadableFile, "cannot read " + in.value + ": " + reason);
    }
    return ExitOk;
}

// Reads, checks and marks one input, piece by piece. `pending` holds what is read but not
// yet marked: a token that a piece's end cut, or the start of a character.
int HyphenateInput(const Input& in, UINT code_page, TextMarker& marker, Output& out) {
    static char piece[PieceSize];
    std::string pending, reason, bad_word;
    HANDLE h = INVALID_HANDLE_VALUE;
    if (in.source == Source::Text) {
        pending = in.value + "\n";
    } else if (in.source == Source::StandardInput) {
        if (StandardInputIsConsole()) pending = ReadConsoleText();
        else h = GetStdHandle(STD_INPUT_HANDLE);  // none at all: an empty input
    } else {
        h = OpenInputFile(in.value, reason);
        if (h == INVALID_HANDLE_VALUE) return Error(ExitUnreadableFile, "cannot read " + in.value + ": " + reason);
    }
    const bool from_handle = h != nullptr && h != INVALID_HANDLE_VALUE;
    size_t checked = 0, lines = 1;
    int code = ExitOk;
    for (bool at_end = false; code == ExitOk && !at_end;) {
        size_t got = 0;
        if (from_handle && !ReadPiece(h, piece, sizeof piece, &got, reason)) {
            code = Error(ExitUnreadableFile, "cannot read " + (in.source == Source::File ? in.value : "standard input") +
                                                 ": " + reason);
            break;
        }
        at_end = got == 0;
        if (code_page == CP_UTF8) pending.append(piece, got);
        else pending += Utf8FromCodePage(piece, got, code_page);
        bool invalid = false;
        checked += CheckUtf8(reinterpret_cast<const uint8_t*>(pending.data()) + checked, pending.size() - checked,
                             at_end, &lines, &invalid);
        if (invalid) {
            char byte[8];
            wsprintfA(byte, "0x%02X", unsigned(uint8_t(pending[checked])));
            code = Error(ExitInvalidUtf8, InputName(in) + ": line " + std::to_string(lines) +
                                              ": not valid UTF-8 (byte " + byte +
                                              "); for Windows-1250 text use --encoding windows-1250");
            break;
        }
        size_t used = 0;
        if (MarkText(marker, pending.data(), checked, at_end, out, &used, bad_word) != MarkResult::Marked) {
            code = Error(ExitFailure, "the module returned a corrupted word for '" + bad_word + "'");
        } else if (out.error) {
            code = WriteFailure(out);
        }
        pending.erase(0, used);
        checked -= used;
    }
    if (in.source == Source::File && from_handle) CloseHandle(h);
    return code;
}

// Operator new calls this when memory runs out: one line, its own exit code, and no
// allocation on the way out.
void OutOfMemory() {
    static const char message[] = "hyphenate: out of memory\n";
    DWORD put = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message, sizeof message - 1, &put, nullptr);
    ExitProcess(ExitOutOfMemory);
}

}  // namespace

// Called after OpenModule has already freed the library, so it uses only the paths, the error code
// and the record that stay in m.
std::string DescribeOpenFailure(const HostModule& m, OpenResult result, const std::string& dir) {
    const std::string module = DisplayPath(m.module_path);
    switch (result) {
        case OpenResult::NotFound:  // named as given: Wine cannot name a missing directory in Unix terms
            return "module not found: " + dir + (dir.find('/') != std::string::npos ? "/" : "\\") + "HYPLAM32.VPH";
        case OpenResult::NotLoadable:
            return "cannot load the module " + module + " (system error " + std::to_string(m.load_error) + ")";
        case OpenResult::NotAModule:
            return module + " is not a hyphenation module (it lacks the VPHYPH_ exports)";
        case OpenResult::NoLexicon: {
            // Looks at the file now to tell the cases apart: if it exists and is not a directory,
            // the module itself must have turned it down.
            DWORD attributes = GetFileAttributesW(m.lexicon_path.c_str());
            const char* why = attributes == INVALID_FILE_ATTRIBUTES     ? "no such file"
                              : attributes & FILE_ATTRIBUTE_DIRECTORY ? "a directory"
                                                                       : "the module refused it";
            return "lexicon not loaded: looked for " + DisplayPath(m.lexicon_path) + " (" + why + ")";
        }
        case OpenResult::LanguageRefused:
            return "the module refused its own language handle " + std::to_string(m.record.language_handle);
        default:
            return "module ready";
    }
}

int RunHyphenate(const std::vector<std::string>& args) {
    std::set_new_handler(OutOfMemory);
    Options o;
    if (int code = ParseOptions(args, o)) return code;
    if (o.help) return WriteStandardOutput(Usage()) ? ExitOk : ExitCannotWrite;

    HostModule m;
    OpenResult opened = OpenModule(m, SystemPath(o.module_dir), true, o.min_before, o.min_after);
    if (opened != OpenResult::Ready) {
        int code = opened == OpenResult::NoLexicon         ? ExitNoLexicon
                   : opened == OpenResult::LanguageRefused ? ExitFailure
                                                           : ExitNoModule;
        return Error(code, DescribeOpenFailure(m, opened, o.module_dir));
    }

    Output out;
    out.code_page = o.code_page;
    TextMarker marker;
    marker.module = &m;
    marker.marker = o.marker;
    marker.capitals = o.capitals;
    int code = CheckFiles(o);
    for (size_t i = 0; code == ExitOk && i < o.inputs.size(); ++i)
        code = HyphenateInput(o.inputs[i], o.code_page, marker, out);
    CloseModule(m);
    if (code != ExitOk) return code;
    return Flush(out) ? ExitOk : WriteFailure(out);
}
