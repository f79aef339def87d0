/*
 * Runs the class generator and the Dart formatter as console commands. run() picks the command
 * from the first argument; runClasses() and runFormat() then parse the rest, load the whole input
 * with readInput() and call the library. Results and requested help go to `out`, while errors go
 * to `err` with an exit code that tells bad input from wrong usage. The argc/argv overload ties
 * this to the process's real streams.
 */
#include "src/app/command_line/command_line.h"

#include "classgen/dart_code_generator.h"
#include "classgen/json_error.h"
#include "platform/dart_format/dart_formatter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#ifndef KORVANE_VERSION
// A build that does not define the version reports "korvane 0".
#define KORVANE_VERSION "0"
#endif

namespace {

// Goes to `out` when help is asked for and to `err` after a usage error. The exit codes in its
// last line must stay equal to CommandLine::ExitCode.
constexpr const char* kUsage =
    "Usage: korvane [COMMAND] [ARGS]\n"
    "\n"
    "Without a command the Korvane window opens.\n"
    "\n"
    "Commands:\n"
    "  classes [FILE|-] --name NAME   print Dart data classes for a JSON sample\n"
    "  format [FILE|-]                print Dart source laid out in the standard style\n"
    "\n"
    "Options:\n"
    "  -h, --help       show this help (also: korvane COMMAND --help)\n"
    "  -v, --version    show the version\n"
    "\n"
    "FILE \"-\" or no FILE reads standard input. Exit status: 0 success, 1 bad input, 2 wrong usage.\n";

// The options and defaults named here are parsed in runClasses() and effectiveClassName(); a
// change there needs the same change in this text.
constexpr const char* kClassesUsage =
    "Usage: korvane classes [FILE|-] [--name NAME] [options]\n"
    "\n"
    "Prints the Dart data classes for the JSON sample in FILE (or standard input), the same text as the\n"
    "Data Class Generator shows with the same options.\n"
    "\n"
    "Options:\n"
    "  --name NAME    the root class name (default KorvaneClass; a name that is empty or holds a blank\n"
    "                 also gives KorvaneClass)\n"
    "  --fields nullable|required-when-present|required\n"
    "                 which fields are nullable: all (default); those missing from some sample element or\n"
    "                 null in some; none\n"
    "  --final        final fields and a const constructor\n"
    "  --copy-with    a copyWith method\n"
    "  --equality     == and hashCode\n"
    "  --to-string    a toString method\n"
    "  --dates        strings that are ISO 8601 dates in every sample become DateTime\n"
    "  --style plain|json_serializable|freezed\n"
    "                 plain classes (default), or classes for json_serializable or freezed\n"
    "  --sort         members in alphabetical order\n"
    "  -h, --help     show this help\n";

constexpr const char* kFormatUsage =
    "Usage: korvane format [FILE|-]\n"
    "\n"
    "Prints the Dart source in FILE (or standard input) laid out in the standard style, or the first\n"
    "syntax error with its line and column.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help\n";

bool isHelp(const std::string& arg) { return arg == "-h" || arg == "--help"; }

// When error is set, text must not be used: a read that fails midway can leave part of the file in
// it.
struct Input {
    std::string text;
    std::string error;  // set when the file could not be read
};

// Loads the input as raw bytes. A regular file is read in one go by its size, and a chunk loop
// picks up the remainder. For a pipe of 70000 bytes that loop gets 65536, then 4464; the second
// read reports failure, but its gcount() is above zero, so those bytes are still appended.
Input readInput(const std::optional<std::string>& file, std::istream& in)
{
    Input input;
    if (!file || *file == "-") {
        input.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return input;
    }
    // The path is used only to open the file for reading; it is never handed to a shell.
    const std::filesystem::path path(*file);
    // Binary mode keeps line endings as they are, so the bytes read can be compared with the file
    // size on Windows as well.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        input.error = "cannot read " + *file;
        return input;
    }
    // Read straight into one string of the file's size: a stream buffer that doubles and is then copied out
    // touches three times the memory, and fresh pages are most of what a big sample costs a short process.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    // A size of 0 goes to the loop too, because special files such as those under /proc report 0
    // yet hold text. The upper limit keeps the cast to streamsize from overflowing.
    if (!sizeError && size > 0 && size < std::uintmax_t(std::numeric_limits<std::streamsize>::max())) {
        input.text.resize(static_cast<std::size_t>(size));
        stream.read(input.text.data(), static_cast<std::streamsize>(size));
        // Drops the part that was never filled: with a size of 100 and 80 bytes read, 80 remain.
        input.text.resize(static_cast<std::size_t>(stream.gcount()));
        if (stream.bad()) {
            input.error = "cannot read " + *file;
            return input;
        }
        if (stream.gcount() < static_cast<std::streamsize>(size)) return input;  // the file shrank meanwhile
        // Reading exactly `size` bytes does not show whether the file ends there, so the stream is
        // made ready for the loop to try for more.
        stream.clear();
    }
    // Whatever the size did not tell (a pipe, a special file, a file that grew): read on to the end.
    char chunk[65536];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) input.text.append(chunk, stream.gcount());
    // Tests bad() and not fail(), since running into the end of the input sets the fail bit in the
    // normal course.
    if (stream.bad()) {
        input.error = "cannot read " + *file;
        return input;
    }
    return input;
}

