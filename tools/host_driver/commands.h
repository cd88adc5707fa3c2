// The driver's subcommands. Arguments are UTF-8, without the program and command names.
#pragma once
#include <string>
#include <vector>

// Exit codes, so that scripts can tell the failures apart.
enum ExitCode : int {
    ExitOk = 0,
    ExitFailure = 1,         // caps: no lexicon; hyphenate: the module refused its handle or corrupted a word
    ExitUsage = 2,           // unknown option, missing or bad value
    ExitNoModule = 3,        // HYPLAM32.VPH missing, not loadable, or without the exports
    ExitNoLexicon = 4,       // the module did not load its lexicon
    ExitUnreadableFile = 5,  // an input file cannot be read
    ExitInvalidUtf8 = 6,     // an input is not valid UTF-8
    ExitCannotWrite = 7,     // standard output cannot be written (disk full, pipe closed)
    ExitOutOfMemory = 8,
};

struct HostModule;
enum class OpenResult;
// One line (without the program's prefix) that says why OpenModule gave `result` for the
// module directory `dir` as the user named it.
std::string DescribeOpenFailure(const HostModule& m, OpenResult result, const std::string& dir);

int RunCaps(const std::vector<std::string>& args);
int RunHyphenate(const std::vector<std::string>& args);
