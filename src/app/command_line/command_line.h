#pragma once

#include <iosfwd>
#include <span>
#include <string>

// `korvane classes`, `korvane format`, `--help` and `--version`: the tools without a window, for scripts and
// CI. Plain C++ on standard streams, so it needs no display and starts at once.
class CommandLine final {
public:
    enum ExitCode { ok = 0, badInput = 1, badUsage = 2 };

    // A start whose first argument names a command, or asks for help or the version, is a command-line run.
    // Without arguments, or with Qt's own options (-platform, -style, ...), the window opens.
    static bool wanted(int argc, char** argv);

    // `args` excludes the program name. Reads FILE or, for "-" or no file, `in`.
    static int run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

    static int run(int argc, char** argv);
};