// The same rule the generator screen applies to its class-name field.
std::string effectiveClassName(const std::optional<std::string>& name)
{
    // A name with a space is replaced as a whole, not repaired: "My Sample" gives KorvaneClass,
    // not MySample.
    if (!name || name->empty() || name->find(' ') != std::string::npos) return "KorvaneClass";
    return *name;
}

// Returns the exit code so that callers can report and leave in one statement.
int usageError(std::ostream& err, const std::string& message, const char* usage)
{
    err << "korvane: " << message << "\n\n" << usage;
    return CommandLine::badUsage;
}

// "--flag VALUE" or "--flag=VALUE" at args[i]; advances i past a separate value. nullopt when `arg` is not
// the flag; an empty `missing` result when the value is missing.
std::optional<std::optional<std::string>> flagValue(std::span<const std::string> args, std::size_t& i,
                                                    std::string_view flag)
{
    const std::string& arg = args[i];
    if (arg == flag) {
        // The outer optional is set and the inner one empty, which lets the caller tell a flag
        // without its value from an argument that is some other flag.
        if (i + 1 >= args.size()) return std::optional<std::string>();
        // For {"--name", "Foo"} with i at 0 this returns "Foo" and leaves i at 1; the caller's
        // loop then steps to 2, past the value.
        return std::optional<std::string>(args[++i]);
    }
    // "--name=Foo" gives "Foo" and "--name=" gives an empty string, which counts as a value.
    // "--names=x" does not match, as the character after the flag must be "=". The size test keeps
    // that index in range.
    if (arg.size() > flag.size() && arg.compare(0, flag.size(), flag) == 0 && arg[flag.size()] == '=')
        return std::optional<std::string>(arg.substr(flag.size() + 1));
    return std::nullopt;
}

// Parses all arguments before touching the input, so wrong usage is reported without waiting on
// standard input. Arguments are judged from left to right: "--help" wins only over mistakes that
// come after it.
int runClasses(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> file;
    std::optional<std::string> name;
    classgen::GeneratorOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (isHelp(arg)) {
            out << kClassesUsage;
            return CommandLine::ok;
        }
        // Trying one flag after another is harmless, because flagValue() moves i only when its
        // flag matches. A repeated option overwrites the earlier value, so the last one counts.
        if (auto value = flagValue(args, i, "--name")) {
            if (!*value) return usageError(err, "--name needs a class name", kClassesUsage);
            name = **value;
        } else if (auto fields = flagValue(args, i, "--fields")) {
            // A missing value and an unknown mode name both end as nullopt and share one message.
            const auto mode = *fields ? classgen::fieldModeFromName(**fields) : std::nullopt;
            if (!mode)
                return usageError(err, "--fields takes nullable, required-when-present or required", kClassesUsage);
            options.fields = *mode;
        } else if (auto style = flagValue(args, i, "--style")) {
            const auto chosen = *style ? classgen::classStyleFromName(**style) : std::nullopt;
            if (!chosen) return usageError(err, "--style takes plain, json_serializable or freezed", kClassesUsage);
            options.style = *chosen;
        } else if (arg == "--final") {
            options.finalFields = true;
        } else if (arg == "--copy-with") {
            options.copyWith = true;
        } else if (arg == "--equality") {
            options.equality = true;
        } else if (arg == "--to-string") {
            options.toStringMethod = true;
        } else if (arg == "--dates") {
            options.dates = true;
        } else if (arg == "--sort") {
            options.sortMembers = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is one character long, so it does not land here but is taken as the input
            // file below.
            return usageError(err, "unknown option " + arg, kClassesUsage);
        } else if (file) {
            // "-" counts as a file as well, so "sample.json -" is refused.
            return usageError(err, "more than one input file", kClassesUsage);
        } else {
            file = arg;
        }
    }
    const Input input = readInput(file, in);
    if (!input.error.empty()) {
        err << "korvane: " << input.error << '\n';
        return CommandLine::badInput;
    }
    classgen::DartCodeGenerator generator;
    generator.rootClassName = effectiveClassName(name);
    generator.options = options;
    // The generator's debug lines go to a stream of their own that is dropped, so they cannot mix
    // with the printed classes.
    std::ostringstream debugLines;
    std::ostringstream decodeError;
    const std::string text = generator.generate(input.text, debugLines, decodeError);
    // Empty text is the sign of failure. The message is chosen in order: the error found by
    // findJsonError(), then what the generator wrote, then a fixed sentence. Trailing line breaks
    // are trimmed because one is added on printing.
    if (text.empty()) {
        std::string message = decodeError.str();
        if (const auto error = classgen::findJsonError(input.text))
            message = error->text();
        else if (message.empty())
            message = "the input is not a JSON sample";
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
        err << "korvane: " << message << '\n';
        return CommandLine::badInput;
    }
    out << text;
    return CommandLine::ok;
}

