// HOSTDRV hyphenate: the whole input is read and checked, and the whole output made,
// before anything goes to standard output, so a failing run writes nothing there.
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "commands.h"
#include "host_module.h"
#include "text_marking.h"
#include "utf8.h"
#include "win_io.h"

namespace {

// The usage of ./hyplam hyphenate, which runs this command under Wine with --module-dir
// set to the freshly built module.
const char Usage[] =
    "usage: ./hyplam hyphenate [options] [FILE...]\n"
    "Writes the text of the FILEs (none or '-': standard input) to standard output with the\n"
    "break points of HYPLAM32.VPH marked; everything but the words passes through unchanged.\n"
    "  --text TEXT        hyphenate TEXT, written as a line of its own (may be repeated)\n"
    "  --module-dir DIR   where HYPLAM32.VPH and its HYPLAM.LEX lie (default: the freshly built\n"
    "                     module; HOSTDRV.exe run by itself: its own directory)\n"
    "  --min-before N     least letters before a break, 1 to 4 (default 2)\n"
    "  --min-after N      least letters after a break, 1 to 4 (default 2)\n"
    "  --mark STRING      the break marker (default \"-\")\n"
    "  --soft             mark with soft hyphens (U+00AD)\n"
    "  -h, --help         print this and exit\n";

// VPHYPH_InitLanguage confines each limit to this range; a value outside it is refused
// here rather than silently changed.
constexpr int32_t LeastLimit = 1, MostLimit = 4;

const char SoftHyphen[] = "\xC2\xAD";

enum class Source { File, StandardInput, Text };

struct Input {
    Source source;
    std::string value;  // the file name as given, or the text itself
    std::string data;
};

struct Options {
    std::string module_dir;
    int32_t min_before = 2;  // Czech typesetting leaves at least two letters on each side
    int32_t min_after = 2;
    std::string marker = "-";
    std::vector<Input> inputs;
    bool help = false;
};

int Error(int code, const std::string& message) {
    WriteStandardError("hyphenate: " + message + "\n");
    return code;
}

bool ParseLimit(const std::string& text, int32_t* value) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || n < LeastLimit || n > MostLimit) return false;
    *value = int32_t(n);
    return true;
}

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
            o.inputs.push_back({a == "-" && !options_end ? Source::StandardInput : Source::File, a, {}});
            continue;
        }
        if (a == "--") {
            options_end = true;
        } else if (a == "--soft") {
            o.marker = SoftHyphen;
        } else if (a == "-h" || a == "--help") {
            o.help = true;
            return ExitOk;
        } else if (a == "--text" || a == "--module-dir" || a == "--mark" || a == "--min-before" ||
                   a == "--min-after") {
            if (i + 1 == args.size()) return Error(ExitUsage, a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--text") {
                o.inputs.push_back({Source::Text, v, {}});
            } else if (a == "--module-dir") {
                o.module_dir = v;
            } else if (a == "--mark") {
                o.marker = v;
            } else if (!ParseLimit(v, a == "--min-before" ? &o.min_before : &o.min_after)) {
                return Error(ExitUsage, a + " needs a whole number from " + std::to_string(LeastLimit) + " to " +
                                            std::to_string(MostLimit) + ", not '" + v + "'");
            }
        } else {
            return Error(ExitUsage, "unknown option " + a + " (--help lists them)");
        }
    }
    if (o.inputs.empty()) o.inputs.push_back({Source::StandardInput, "-", {}});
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

int ReadInputs(Options& o) {
    for (Input& in : o.inputs) {
        std::string reason;
        if (in.source == Source::Text) {
            in.data = in.value + "\n";
        } else if (in.source == Source::StandardInput) {
            if (!ReadStandardInput(in.data, reason))
                return Error(ExitUnreadableFile, "cannot read standard input: " + reason);
        } else if (!ReadWholeFile(in.value, in.data, reason)) {
            return Error(ExitUnreadableFile, "cannot read " + in.value + ": " + reason);
        }
        size_t line = 0, offset = 0;
        if (FindInvalidUtf8(in.data, &line, &offset)) {
            char byte[8];
            wsprintfA(byte, "0x%02X", unsigned(uint8_t(in.data[offset])));
            return Error(ExitInvalidUtf8,
                         InputName(in) + ": line " + std::to_string(line) + ": not valid UTF-8 (byte " + byte + ")");
        }
    }
    return ExitOk;
}

}  // namespace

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
    Options o;
    if (int code = ParseOptions(args, o)) return code;
    if (o.help) return WriteStandardOutput(Usage) ? ExitOk : ExitFailure;

    HostModule m;
    OpenResult opened = OpenModule(m, SystemPath(o.module_dir), true, o.min_before, o.min_after);
    if (opened != OpenResult::Ready) {
        int code = opened == OpenResult::NoLexicon         ? ExitNoLexicon
                   : opened == OpenResult::LanguageRefused ? ExitFailure
                                                           : ExitNoModule;
        return Error(code, DescribeOpenFailure(m, opened, o.module_dir));
    }

    int code = ReadInputs(o);
    std::string out, bad_word;
    for (size_t i = 0; code == ExitOk && i < o.inputs.size(); ++i) {
        if (!MarkText(m, o.inputs[i].data, o.marker, out, bad_word))
            code = Error(ExitFailure, "the module returned a corrupted word for '" + bad_word + "'");
    }
    CloseModule(m);
    if (code != ExitOk) return code;
    if (!WriteStandardOutput(out)) return Error(ExitFailure, "cannot write the output");
    return ExitOk;
}