// Follows the same order as runClasses(): arguments first, then input, then work. No option here
// takes a value, so a plain loop over the arguments is enough.
int runFormat(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> file;
    for (const std::string& arg : args) {
        if (isHelp(arg)) {
            out << kFormatUsage;
            return CommandLine::ok;
        }
        if (arg.size() > 1 && arg[0] == '-') return usageError(err, "unknown option " + arg, kFormatUsage);
        if (file) return usageError(err, "more than one input file", kFormatUsage);
        file = arg;
    }
    const Input input = readInput(file, in);
    if (!input.error.empty()) {
        err << "korvane: " << input.error << '\n';
        return CommandLine::badInput;
    }
    const dart_format::FormatResult result = dart_format::format(input.text);
    if (!result.ok) {
        // Uses the file:line:column form that editors and CI logs recognise, as in
        // "main.dart:3:14: ..."; standard input appears as "<stdin>".
        err << (file && *file != "-" ? *file : std::string("<stdin>")) << ':' << result.error.line << ':'
            << result.error.column << ": " << result.error.message << '\n';
        return CommandLine::badInput;
    }
    out << result.code;
    return CommandLine::ok;
}

}  // namespace

// A first argument without a leading dash counts even if no such command exists, so "korvane foo"
// ends in a usage error and not in a window. Of the arguments with a dash, only the help and
// version options are taken.
bool CommandLine::wanted(int argc, char** argv)
{
    if (argc < 2) return false;
    const std::string first = argv[1];
    return first.empty() || first[0] != '-' || isHelp(first) || first == "-v" || first == "--version";
}

int CommandLine::run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    // wanted() turns down a start without arguments, so this answers callers that skip that check.
    if (args.empty()) return usageError(err, "no command given", kUsage);
    const std::string& command = args.front();
    // A view into args, not a copy; the subcommands see their own arguments starting at index 0.
    const auto rest = args.subspan(1);
    if (isHelp(command)) {
        out << kUsage;
        return ok;
    }
    if (command == "-v" || command == "--version") {
        out << "korvane " << KORVANE_VERSION << '\n';
        return ok;
    }
    if (command == "classes") return runClasses(rest, in, out, err);
    if (command == "format") return runFormat(rest, in, out, err);
    return usageError(err, "unknown command " + command, kUsage);
}

int CommandLine::run(int argc, char** argv)
{
    // Must come before any input or output on the standard streams. Afterwards std::cin may buffer
    // by itself, which speeds up large inputs; the result is written through stdout alone, so no
    // ordering with std::cout is lost.
    std::ios::sync_with_stdio(false);
    // Skips the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::ostringstream out;
    const int code = run(args, std::cin, out, std::cerr);
    // One write: a large output goes out at once, and nothing is written when a run fails.
    const std::string text = std::move(out).str();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return code;
}
